// Swaps the picture on its node, and its placement, with the language.
#pragma once

#include "base/signal.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace purlwick {

struct LanguageImageConfig {
  std::string languageCode;
  std::shared_ptr<Sprite> sprite;
  Vec2 anchoredPosition;
  Vec2 sizeDelta;
  Vec2 localScale{1, 1};
  float rotation = 0;
  PURLWICK_FIELDS(LanguageImageConfig, languageCode, sprite, anchoredPosition, sizeDelta, localScale,
                  rotation)
};

class LocalizedImage : public Component {
 public:
  void Refresh();
  // For that language, or else for its base language ("pt" for "pt_BR"); null when there is neither.
  const LanguageImageConfig* FindConfig(std::string_view language) const;

  std::string fallbackLanguageCode = "en-US";
  std::vector<LanguageImageConfig> languageConfigs;
  PURLWICK_FIELDS(LocalizedImage, fallbackLanguageCode, languageConfigs)

 private:
  void OnEnable() override;
  void OnDisable() override { language_changes_.Disconnect(); }

  Connection language_changes_;
};

}  // namespace purlwick
