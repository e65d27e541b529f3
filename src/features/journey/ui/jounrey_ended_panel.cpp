/*
 * Shows how far a themed cycle got, then marks its end as seen. OnInit draws the figures first and
 * calls CompletePendingPeriodEndOnShown afterwards, because the figures come from the pending
 * result that this call settles. The static helpers work from their arguments alone: ProgressOf
 * reduces either source to one clamped Progress, from which the counters, the tip and the sign are
 * all derived.
 */
#include "features/journey/ui/jounrey_ended_panel.h"

#include <algorithm>

#include "base/random.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"

namespace purlwick {

JounreyEndedPanel::Progress JounreyEndedPanel::ProgressOf(const JourneyNewPeriodResult* result, int theme,
                                                          int max_level, int total_stars,
                                                          bool period_completed, int level_id) {
  Progress progress;
  if (result) {
    progress.theme = result->ThemeId;
    progress.max_level = std::max(0, result->MaxLevel);
    progress.stars = result->TotalStars;
    // A recorded count of completed levels wins. Without one the count is derived from the level
    // reached, which is itself not yet completed: reaching level 8 means 7 completed, unless the
    // whole period is.
    if (result->CompletedLevelCount > 0) {
      progress.completed = std::min(result->CompletedLevelCount, progress.max_level);
    } else if (result->ReachedLevelId > 1) {
      progress.completed = period_completed ? progress.max_level : result->ReachedLevelId - 1;
    }
  } else {
    progress.theme = theme;
    progress.max_level = std::max(0, max_level);
    progress.stars = total_stars;
    progress.completed = period_completed ? progress.max_level : level_id - 1;
  }
  // max_level is already at least 0 here, which std::clamp needs for a valid range. With 0 levels
  // both figures become 0.
  progress.completed = std::clamp(progress.completed, 0, progress.max_level);
  progress.stars = std::clamp(progress.stars, 0, MaxStarsPerLevel * progress.max_level);
  return progress;
}

// The upper bound of Range is excluded, so 5 to 10 is added. With 3 of 10 levels the share is 30
// and the result 35 to 40; with 10 of 10 it is capped at 99. The result can differ between calls
// with the same input.
int JounreyEndedPanel::ExceededPercent(int completed, int max_level) {
  if (completed < 1 || max_level < 1) return 0;
  const int share = static_cast<int>(static_cast<float>(completed) * 100.f / static_cast<float>(max_level));
  return std::min(99, share + Random::Global().Range(5, 11));
}

std::string JounreyEndedPanel::TipText(const Progress& progress) {
  // A term with no text in any language shows the raw fallback rather than its key.
  const auto term_or = [](const char* key, const char* fallback) {
    const std::string* text = Localization::Find(key);
    return text && !text->empty() ? *text : std::string(fallback);
  };
  const int star_max = MaxStarsPerLevel * progress.max_level;
  // Full stars are tested before full levels, since a player with all stars would usually pass
  // both tests. The max_level check matters because with 0 levels star_max is 0 too, and 0 stars
  // would pass as a full score.
  if (progress.max_level >= 1 && progress.stars >= star_max)
    return term_or(AllStarsTipKey, MissingTipFallback);
  if (progress.max_level >= 1 && progress.completed >= progress.max_level)
    return term_or(AllLevelsTipKey, MissingTipFallback);
  const int exceeded = ExceededPercent(progress.completed, progress.max_level);
  // The percentage is turned into text first and goes in as {2}, so the term itself needs no
  // percent sign.
  return Format(term_or(NormalTipKey, MissingNormalTipFallback), progress.completed, progress.stars,
                Format("{0}%", exceeded));
}

// Gives the sprite name to look up in ThemeSignAtlasPath. Theme 1 and any number without a case
// share the default sign.
const char* JounreyEndedPanel::ThemeSign(int theme) {
  switch (theme) {
    case 2: return "JouneryDesertSign";
    case 3: return "JouneryGardenSign";
    case 4: return "JouneryBeachSign";
    default: return "JounerywanjuSign";
  }
}

void JounreyEndedPanel::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  BindButton("Btn_Level", [this] {
    ShowTouchMask();
    CloseSelf();
  });
  BindButton("closebtn", [this] {
    ShowTouchMask();
    CloseSelf();
  });
  // Must stay ahead of the call below, while PendingPeriodResult can still supply the ended
  // cycle's figures.
  ShowProgress();
  if (auto* cycles = JourneyNewDataManager::InstanceOrNull(); cycles && cycles->IsBound())
    cycles->CompletePendingPeriodEndOnShown();
  const auto* args = Data<JourneyEndedUIData>();
  // Missing arguments or an empty source count as the home page, and so does any text other than
  // "game_end_scr".
  const std::string source = args && !args->Source.empty() ? args->Source : "homepage_scr";
  using Dlg = analyze::DlgShow;
  AnalyticsManager::Instance().DlgShow(
      Dlg::DlgNameEnum::DlgNameJourneyEnd,
      source == "game_end_scr" ? Dlg::SourceEnum::SourceGameEndScr : Dlg::SourceEnum::SourceHomepageScr);
}

void JounreyEndedPanel::ShowProgress() {
  const auto* cycles = JourneyNewDataManager::InstanceOrNull();
  // Without a bound manager the panel keeps the texts and sign it was built with.
  if (!cycles || !cycles->IsBound()) return;
  const Progress progress =
      ProgressOf(cycles->PendingPeriodResult(), cycles->ThemeId(), cycles->MaxLevel(),
                 cycles->GetTotalStarNum(), cycles->IsPeriodCompleted(), cycles->LevelId());
  // "main" lies anywhere below the panel; its parts at their paths under it.
  const Ref<Node> main = Find("main");
  const Ref<Node> left = main ? main->Find("left/Image") : nullptr;
  const Ref<Node> right = main ? main->Find("Right/Image") : nullptr;
  const int star_max = MaxStarsPerLevel * progress.max_level;
  UGUIUtil::SetText(left ? UGUIUtil::FindChildText(left, "Text (Label)") : nullptr,
                    Format("{0}/{1}", progress.completed, progress.max_level));
  UGUIUtil::SetText(right ? UGUIUtil::FindChildText(right, "Text (Label)") : nullptr,
                    Format("{0}/{1}", progress.stars, star_max));
  Node* tip_node = main ? main->Find("Tip") : nullptr;
  const Ref<Label> tip = tip_node ? tip_node->GetComponent<Label>() : nullptr;
  UGUIUtil::SetText(tip, TipText(progress));
  if (left) {
    if (const Ref<Image> sign = UGUIUtil::FindChildImage(left, "Image"))
      SetScopedSprite(ThemeSignAtlasPath, ThemeSign(progress.theme), sign);
  }
}

void JounreyEndedPanel::OnCloseFinish() {
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
}

}  // namespace purlwick
