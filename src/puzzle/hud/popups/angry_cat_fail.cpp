/*
 * Offers more bomb time for a watched ad, or a restart, and leads three buttons to two ways out.
 * OpenUI packs the seconds and the callbacks into a data object, which the view reads back for its
 * text and its buttons. Carrying on calls back while the popup is still open, whereas a restart
 * waits until the close has been asked for.
 */
#include "puzzle/hud/popups/angry_cat_fail.h"

#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/ad_unit_ids.h"
#include "player/config_helper.h"
#include "player/panel_names.h"

namespace purlwick {

void AngryCatFailUIData::OnDelete() {
  OnContinue = OnRestart = OnClosed = nullptr;
  UIDataBase::OnDelete();
}

void AngryCatFailUILogic::OpenUI(int level, std::function<void(int)> on_continue,
                                 std::function<void()> on_restart) {
  const int seconds = ConfigHelper::GetConstTabValueByKey("bomb_rv_seconds", DefaultContinueSeconds);
  const auto data = std::make_shared<AngryCatFailUIData>();
  data->Level = level;
  data->AddedSeconds = seconds;
  // Captured with the seconds, so the time granted is the number shown. An empty on_continue
  // leaves OnContinue empty: wrapped, it would throw when called.
  if (on_continue) data->OnContinue = [on_continue, seconds] { on_continue(seconds); };
  data->OnRestart = std::move(on_restart);
  UGUIManager::Instance().ShowUI<AngryCatFailUIView>(UIStringConfig::ANGRY_CAT_FAIL_UIVIEW, data);
}

void AngryCatFailUILogic::CloseUI() {
  UGUIManager::Instance().CloseUI(UIStringConfig::ANGRY_CAT_FAIL_UIVIEW);
}

void AngryCatFailUIView::GetComponent() {
  if (const auto* data = Data<AngryCatFailUIData>())
    UGUIUtil::SetTerm(Find<Label>("TextMsg"), "bomb_popup_text", data->AddedSeconds);
  BindButton("BtnKeep", [this] {
    ADManager::Instance().ShowRewardAd(AdUnitIdConst::BOMB_CONTINUE, Bound(this, [this] { KeepPlaying(); }));
  });
  BindButton("BtnRestart", [this] { Restart(); });
  BindButton("BtnClose", [this] { Restart(); });
}

void AngryCatFailUIView::KeepPlaying() {
  if (IsClosing()) return;
  if (const auto* data = Data<AngryCatFailUIData>(); data && data->OnContinue) data->OnContinue();
  CloseSelf();
}

void AngryCatFailUIView::Restart() {
  if (IsClosing()) return;
  const auto* data = Data<AngryCatFailUIData>();
  // Copied before closing, because the data's OnDelete clears its callbacks.
  const std::function<void()> restart = data ? data->OnRestart : nullptr;
  CloseSelf();
  if (restart) restart();
}

void AngryCatFailUIView::OnDelete() {
  if (const auto* data = Data<AngryCatFailUIData>(); data && data->OnClosed) data->OnClosed();
  PopupBase::OnDelete();
}

}  // namespace purlwick
