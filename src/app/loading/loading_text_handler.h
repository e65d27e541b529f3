// Picks the loading page's quote: by the first or a later loading of the day, and by day or night.
#pragma once

#include <string>

namespace purlwick {

class LoadingTextHandler {
 public:
  // The terms of the quote and of its author line; empty when no row fits.
  struct Keys {
    std::string language_key;
    std::string name_key;
  };

  // Also records the showing in the stored settings, without writing them.
  static Keys GetLangKey();
  static void FlushPendingStoredSettingsSave();
};

}  // namespace purlwick
