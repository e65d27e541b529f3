/*
 * Runs the life of one tip bubble at a time. Show fills the bubble, places it by its type and
 * starts the auto-close timer; Hide takes all of that back. The close button and the timer share
 * one path, which finishes the task and then hides, while a plain Hide leaves the task unfinished.
 * showing_ says whether there is a highlight and a popup count to give back.
 */
#include "puzzle/hud/guide_tip_panel.h"

#include "framework/core/message_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "player/message_ids.h"
#include "puzzle/hud/hud_hooks.h"

namespace purlwick {
namespace {

constexpr float kHeightAboveFeature = 150;

void SetHighlight(GameGuidePanelType type, bool active) {
  BoardEventGuides* page = HudHooks::Current().event_guides();
  if (page && type == GameGuidePanelType::Pinata) page->SetPinataGuideHighlightActive(active);
  if (page && type == GameGuidePanelType::Collect) page->SetCollectChipHighlightActive(active);
}

}  // namespace

GuideTipPanel::GuideTipPanel(Node& root)
    : root_(root), tip_(UGUIUtil::FindChildText(root, "Tip")), tip_node_(root.FindDeep("TipNode")) {
  root.SetActive(false);
  UGUIUtil::BindButton(UGUIUtil::FindChildButton(root, "CloseBtn"), this, &GuideTipPanel::OnCloseBtnClick);
}

void GuideTipPanel::Show(const std::string& text, GameGuidePanelType type, TaskItemPtr task,
                         std::function<void()> on_hidden, std::optional<GuideTipPlace> place) {
  // Ends a tip that is still up, so that its highlight, timer and count are released and its
  // callback runs before the new ones are stored.
  Hide();
  showing_ = type;
  task_ = std::move(task);
  on_hidden_ = std::move(on_hidden);
  UGUIManager::Instance().AddPopCount();
  timers_.Delay(AutoCloseSeconds, [this] { OnCloseBtnClick(); });

  SetHighlight(type, true);
  const BoardEventGuides* page = HudHooks::Current().event_guides();
  switch (type) {
    case GameGuidePanelType::Collect:
      if (page) PlaceAbove(page->TryGetHighestCollectChipTopScreenY());
      break;
    case GameGuidePanelType::Pinata:
      if (page) PlaceAbove(page->TryGetPinataTopScreenY());
      break;
    case GameGuidePanelType::Journey:
      AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameJourneyGuide3,
                                           analyze::DlgShow::SourceEnum::SourceJourneyLevel);
      // The count is already taken and the callback stored, so giving up here has to go through
      // Hide.
      if (!tip_node_) return Hide();
      if (place) PlaceAt(*place);
      break;
  }

  root_->SetActive(true);
  UGUIUtil::SetText(tip_, text);
  MessageManager::Instance().SendMessage(MessageIdConfig::OpenPopUI);
}

void GuideTipPanel::PlaceAbove(std::optional<float> screen_y) {
  // With nothing to measure from, the tip stays where it was last put.
  if (!screen_y || !tip_node_) return;
  // Only the height is converted; a local y of 200 puts the tip at 350 and its x is kept.
  const float y = ScreenToLocalPoint(*tip_node_->Parent(), {0, *screen_y}).y;
  tip_node_->SetAnchoredPosition({tip_node_->AnchoredPosition().x, y + kHeightAboveFeature});
}

void GuideTipPanel::PlaceAt(const GuideTipPlace& place) {
  const Vec2 from =
      UGUIUtil::RectCenterToAnchoredPosition(place.target, tip_node_->Parent()).value_or(Vec2{});
  tip_node_->SetAnchoredPosition(from + place.offset);
}

void GuideTipPanel::OnCloseBtnClick() {
  // The task is taken out first, so a nested close finds none and cannot finish it twice.
  if (const TaskItemPtr task = std::exchange(task_, nullptr)) task->SetAsFinish();
  Hide();
}

void GuideTipPanel::Hide() {
  if (!showing_) return;
  // Emptied before the callback runs, so a Hide from inside it returns at once and the count drops
  // once.
  SetHighlight(*std::exchange(showing_, std::nullopt), false);
  timers_.RemoveAll();
  root_->SetActive(false);
  // Moved out before the call, so a callback that shows another tip does not lose the one stored
  // for it.
  if (const auto on_hidden = std::exchange(on_hidden_, nullptr)) on_hidden();
  UGUIManager::Instance().RemovePopCount();
}

void GuideTipPanel::OnDelete() {
  timers_.Destroy();
  task_ = nullptr;
  on_hidden_ = nullptr;
  // Left counted, the tip would hold every countdown for the rest of the run.
  if (std::exchange(showing_, std::nullopt) && UGUIManager::HasInstance())
    UGUIManager::Instance().RemovePopCount();
}

}  // namespace purlwick
