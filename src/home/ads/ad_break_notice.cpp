#include "home/ads/ad_break_notice.h"

#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "player/panel_names.h"

namespace purlwick {

void AdvertisementPopUILogic::OpenUI(Action on_closed) {
  // One notice at a time (a new day may allow a second while the first is up): the later ad goes on at
  // once, and the notice on screen keeps the ad that it announces.
  if (UGUIManager::Instance().IsUIOpenOrOpening(UIStringConfig::AD_VERTISEMENT_POP)) {
    if (on_closed) on_closed();
    return;
  }
  pending_ = std::move(on_closed);
  // A notice that cannot open must not hold up the ad, nor the level entry or settlement behind it.
  const auto on_loaded = [this](AdvertisementPopUIView* view) {
    if (!view) RunPendingAction();
  };
  UGUIManager::Instance().ShowUI<AdvertisementPopUIView>(UIStringConfig::AD_VERTISEMENT_POP,
                                                         std::make_shared<UIDataBase>(), this, on_loaded);
}

void AdvertisementPopUILogic::CloseUI() {
  UGUIManager::Instance().CloseUI(UIStringConfig::AD_VERTISEMENT_POP);
  RunPendingAction();
}

void AdvertisementPopUILogic::OnDelete() {
  pending_ = nullptr;
  BaseLogic::OnDelete();
}

// Taken out first: the action may open the notice again.
void AdvertisementPopUILogic::RunPendingAction() {
  if (const Action action = std::exchange(pending_, nullptr)) action();
}

void AdvertisementPopUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  close_ = Find<Button>("CloseBtn");
  UGUIUtil::SetTerm(Find<Label>("Text02"), "alert_ads_2", Localization::Get("game_name"));
  UGUIUtil::SetButtonClick(close_, this, [] {
    if (auto* logic = LogicManager::Find<AdvertisementPopUILogic>()) logic->CloseUI();
  });
  RefreshCanvas();
}

void AdvertisementPopUIView::RefreshCanvas() {
  UIPanelBase::RefreshCanvas();
  if (m_Canvas) m_Canvas->SortAt(SortingOrder);
}

void AdvertisementPopUIView::OnDelete() {
  UGUIUtil::UnbindButton(close_, this);
  PopupBase::OnDelete();
}

}  // namespace purlwick
