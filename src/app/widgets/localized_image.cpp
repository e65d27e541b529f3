/*
 * Picks the entry that best fits the current language and applies its sprite and placement to the
 * node. The choice falls from the current language to the fallback language, then to the first
 * entry with a code.
 */
#include "app/widgets/localized_image.h"

#include "base/strings.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"

namespace purlwick {
namespace {

std::string Normalise(std::string_view code) { return ToLower(Replace(Trim(code), "_", "-")); }

}  // namespace

void LocalizedImage::OnEnable() {
  // Changes are heard only while enabled, so the Refresh below catches up with those missed
  // meanwhile.
  language_changes_ = Localization::LanguageChanged().Connect([this] { Refresh(); });
  Refresh();
}

const LanguageImageConfig* LocalizedImage::FindConfig(std::string_view language) const {
  const std::string code = Normalise(language);
  // The full code is tried on every entry before the base: "pt_BR" looks for "pt-br", then "pt",
  // but never finds "pt-PT".
  for (const std::string& wanted : {code, code.substr(0, code.find('-'))}) {
    for (const LanguageImageConfig& config : languageConfigs) {
      // Without the empty test, a blank language would match an entry with a blank code.
      if (!wanted.empty() && Normalise(config.languageCode) == wanted) return &config;
    }
  }
  return nullptr;
}

void LocalizedImage::Refresh() {
  const LanguageImageConfig* config = FindConfig(Localization::CurrentLanguage());
  if (!config) config = FindConfig(fallbackLanguageCode);
  for (const LanguageImageConfig& any : languageConfigs) {
    if (!config && !IsBlank(any.languageCode)) config = &any;
  }
  // With no usable entry the node keeps its present picture and placement.
  if (!config) return;
  if (auto* image = GetComponent<Image>()) image->SetSprite(config->sprite);
  Node& node = GetNode();
  node.SetAnchoredPosition(config->anchoredPosition);
  node.SetSizeDelta(config->sizeDelta);
  node.SetLocalScale(config->localScale);
  node.SetLocalRotation(config->rotation);
}

}  // namespace purlwick
