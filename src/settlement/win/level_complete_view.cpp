/*
 * Supplies the main-line page's steps for the course that the base class runs. The content starts
 * hidden, then ShowContent fills it in, and Settle moves the bar and opens the chest if the bar is
 * full. The coin counter stays held through all this and is released at the end of Settle, with or
 * without a chest. A tap on the chest reaches the waiting routine through chest_claimed_.
 */
#include "settlement/win/level_complete_view.h"

#include "app/flow/play_game_manager.h"
#include "app/flow/scene_singletons.h"
#include "app/loading/builtin_ui_component.h"
#include "base/debug_utility.h"
#include "base/scheduler.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/ugui_util.h"
#include "platform/ab/game_ab_data.h"
#include "puzzle/page/flow/speed_up.h"
#include "settlement/win/popup_chain.h"
#include "settlement/win/reward_row.h"
#include "settlement/win/stats_layout.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "LevelCompleteUIView";
constexpr char kContentClip[] = "game_come";
constexpr float kFallbackClipLength = 0.2f;

// The pauses between the steps, in seconds.
constexpr float kBeforeContent = 1.5f;
constexpr float kAfterContent = 0.05f;
constexpr float kAfterBar = 0.2f;
constexpr float kAfterChestClaim = 0.4f;

}  // namespace

void LevelCompleteUIView::OnInit(UIDataPtr data) {
  WinScreen::OnInit(std::move(data));
  const PlayGameManager* play = PlayGameManager::InstanceOrNull();
  // The screen's own record comes first, and the manager's current one is used only when there is
  // none. If both are missing, settlement_ stays null and the bar is drawn empty.
  if (const auto& record = record_ || !play ? record_ : play->CurrentLevelData())
    settlement_ = record->SettlementData;

  ShowTitle(Find("AniAndParticle/SpinAni/Spin1"));
  ApplySettlementStatsLayout(*this, record_.get(), HasWinText());
  SetContentVisible(false);
  // Started last, so the routine finds the settlement data set and the content hidden.
  presentation_ = StartRoutine(this, Present());
}

void LevelCompleteUIView::OnOpen(const std::string& open_ani) {
  WinScreen::OnOpen(open_ani);
  SettlementAnimSpeedUp::NotifySettlementUiOpened();
}

void LevelCompleteUIView::OnUpdate() { SettlementAnimSpeedUp::Tick(); }

void LevelCompleteUIView::OnDelete() {
  // Closes the speed-up that OnOpen announced and OnUpdate ticks, also when the screen goes before
  // its course is over.
  SettlementAnimSpeedUp::End();
  presentation_.Stop();
  WinScreen::OnDelete();
}

bool LevelCompleteUIView::IsWinTextOn() const { return GameAbData::CanShowCompleteWinText(); }

void LevelCompleteUIView::SetContentVisible(bool visible) {
  for (const char* name : {"WinTip", "Card", "RewardNode", "TimeAndStep", "Jindu", "Chest"})
    UGUIUtil::SetActive(Find(name), visible);
}

float LevelCompleteUIView::SecondsBeforeContent() const { return kBeforeContent; }

void LevelCompleteUIView::ShowContent() {
  SetContentVisible(true);
  SettlementPopupChain::Prepare(*this);
  buttons_.ShowLevel(Levels().next);
  // This must follow SetContentVisible, which switches the plain bar on: on a chest level Prepare
  // hides it again in favour of the golden one. It must also come before OpensChest, which reads
  // the numbers set here.
  bar_.Prepare(*this, settlement_.get());
  const Ref<Node> chest = Find("chestpop");
  // OpensChest is true only for a chest level, which Prepare learns from non-null data, so
  // FillChest can use settlement_ without a test.
  if (chest && bar_.OpensChest()) FillChest(*chest);
}

float LevelCompleteUIView::PlayContentClip() {
  return PlayTimed(kContentClip, kFallbackClipLength) + kAfterContent;
}

Task<> LevelCompleteUIView::Settle() {
  co_await bar_.Advance();
  const Ref<Node> chest = Find("chestpop");
  if (bar_.OpensChest() && chest) {
    co_await OpenChest(chest);
  } else {
    // A full bar without a popup node is logged and then goes the way of a level with no chest, so
    // the course does not wait for a tap that cannot come.
    if (bar_.OpensChest()) DebugUtility::LogError(kTag, "结算页缺少 chestpop 节点，无法显示宝箱奖励弹窗。");
    coins_.Release();
    co_await Delay(kAfterBar);
  }
}

bool LevelCompleteUIView::QueuesLevelButton() const { return false; }

// Rewards beyond the two slots were granted all the same.
void LevelCompleteUIView::FillChest(Node& popup) {
  size_t index = 0;
  for (const char* path : {"Chest/Reward01", "Chest/Reward02"}) {
    Node* slot = popup.Find(path);
    const RewardRow row{slot, UGUIUtil::FindChild<Image>(slot, "Icon"),
                        UGUIUtil::FindChild<Label>(slot, "Image/NumText")};
    // With a single reward the first slot shows it and the second is hidden.
    if (index < settlement_->Rewards.size()) {
      const LevelSettlementRewardData& reward = settlement_->Rewards[index++];
      row.Show(*this, reward.ItemId, reward.DeltaCount);
    } else {
      row.Hide();
    }
  }
}

Task<> LevelCompleteUIView::OpenChest(Ref<Node> popup) {
  DebugUtility::Log("ATTGuide, LevelCompleteUIView", "宝箱");
  // The popup's background serves as the button, so a tap on it claims the chest. It gets a Button
  // if it has none, with no visual transition of its own.
  const Ref<Button> mask = popup->Require("BG").GetOrAddComponent<Button>();
  mask->transition = Transition::None;
  mask->interactable = false;
  UGUIUtil::BindButton(mask, this, [this] { chest_claimed_ = true; });

  popup->SetActive(true);
  co_await Delay(PlayTimed("game_open", kFallbackClipLength));
  // Taps count from here on, once the opening clip has run, so an early one cannot dismiss the
  // rewards before they are seen.
  mask->interactable = true;
  // There is no time limit: the course rests here until the player taps.
  co_await WaitUntil([this] { return chest_claimed_; });

  AnimationUtil::PlayAnimator(m_Animator, kContentClip, 1);
  popup->SetActive(false);
  // Kept in a named local so that the handle lives until the routine returns, across the pause and
  // the release of the coins.
  const GlobalInputBlockerHandle blocker =
      GameManager::Instance().BuiltinUI->PushGlobalInputBlocker(0, "LevelCompleteChestRewardClaim");
  co_await Delay(kAfterChestClaim);
  coins_.Release();
}

void LevelCompleteUIView::OnClickContinue() {
  if (!buttons_.IsVisible()) return;
  // Hidden before leaving, so a second tap fails the test above and the screen leaves once.
  buttons_.SetVisible(false);
  LeaveByLevelButton();
}

float LevelCompleteUIView::PlayCloseAnimation() {
  PlayTitleOut();
  // The title's exit is started just before and runs alongside. The answer is this clip's time.
  return PlayTimed("game_out", kFallbackClipLength);
}

}  // namespace purlwick
