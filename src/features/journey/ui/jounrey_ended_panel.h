// The end of a themed journey cycle: the levels completed and stars collected, the theme's sign and a word
// of encouragement. Opening it hands the stored period result back, so the next cycle is prepared (or the
// journey goes back to its classic line).
#pragma once

#include <string>

#include "features/journey/ui/journey_ui_logic.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

struct JourneyNewPeriodResult;

class JounreyEndedPanel : public PopupBase {
 public:
  static constexpr int MaxStarsPerLevel = 3;
  static constexpr char AllStarsTipKey[] = "journey_end_all_star";
  static constexpr char AllLevelsTipKey[] = "journey_end_all_level";
  static constexpr char NormalTipKey[] = "journey_end_normal";
  // Raw text the tip shows only when its term has no text in the language in force: a visible marker for a
  // translator, never a player's text. Every shipped language carries the three terms (the text tests fail
  // when one lacks a term of en-US).
  static constexpr char MissingTipFallback[] = "XXX";
  static constexpr char MissingNormalTipFallback[] = "XXX{0}XXx";
  static constexpr char ThemeSignAtlasPath[] =
      "UITexture/Journey/JouneryEnd/Sprites/atlas_JouneryEnd_Sprites";

  struct Progress {
    int theme = 0;
    int max_level = 0;
    int completed = 0;
    int stars = 0;
  };
  // What the panel shows, from the stored result when there is one, else from the cycle in force.
  static Progress ProgressOf(const JourneyNewPeriodResult* result, int theme, int max_level, int total_stars,
                             bool period_completed, int level_id);
  // 0 without a completed level; otherwise the share completed plus 5 to 10, at most 99.
  static int ExceededPercent(int completed, int max_level);
  static const char* ThemeSign(int theme);
  // The word of encouragement for that progress, in the language in force.
  static std::string TipText(const Progress& progress);

  void OnInit(UIDataPtr data) override;
  void OnCloseFinish() override;

 private:
  void ShowProgress();
};

}  // namespace purlwick
