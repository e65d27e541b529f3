/*
 * Runs three shop buttons of the home screen: finds each one's node under home, binds its click,
 * and keeps its visibility, red dot and countdown in step with the shop's data. OnHomeInit looks
 * up the node and passes it to Init or OnInit, which caches the child nodes, binds the button and
 * draws the first state; redrawing before that does nothing for the piggy bank and the
 * three-in-one offer. The two offers also listen to ProductOwned, so a purchase can change them at
 * once. Deletion unbinds the click and drops that subscription, because both callbacks capture the
 * entrance itself.
 */
#include "features/shop/ui/shop_entrances.h"

#include "base/debug_utility.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "features/shop/model/piggy_bank_data_manager.h"
#include "features/shop/model/piggy_bank_logic.h"
#include "features/shop/model/shop_offers.h"
#include "features/shop/model/shop_purchases.h"
#include "framework/audio/audio_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/shop/shop_data_manager.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

constexpr char kPiggyTag[] = "PiggyBankEntrance";
// ProductOwned reports product keys as plain ints, so the enum value is cast once here for the
// comparison.
constexpr int kNoAdsKey = static_cast<int>(cfg::Pack::EProductKey::NoAdsForever);

void ReportClick(analyze::BtnClick::BtnNameEnum button) {
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().BtnClick(button, analyze::BtnClick::SourceEnum::SourceHomepageScr);
}

// Without a task manager the queue counts as idle, so a click still goes through.
bool IsQueueBusy() { return TaskLinkManager::HasInstance() && TaskLinkManager::Instance().HasTask(); }

bool IsOpen(const char* panel) {
  return UGUIManager::HasInstance() && UGUIManager::Instance().IsUIOpen(panel);
}

}  // namespace

// ---- The piggy bank

void PiggyBankEntrance::OnHomeInit(Node& home) {
  if (is_init_) return;
  const Ref<Node> node = UGUIUtil::FindPathOrDeepChild(home, {RootPath});
  if (!node) {
    DebugUtility::LogError(kPiggyTag, Format("初始化失败：未找到节点 {0}", RootPath));
    return;
  }
  Init(node);
}

void PiggyBankEntrance::Init(Ref<Node> container) {
  if (is_init_) return;
  if (!container) return DebugUtility::LogError(kPiggyTag, "初始化失败：入口节点为空");
  node_ = container;
  button_ = container->GetComponent<Button>();
  tips_node_ = container->Find("Tips");
  if (!tips_node_) DebugUtility::LogError(kPiggyTag, "缺少 Tips，满罐时无法展示最后一档金币");
  tips_text_ = UGUIUtil::FindChildText(tips_node_, "Text");
  // Logged only when Tips itself exists, so one missing parent doesn't produce two errors.
  if (tips_node_ && !tips_text_) DebugUtility::LogError(kPiggyTag, "缺少 Tips/Bg/Text，无法展示最后一档金币");
  red_dot_ = UGUIUtil::FindDeepChild(container, "Icon_RedDots");
  if (!red_dot_) DebugUtility::LogError(kPiggyTag, "缺少 Icon_RedDots，可购买档位无法展示红点");
  time_text_ = UGUIUtil::FindChildText(container, "Text_Time");
  if (!time_text_) DebugUtility::LogError(kPiggyTag, "缺少 Text_Time，无法展示入口倒计时");
  UGUIUtil::BindButton(button_, this, [this] { OnClick(); });
  // Both flags must be set before Refresh, which returns at once unless the entrance is
  // initialised and not deleted. Clearing is_deleted_ also lets the same object be set up again
  // after Delete.
  is_init_ = true;
  is_deleted_ = false;
  Refresh();
  DebugUtility::Log(kPiggyTag, "入口初始化完成");
}

