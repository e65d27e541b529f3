/*
 * Runs the rating popup: a tap on a star lights the row up to it and enables the rate button,
 * which leads on by the number of stars and closes the popup. The controller keeps the chosen
 * index and the view reads it when the button is tapped.
 */
#include "features/rating_prompt/ui/rate_us_view.h"

#include "engine/text/localization.h"
#include "features/rating_prompt/ui/rate_us_logic.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "home/popups/feedback_logic.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/sdk/zu_analytics.h"
#include "player/panel_names.h"

namespace purlwick {

void StarsController::Bind(Ref<Node> stars, std::function<void()> on_chosen) {
  on_chosen_ = std::move(on_chosen);
  for (int index = 0; index < MaxStar; ++index) {
    const Ref<Node> star = stars_[index] = UGUIUtil::FindChildObject(stars, Format("Star{0}", index + 1));
    if (star)
      UGUIUtil::SetButtonClick(star->GetOrAddComponent<Button>(), this, [this, index] { ClickIndex(index); });
  }
  // Clears the row. An index of -1 skips the callback, so the rate button is not enabled by
  // binding.
  ClickIndex(-1);
}

void StarsController::ClickIndex(int index) {
  selected_ = index;
  for (int star = 0; star < MaxStar; ++star) {
    // Each star's first child is its lit picture: index 2 lights stars 0, 1 and 2, and -1 lights
    // none.
    if (stars_[star] && stars_[star]->ChildCount() > 0) stars_[star]->Child(0).SetActive(star <= index);
  }
  if (index >= 0) on_chosen_();
}

void RateUsUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  stars_.Bind(Find("Stars"), [this] { SetRateEnabled(true); });
  UGUIUtil::SetTerm(Find<Label>("Tip"), "dlg_rate_content", Localization::Get("game_name"));
  SetRateEnabled(false);
  BindButton("CloseBtn", [this] { Close(); });
  BindButton("RateBtn", [this] { ClickRateBtn(); });
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameRateUsDlg,
                                       analyze::DlgShow::SourceEnum::SourceGameEndScr);
}

void RateUsUIView::SetRateEnabled(bool enabled) {
  UGUIUtil::SetActive(Find("RateBtn"), enabled);
  UGUIUtil::SetActive(Find("RateBtnGray"), !enabled);
}

void RateUsUIView::ClickRateBtn() {
  // Indexes start at 0, so five stars means index 4.
  if (stars_.GetSelectStarIndex() == StarsController::MaxStar - 1) {
    ZuAnalytics::OpenAppInStore();
  } else {
    if (auto* feedback = LogicManager::Find<FeedbackUILogic>()) feedback->OpenUI();
  }
  Close();
}

void RateUsUIView::Close() {
  // The logic may be unregistered while the popup is still up; the popup then closes itself.
  if (auto* logic = LogicManager::Find<RateUsUILogic>()) {
    logic->CloseUI();
  } else {
    CloseSelf();
  }
}

}  // namespace purlwick
