// The privacy policy and the terms, which open in the browser. Their addresses are settings of the build:
// boot reads them from the host file.
#pragma once

#include <string>

namespace purlwick {

struct LegalPages {
  static void OpenPrivacyPolicy() { Open(privacy_policy_url); }
  static void OpenTerms() { Open(terms_url); }
  // Where no browser takes the page, or the desktop's opener ends in failure, a notice of the toast says
  // where it is, long enough for the player to note it and open it by hand: at once, or, from the loading
  // page's consent notice, once the first screen shows.
  static void Open(const std::string& page);

  static inline std::string privacy_policy_url;
  static inline std::string terms_url;
};

}  // namespace purlwick