void PiggyBankEntrance::Refresh() {
  if (!is_init_ || is_deleted_ || !node_ || !PiggyBankDataManager::InstanceOrNull()) return;
  PiggyBankDataManager& bank = PiggyBankDataManager::Instance();
  // Comes before the reads below, so that whatever it changes in the bank shows up in this same
  // refresh.
  bank.TryConsumePendingPiggyBankRewardedProgress();
  const bool active = bank.IsPiggyBankPeriodActive();
  node_->SetActive(active);
  const int full = bank.GetPiggyBankFullProgress();
  if (bank.IsPiggyBankFull() && full > 0) UGUIUtil::SetText(tips_text_, Format("+{0}", full));
  // The tip is prepared but never shown.
  UGUIUtil::SetActive(tips_node_, false);
  // Needs both a running period and a current tier: a tier outside the period gives no dot.
  UGUIUtil::SetActive(red_dot_, active && bank.TryGetCurrentPiggyBankTier().has_value());
  UGUIUtil::SetActive(time_text_, active);
  if (active) {
    const int64_t left = bank.Data().periodEndTime - TimeUtility::LocalTimeStamp();
    // A time past the end is shown as nothing left: an end of 1000 read at 1005 gives -5, which
    // becomes 0.
    UGUIUtil::SetText(time_text_, TimerUtil::FormatActivityTime(std::max<int64_t>(left, 0)));
  }
}

void PiggyBankEntrance::OnClick() {
  if (!is_init_ || is_deleted_) return;
  // Reported before the checks, so taps that open nothing are counted too.
  ReportClick(analyze::BtnClick::BtnNameEnum::BtnNamePiggyIcon);
  if (!PiggyBankDataManager::Instance().IsPiggyBankPeriodActive()) return;
  if (IsQueueBusy()) return DebugUtility::Log(kPiggyTag, "点击入口忽略：当前有任务链");
  if (IsOpen(UIStringConfig::PIGGY_BANK)) return;
  AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  DebugUtility::Log(kPiggyTag, "点击入口，打开存钱罐弹窗");
  if (auto* logic = LogicManager::Find<PiggyBankUILogic>()) logic->OpenUI();
}

void PiggyBankEntrance::Delete() {
  if (is_deleted_) return;
  is_init_ = false;
  is_deleted_ = true;
  // Unbinding needs button_, so it has to run before ClearReferences empties it.
  UGUIUtil::UnbindButton(button_, this);
  ClearReferences();
  DebugUtility::Log(kPiggyTag, "入口已销毁");
}

void PiggyBankEntrance::ClearReferences() {
  node_ = nullptr;
  button_ = nullptr;
  tips_node_ = nullptr;
  tips_text_ = nullptr;
  red_dot_ = nullptr;
  time_text_ = nullptr;
}

// ---- The remove-ads offer

void MoveADSEntrance::OnHomeInit(Node& home) {
  const Ref<Node> node =
      UGUIUtil::FindPathOrDeepChild(home, {"HomeCompatButtons/LeftRoot/MoveADS", "MoveADS"});
  if (!node) return DebugUtility::LogError("SimpleHomeUIView", "首页缺少 MoveADS 入口节点");
  OnInit(node);
}

void MoveADSEntrance::OnInit(Ref<Node> node) {
  if (!node || is_init_) return;
  is_init_ = true;
  ui_node_ = node;
  btn_ = node->GetComponent<Button>();
  red_dot_ = UGUIUtil::FindDeepChild(node, "Icon_RedDots");
  // This class only turns the dot off, here and in OnShow.
  UGUIUtil::SetActive(red_dot_, false);
  UGUIUtil::UnbindButton(btn_, this);
  UGUIUtil::BindButton(btn_, this, [this] { OnClickIcon(); });
  if (ShopPurchases* purchases = ShopPurchases::InstanceOrNull()) {
    owned_ = purchases->ProductOwned.Connect([this](int key) {
      // Hides the icon at once for the no-ads product; other purchases leave it as it is.
      if (key == kNoAdsKey) UGUIUtil::SetActive(ui_node_, false);
    });
  }
  OnShow();
  if (auto* logic = LogicManager::Find<MoveADSUILogic>()) logic->AddMoveAdsGuideTask();
}

void MoveADSEntrance::OnShow() {
  UGUIUtil::SetActive(red_dot_, false);
  UGUIUtil::SetActive(ui_node_, MoveADSUILogic::CanShowIcon());
}

