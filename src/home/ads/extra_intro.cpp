/*
 * Shows the intro with two stored callbacks and lets the first outcome choose which one runs. A
 * tap goes from the view to CloseUI, a view's deletion to NotifyViewClosed and a failed load to
 * NotifyIntroAbandoned. These meet in Resolve, whose flag makes later reports do nothing.
 */
#include "home/ads/extra_intro.h"

#include "base/debug_utility.h"
#include "engine/ui/label.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "player/panel_names.h"

namespace purlwick {

bool ExtraUILogic::OpenUI(Action on_closed_continue, Action on_intro_abandoned) {
  if (!UGUIManager::HasInstance()) {
    if (on_intro_abandoned) on_intro_abandoned();
    return false;
  }
  _onClosedContinue = std::move(on_closed_continue);
  _onIntroAbandoned = std::move(on_intro_abandoned);
  // Cleared before ShowUI, since a failure may be reported within that call; the return value
  // below then comes out false.
  _continueInvoked = false;
  const auto on_loaded = [this](ExtraUIView* view) {
    if (!view) NotifyIntroAbandoned();
  };
  UGUIManager::Instance().ShowUI<ExtraUIView>(UIStringConfig::EXTRA_UI_VIEW, std::make_shared<UIDataBase>(),
                                              this, on_loaded);
  return !_continueInvoked;
}

void ExtraUILogic::CloseUI() {
  UGUIManager::Instance().CloseUI(UIStringConfig::EXTRA_UI_VIEW);
  // Does nothing if the view's deletion has already resolved the request.
  Resolve(true);
}

void ExtraUILogic::NotifyIntroAbandoned() {
  if (_continueInvoked) return;
  DebugUtility::LogWarning("ExtraUILogic", "[ExtraUILogic] Extra 引导界面打开失败，放弃引导。");
  Resolve(false);
}

void ExtraUILogic::OnDelete() {
  Resolve(true);
  BaseLogic::OnDelete();
}

// The flag starts as true, so a close before the first OpenUI does nothing. The callback is moved
// out and both fields are emptied before it runs, so it can open the intro again without losing
// the new callbacks.
void ExtraUILogic::Resolve(bool continue_ad) {
  if (std::exchange(_continueInvoked, true)) return;
  const Action run = continue_ad ? std::move(_onClosedContinue) : std::move(_onIntroAbandoned);
  _onClosedContinue = nullptr;
  _onIntroAbandoned = nullptr;
  if (run) run();
}

void ExtraUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  if (auto* bonus = DailyFirstAdBonusManager::InstanceOrNull()) bonus->MarkExtraIntroShownToday();

  Node& content = ContentRoot();
  for (Label* label : content.GetComponentsInChildren<Label>()) label->raycastTarget = false;

  // Over everything, so that a tap anywhere closes it.
  Node* catcher = content.Find(ClickCatcherName);
  if (!catcher) catcher = &content.CreateChild(ClickCatcherName);
  catcher->SetAsLastSibling();
  catcher->Stretch();
  catcher->SetOffsets({}, {});
  Image& image = catcher->GetOrAddComponent<Image>();
  image.sprite = nullptr;
  // Invisible, yet still there to take taps: the button needs a raycast target.
  image.color = Color::Clear();
  image.raycastTarget = true;
  if (!catcher->GetComponent<Button>()) catcher->AddComponent<Button>().transition = Transition::None;
  _clickButton = catcher->GetComponent<Button>();
  UGUIUtil::BindButton(_clickButton, this, [this] { OnClickClose(); });
}

void ExtraUIView::OnClickClose() {
  if (std::exchange(_hasRequestedClose, true)) return;
  if (auto* logic = LogicManager::Find<ExtraUILogic>()) logic->CloseUI();
}

void ExtraUIView::OnDelete() {
  if (IsDelete()) return;
  UGUIUtil::UnbindButton(_clickButton, this);
  // A view removed without a tap still lets the ad go on.
  if (auto* logic = LogicManager::Find<ExtraUILogic>()) logic->NotifyViewClosed();
  PopupBase::OnDelete();
}

}  // namespace purlwick
