/*
 * Fills two small event popups and keeps the event's own record of having shown them. The welcome
 * reads its texts, picture and remaining time from the collect data when it opens, then rewrites
 * the time once per interval from OnUpdate. The timer tip takes its text from a test switch, and
 * closes itself as soon as it has opened when the switch gives no text. Both finish their queued
 * task in OnCloseFinish.
 */
#include "features/events/collect/ui/collect_welcome_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/time.h"
#include "engine/text/localization.h"
#include "features/events/collect/model/collect_data.h"
#include "features/events/collect/model/collect_ui_logic.h"
#include "framework/ui/texture_manager.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_util.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ab/game_ab_data.h"
#include "platform/analytics/analytics_manager.h"

namespace purlwick {
namespace {

CollectDataManager* Collect() { return CollectDataManager::BoundOrNull(); }

CollectChipType EntryChipType() {
  const CollectDataManager* collect = Collect();
  return collect ? collect->GetEntryChipType() : CollectChipType::CAKE;
}

std::string RemainingTime() {
  const CollectDataManager* collect = Collect();
  const int64_t end = collect ? collect->GetEndTime() : 0;
  // Clamped at zero, so a period that is over, or missing collect data with its end time of 0,
  // formats as no time left.
  return TimerUtil::FormatActivityTime(std::max<int64_t>(0, end - TimeUtility::LocalTimeStamp()));
}

}  // namespace

void CollectWelcomeUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  const auto* record = Data<CollectWelcomeData>();
  const std::string from = record ? record->ViewFrom : "";
  // Marked on opening rather than on a button, so the welcome counts as seen however it is closed.
  if (CollectDataManager* collect = Collect()) collect->MarkWelcome();

  time_counter_ = 0;
  const CollectChipType type = EntryChipType();
  RefreshTime();
  UGUIUtil::SetText(Find<Label>("TextCoin"), Format("x{0}", CollectDataManager::GrandPrizeCount()));
  UGUIUtil::SetText(Find<Label>("TextLevel"), Localization::Get("collect_welcome_go_button"));
  UGUIUtil::SetText(Find<Label>("TextTitle"), CollectDataManager::GetActUITitle(type));
  UGUIUtil::SetText(Find<Label>("MainTextMsg"), CollectDataManager::GetWelcomeMsg(type));
  const std::string background = CollectDataManager::GetWecomeBgName(type);
  if (!background.empty())
    SetScopedTargetSprite(std::string(TextureManager::CollectHatBigSpritePath) + background + ".png",
                          Find<Image>("ImgBg"), true);

  BindButton("Close", [this] {
    ShowTouchMask();
    // Closing goes through the collect logic instead of CloseSelf; if that logic is not found, the
    // tap only raises the touch mask.
    if (auto* logic = LogicManager::Find<CollectUILogic>()) logic->CloseWelcomeUI();
  });
  BindButton("Button", [this] {
    ShowTouchMask();
    if (auto* logic = LogicManager::Find<CollectUILogic>()) logic->CloseWelcomeUI();
    AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameCollectWelcomeGo,
                                          analyze::BtnClick::SourceEnum::SourceCollectWelcome);
  });
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameCollectWelcome,
                                       from == "Home" ? analyze::DlgShow::SourceEnum::SourceHomepageScr
                                                      : analyze::DlgShow::SourceEnum::SourceGameEndScr);
}

void CollectWelcomeUIView::RefreshTime() { UGUIUtil::SetText(Find<Label>("TextTime"), RemainingTime()); }

void CollectWelcomeUIView::OnUpdate() {
  PopupBase::OnUpdate();
  if (IsDelete()) return;
  time_counter_ += Time::DeltaTime();
  if (time_counter_ < RefreshInterval) return;
  // Dropping the fraction above one interval does no harm: RefreshTime works from the clock, and
  // the counter only decides how often it runs.
  time_counter_ = 0;
  RefreshTime();
}

void CollectWelcomeUIView::OnCloseFinish() {
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
}

// ---- The timer tip

void CollectTimeTipsUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  const int ab = AbTestManager::HasInstance() ? AbTestManager::Data()->colletc_switch_3 : 0;
  const std::string key = CollectUILogic::ResolveCollectTimeTipsLocalizationKey(ab);
  BindButton("Btn_Level", [this] {
    ShowTouchMask();
    CloseSelf();
  });
  BindButton("closebtn", [this] {
    ShowTouchMask();
    CloseSelf();
  });
  // The popup is still opening here, so closing is left to OnOpenFinish. Returning early also
  // skips MarkCollectTimeTipsShown, so a tip without text is not recorded as shown.
  if (key.empty()) {
    close_at_once_ = true;
    return;
  }
  UGUIUtil::SetText(Find<Label>("TextMsg"), Localization::Get(key));
  const auto* record = Data<CollectTimeTipsUIData>();
  CollectChipType type = record ? record->ChipType : CollectChipType::NONE;
  // A record without a chip type, or no record at all, falls back to the event's entry type, and
  // to CAKE when there is no collect data.
  if (type == CollectChipType::NONE) type = EntryChipType();
  const std::string icon = CollectUILogic::ResolveCollectTimeTipsIconName(type);
  if (!icon.empty())
    SetScopedSprite(TextureManager::CollectHatSpriteAtlasPath, icon, Find<Image>("Item_Icon"));
  if (CollectDataManager* collect = Collect()) collect->MarkCollectTimeTipsShown();
}

void CollectTimeTipsUIView::OnOpenFinish() {
  PopupBase::OnOpenFinish();
  // A switch that names no timer has no tip to give.
  if (close_at_once_) CloseSelf();
}

void CollectTimeTipsUIView::OnCloseFinish() {
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
}

}  // namespace purlwick
