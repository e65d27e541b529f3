// The privacy policy and the terms, which open in the browser. Their addresses are settings of the build:
// boot reads them from the host file.
#pragma once

#include <string>

#include "engine/storage/application.h"

namespace purlwick {

struct LegalPages {
  static void OpenPrivacyPolicy() { Application::OpenUrl(privacy_policy_url); }
  static void OpenTerms() { Application::OpenUrl(terms_url); }

  static inline std::string privacy_policy_url;
  static inline std::string terms_url;
};

}  // namespace purlwick
