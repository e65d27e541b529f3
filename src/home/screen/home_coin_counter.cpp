/*
 * Keeps a displayed balance beside the live one and writes only the displayed one to the label.
 * TakeLiveBalance copies live into displayed; while held gains are pending, the old number stays
 * up instead. The hold count decides which of the two a gain gets, and the last release ends in
 * SyncDeferredCoinDisplay, either at once or through a timer. RefreshCoinButton does the drawing
 * for all these paths.
 */
#include "home/screen/home_coin_counter.h"

#include <algorithm>

#include "app/widgets/coin_display.h"
#include "base/debug_utility.h"
#include "framework/core/module_manager.h"
#include "framework/timers/timer_module.h"
#include "framework/utility/ugui_util.h"
#include "home/screen/home_ui_view.h"
#include "platform/shop/shop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "SimpleHomeUIView";

Ref<Button> FindCoinButton(NodeArg home) {
  return TopBarCoinDisplayHelper::ResolveCoinButton(home, {HomeUIView::TopBarCoinButtonPath, "Btn_Coin"});
}

// Without a shop manager the shop counts as locked, so the plus mark stays hidden.
bool IsShopUnlocked() {
  const ShopDataManager* shop = ShopDataManager::InstanceOrNull();
  return shop && shop->IsShopUnlock();
}

}  // namespace

void HomeCoinCounter::Bind(Node& home) {
  home_ = &home;
  button_ = FindCoinButton(home);
  text_ = UGUIUtil::ResolveCoinText(button_);
  if (button_) add_flag_ = UGUIUtil::FindChildTransform(button_, "addFlag");
  TakeLiveBalance();
  RefreshCoinButton();
}

// Changes only the fields; the label follows at the next RefreshCoinButton.
void HomeCoinCounter::TakeLiveBalance() {
  displayed_ = TopBarCoinDisplayHelper::GetLiveCoinCount();
  has_displayed_ = true;
}

// Looks up again whatever Bind did not find. Without a label it logs and returns before touching
// the plus mark. The live balance read here goes only to the log.
void HomeCoinCounter::RefreshCoinButton() {
  if (!button_) button_ = FindCoinButton(home_);
  if (!text_) text_ = UGUIUtil::ResolveCoinText(button_);
  if (!text_) {
    DebugUtility::LogError(kTag, "首页金币文本绑定失败", UGUIUtil::DescribeCoinTextCandidates(button_));
    return;
  }
  if (!add_flag_ && button_) add_flag_ = UGUIUtil::FindChildTransform(button_, "addFlag");
  UGUIUtil::SetActive(add_flag_, IsShopUnlocked());

  const int live = TopBarCoinDisplayHelper::GetLiveCoinCount();
  if (!has_displayed_) TakeLiveBalance();
  TopBarCoinDisplayHelper::RefreshCoinText(text_, displayed_);
  DebugUtility::Log(kTag, Format("刷新首页金币显示：display={0}", displayed_), Format("actual={0}", live),
                    "文本路径=" + UGUIUtil::GetTransformPath(text_));
}

// Held at 100, a gain of 20 leaves 100 on the label with one gain pending. A spend of 50 then
// shows the live 70 and clears the pending count, since 70 already includes that gain.
void HomeCoinCounter::HandleCoinChanged(int delta) {
  if (!has_displayed_) TakeLiveBalance();
  if (delta < 0) {
    pending_gains_ = 0;
    TakeLiveBalance();
    DebugUtility::Log(kTag, Format("收到扣金币事件：delta={0}", delta),
                      Format("display立即同步到={0}", displayed_));
    RefreshCoinButton();
  } else if (delta == 0) {
    SyncCoinDisplayWithoutStartingAnimation();
  } else if (holds_ == 0) {
    pending_gains_ = 0;
    TakeLiveBalance();
    RefreshCoinButton();
    SyncCoinDisplayWithoutStartingAnimation();
  } else {
    ++pending_gains_;
    DebugUtility::Log(kTag, Format("暂停期间收到加金币事件：delta={0}", delta),
                      Format("pending={0}", pending_gains_));
    RefreshCoinButton();
  }
}

void HomeCoinCounter::SyncCoinDisplayWithoutStartingAnimation() {
  const int live = TopBarCoinDisplayHelper::GetLiveCoinCount();
  if (!has_displayed_ || pending_gains_ == 0) {
    // With gains pending, displayed 100 stays while live is 120, but drops to 90 if live is 90.
    TakeLiveBalance();
  } else if (live < displayed_) {
    TakeLiveBalance();
    pending_gains_ = 0;
  }
  RefreshCoinButton();
}

void HomeCoinCounter::ResumeCoinFlyPresentation(float delay_seconds) {
  // With two holds, the first release goes from 2 to 1 and returns; the second reaches 0 and goes
  // on. The count never drops below zero.
  if (holds_ > 0 && --holds_ > 0) return;
  DelayNextCoinFlyPresentation(delay_seconds);
  if (pending_gains_ == 0) return;
  // Taken and cleared together, so one delay serves one presentation.
  const float delay = std::exchange(next_delay_, 0.0f);
  TimerModule* timers = ModuleManager::FindModule<TimerModule>();
  if (delay > 0 && timers) {
    // The panel may be gone by then; the next one starts from the live balance anyway.
    timers->SetDelay(this, delay, [this] { SyncDeferredCoinDisplay(); });
  } else {
    SyncDeferredCoinDisplay();
  }
}

void HomeCoinCounter::DelayNextCoinFlyPresentation(float delay_seconds) {
  // The longest wins: 0.5 then 0.3 keeps 0.5, and zero or less changes nothing.
  if (delay_seconds > 0) next_delay_ = std::max(next_delay_, delay_seconds);
}

void HomeCoinCounter::SyncDeferredCoinDisplay() {
  pending_gains_ = 0;
  TakeLiveBalance();
  RefreshCoinButton();
}

}  // namespace purlwick