void MoveADSEntrance::OnClickIcon() {
  if (auto* logic = LogicManager::Find<MoveADSUILogic>()) logic->OpenMoveAdsPop();
  ReportClick(analyze::BtnClick::BtnNameEnum::BtnNameNoAdsBtn);
}

void MoveADSEntrance::OnDelete() {
  if (!is_init_ || is_delete_) return;
  is_init_ = false;
  is_delete_ = true;
  UGUIUtil::UnbindButton(btn_, this);
  btn_ = nullptr;
  red_dot_ = nullptr;
  owned_.Disconnect();
}

// ---- The three-in-one offer

void IapBundle3In1Entrance::OnHomeInit(Node& home) {
  const Ref<Node> node =
      UGUIUtil::FindPathOrDeepChild(home, {"HomeCompatButtons/RightRoot/IapBundle3In1", "IapBundle3In1"});
  if (!node) return DebugUtility::LogError("SimpleHomeUIView", "首页缺少 IapBundle3In1 入口节点");
  OnInit(node);
}

void IapBundle3In1Entrance::OnInit(Ref<Node> node) {
  if (!node || is_init_) return;
  is_init_ = true;
  ui_node_ = node;
  button_ = node->GetComponent<Button>();
  red_dot_ = UGUIUtil::FindDeepChild(node, "Icon_RedDots");
  txt_time_ = UGUIUtil::FindChildText(node, "Text_Time");
  UGUIUtil::SetActive(red_dot_, false);
  UGUIUtil::UnbindButton(button_, this);
  UGUIUtil::BindButton(button_, this, [this] { OnClickIcon(); });
  // Any purchase triggers a full recheck, whatever its key, since UpdateState works everything out
  // again.
  if (ShopPurchases* purchases = ShopPurchases::InstanceOrNull())
    owned_ = purchases->ProductOwned.Connect([this](int) { UpdateState(); });
  UpdateState();
}

// Redraws the offer from its end time and asks for a new window once when the old one has run out.
// With an end of 1000 and a time of 1005, remaining is -5 and Init3In1EndTime is called; if that
// moves the end to 2000, remaining becomes 995 and the countdown goes on.
void IapBundle3In1Entrance::UpdateState() {
  if (!is_init_ || !ShopDataManager::InstanceOrNull()) return;
  UGUIUtil::SetActive(red_dot_, false);
  ShopDataManager& shop = ShopDataManager::Instance();
  int64_t remaining = shop.Bundle3In1EndTime() - TimeUtility::LocalTimeStamp();
  if (remaining > 0) {
    count_down_ended_ = false;
  } else if (!count_down_ended_) {
    // Remembers the attempt, so that later refreshes don't call Init3In1EndTime again while the
    // window stays ended. A refresh that finds time left clears the flag for the next ending.
    count_down_ended_ = true;
    shop.Init3In1EndTime();
    remaining = shop.Bundle3In1EndTime() - TimeUtility::LocalTimeStamp();
  }
  // Asked after the renewal above, so the answer can take the new end time into account.
  const bool shown = IapBundle3In1UILogic::CanShowIcon();
  UGUIUtil::SetActive(ui_node_, shown);
  if (!shown) return;
  if (remaining < 1) {
    UGUIUtil::SetTerm(txt_time_, "activity_common_ended");
  } else {
    UGUIUtil::SetText(txt_time_, TimerUtil::FormatActivityTime(remaining));
  }
}

void IapBundle3In1Entrance::OnClickIcon() {
  if (IsQueueBusy() || IsOpen(UIStringConfig::IAP_BUNDLE_3IN1_UI)) return;
  // Reported after the checks, so a dropped tap isn't counted, unlike the piggy bank's.
  ReportClick(analyze::BtnClick::BtnNameEnum::BtnName3in1Icon);
  if (auto* logic = LogicManager::Find<IapBundle3In1UILogic>()) logic->OpenUI();
}

void IapBundle3In1Entrance::OnDelete() {
  if (!is_init_ || is_delete_) return;
  is_init_ = false;
  is_delete_ = true;
  UGUIUtil::UnbindButton(button_, this);
  button_ = nullptr;
  red_dot_ = nullptr;
  owned_.Disconnect();
}

}  // namespace purlwick
