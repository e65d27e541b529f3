/*
 * Runs the cup's popups from opening data to the end of their task. OnInit casts the data to the
 * popup's own type, records what has now been shown and fills the widgets; the buttons only note a
 * choice and ask to close. What must follow a close, such as finishing the task or starting a
 * game, waits for OnCloseFinish. The classic and tips variants share this code and differ through
 * League() and Tips(). The help and reward pages play their own clips and time them with delayed
 * calls, so these calls decide when opening and closing are over.
 */
#include "features/events/cup/ui/cup_popups.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/events/cup/model/cup_hooks.h"
#include "features/events/cup/model/cup_ui_logic.h"
#include "features/events/cup/ui/cup_rows.h"
#include "framework/audio/audio_const.h"
#include "framework/audio/audio_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/ad_unit_ids.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/user_data_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr const char* kTag = FennowCupUILogic::LogTag;
// These times, not the clips' ends, release the touch mask and finish the opening or closing. A
// clip whose length changes needs its time changed here as well.
constexpr float kShowSeconds = 0.87f;
constexpr float kHideSeconds = 0.27f;

FennowCupDataManager* Cup() { return FennowCupDataManager::BoundOrNull(); }
FennowCupUILogic* Logic() { return LogicManager::Find<FennowCupUILogic>(); }

// Used for logs only. A popup opened without a task gives "#", otherwise the task's name and its
// id are joined by "#".
std::string TaskText(const UIDataBase* data) {
  const TaskItemBase* task = data ? data->m_TaskItem.get() : nullptr;
  return task ? Format("{0}#{1}", task->Name(), task->CheckTaskID()) : "#";
}

void Click(const char* button, const char* source) {
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum(button),
                                          analyze::BtnClick::SourceEnum(source));
}

// A missing animator or state is passed over silently. The callers' timers run all the same, so a
// popup without the clip still opens and closes.
void Play(const Ref<Animator>& animator, std::string_view state) {
  if (animator && animator->HasState(state)) animator->Play(state);
}

bool CanGrantBonus() {
  const auto* bonus = DailyFirstAdBonusManager::InstanceOrNull();
  return bonus && bonus->IsBound() && bonus->CanGrantBonusNow();
}

}  // namespace

// ---- Welcome

void FennowCupWelcome2::GetComponent() {
  close_ = Find<Button>("BtnClose");
  play_ = Find<Button>("ButtonToGame");
  countdown_.Bind(Find<Label>("Texttime"));
  trophy_ = Find<Image>("Image2");
}

void FennowCupWelcome2::RegisterUIEvent() {
  UGUIUtil::BindButton(close_, this, [this] {
    DebugUtility::Log(kTag, "点击 Welcome Close");
    // The touch mask goes up before the close starts, so that a second tap cannot land while the
    // popup is going away.
    ShowTouchMask();
    CloseSelf();
    Click("rank_welcome_close", "rank_welcome");
  });
  UGUIUtil::BindButton(play_, this, [this] {
    DebugUtility::Log(kTag, "点击 Welcome Play");
    // Must be set before CloseSelf, because OnCloseFinish reads it to choose between going on with
    // the queue and starting the game.
    play_after_close_ = true;
    ShowTouchMask();
    CloseSelf();
    Click("rank_welcome_play", "rank_welcome");
  });
}

void FennowCupWelcome2::UnRegisterUIEvent() {
  UGUIUtil::UnbindButton(close_, this);
  UGUIUtil::UnbindButton(play_, this);
}

void FennowCupWelcome2::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  data_ = std::dynamic_pointer_cast<FennowCupWelcomeUIData>(data);
  // Cleared at each opening, so a choice made in an earlier one cannot start a game now.
  play_after_close_ = false;
  FennowCupDataManager* cup = Cup();
  // The league welcome counts as shown once it opens, not once it closes. The save is skipped when
  // the flag is already set.
  if (League() && cup && !cup->Data().hasShownLeagueWelcome) {
    cup->Data().hasShownLeagueWelcome = true;
    cup->Save();
  }
  DebugUtility::Log(kTag, Format(League() ? "Welcome UI 初始化并记录已展示，task={0}, hasOnPlay={1}"
                                          : "Welcome UI 初始化，task={0}, hasOnPlay={1}",
                                 TaskText(data.get()), data_ && data_->OnPlay != nullptr));
  if (League() && trophy_)
    SetScopedSprite(TextureManager::FennowCupSpriteAtlasPath,
                    CupLeagueHeader::TrophyName(CupLeagueHeader::ClampedLeague(), true), trophy_);
  countdown_.Restart();
}

void FennowCupWelcome2::OnUpdate() {
  PopupBase::OnUpdate();
  countdown_.Tick();
}

void FennowCupWelcome2::OnCloseFinish() {
  // The callback is moved out of the data into a local. It can then run only once, and it no
  // longer depends on the popup's members when it is called at the very end.
  std::function<void()> on_play =
      play_after_close_ && data_ ? std::exchange(data_->OnPlay, nullptr) : nullptr;
  DebugUtility::Log(kTag, Format("Welcome UI 关闭完成，playAfterClose={0}, task={1}", play_after_close_,
                                 TaskText(data_.get())));
  // The popup's own task is finished first; only then does Play drop the tasks still queued, so
  // that none of them opens on the way into the game. Closing with the other button leaves the
  // queue to go on.
  TaskSetAsFinish();
  if (play_after_close_) {
    DebugUtility::Log(kTag, "Welcome Play：停止并清空剩余任务链");
    if (auto* queue = TaskLinkManager::InstanceOrNull()) queue->StopAndResetQueue();
  }
  PopupBase::OnCloseFinish();
  // Runs last, after the base class has completed the close.
  if (on_play) on_play();
}

// ---- Help and tips

void FennowCupHelpView::GetComponent() {
  continue_ = Find<Button>(Tips() ? "BtnContinue" : "ButtonContinue");
  // The tips have their animator on the popup's root, the help on its "Content" child.
  Node* holder = Tips() ? &GetNode() : Find("Content").Get();
  animator_ = holder ? Ref<Animator>(holder->GetComponent<Animator>()) : nullptr;
}

Animator* FennowCupHelpView::GetViewAnimator() { return animator_.Get(); }

void FennowCupHelpView::RegisterUIEvent() {
  UGUIUtil::BindButton(continue_, this, [this] {
    // The tips close themselves. The help is closed through the logic, so without a logic object
    // its button does nothing.
    if (Tips()) {
      ShowTouchMask();
      return CloseSelf();
    }
    DebugUtility::Log(kTag, "点击 Help Continue");
    if (FennowCupUILogic* logic = Logic()) logic->CloseHelp();
  });
}

void FennowCupHelpView::UnRegisterUIEvent() { UGUIUtil::UnbindButton(continue_, this); }

void FennowCupHelpView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  if (!Tips()) return DebugUtility::Log(kTag, "Help UI 初始化，task=" + TaskText(data.get()));
  // The tips count as shown as soon as they open.
  if (FennowCupDataManager* cup = Cup()) {
    // Both flags change together in one save: the tips are no longer waiting and have been seen.
    cup->Data().hasPendingLeagueTips = false;
    cup->Data().hasShownLeagueTips = true;
    cup->Save();
  }
  DebugUtility::Log(kTag, "League Tips UI 初始化并记录已展示，task=" + TaskText(data.get()));
}

void FennowCupHelpView::DoShowAnimation(const std::string&) {
  // Without an animator the opening finishes at once; returning alone would leave the popup
  // waiting for a finish that never comes.
  if (!animator_) return OnOpenFinish();
  SetMaskVisible(PopupMaskColor().a);
  ShowTouchMask();
  Play(animator_, Tips() ? "FennowCupTips_come" : "CupHelp_come");
  Tween::DelayedCall(this, kShowSeconds, [this] {
    HideTouchMask();
    OnOpenFinish();
  });
}

void FennowCupHelpView::DoHideAnimation(const std::string&) {
  if (!animator_) return OnCloseFinish();
  ShowTouchMask();
  Play(animator_, Tips() ? "FennowCupTips_out" : "CupHelp_out");
  // The background fades to nothing over the same 0.27 seconds as the closing timer, so it is gone
  // when the close finishes.
  Tween::Value(this, PopupMaskColor().a, 0, kHideSeconds, [this](float alpha) { SetMaskVisible(alpha); });
  Tween::DelayedCall(this, kHideSeconds, [this] {
    // The touch mask is lifted after the close has been handled, so no tap gets through in
    // between. The reward's classic closing keeps the same order.
    OnCloseFinish();
    HideTouchMask();
  });
}

void FennowCupHelpView::OnCloseFinish() {
  if (!Tips()) DebugUtility::Log(kTag, "Help UI 关闭完成，准备结束任务，task=" + TaskText(m_DataBase.get()));
  // Called whichever way the page was closed, since the task chain waits for it before its next
  // step.
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
}

// ---- Reward

void FennowCupReward2::GetComponent() {
  claim_ = Find<Button>("RewardBtn");
  double_ = Find<Button>("RewardDoubleBtn");
  continue_ = Find<Button>("BtnContinue");
  if (Node* button = double_ ? &double_->GetNode() : nullptr) {
    extra_ = button->FindDeep("Extra");
    Node* text = button->FindDeep("Text");
    double_text_ = text ? Ref<Label>(text->GetComponent<Label>()) : nullptr;
  }
  ranking_ = Find<Label>("TextRanking");
  message_ = Find<Label>("TextMsg");
  head_ = Find<Image>("ImageHead");
  head_old_ = Find<Image>("ImageHead01");
  reward_root_ = Find("RewardRoot");
  reward_template_ = Find("RewardItemTemplate");
  Node* content = Find("Content").Get();
  animator_ = content ? Ref<Animator>(content->GetComponent<Animator>()) : nullptr;
  cup_ = Find("Trophy");
  // Looked up for the classic reward only; in league mode it stays null and LayOut passes over it.
  if (!League()) glow_ = Find("Effect_fennowcup_glow02");
  for (int i = 0; i < 3; ++i) effects_[i] = Find(Format("Effect_fennowcup_lihua0{0}", i + 1));
  // The position from the layout is kept before anything moves the text. LayOut starts from it
  // each time, so its offset does not add up over several openings.
  if (message_) message_at_ = message_->GetNode().AnchoredPosition();
}

Animator* FennowCupReward2::GetViewAnimator() { return animator_.Get(); }

void FennowCupReward2::RegisterUIEvent() {
  UGUIUtil::BindButton(claim_, this, [this] { OnClickContinue(); });
  UGUIUtil::BindButton(continue_, this, [this] { OnClickContinue(); });
  UGUIUtil::BindButton(double_, this, [this] { OnClickDouble(); });
  // Only the classic reward follows changes of the bonus while it is open; the league one works it
  // out in OnInit and again after the video.
  if (auto* bonus = DailyFirstAdBonusManager::InstanceOrNull(); bonus && !League())
    bonus_changed_ = bonus->ExtraPresentationChanged.Connect([this] { RefreshDailyFirstAdBonusExtra(); });
}

void FennowCupReward2::UnRegisterUIEvent() {
  UGUIUtil::UnbindButton(claim_, this);
  UGUIUtil::UnbindButton(continue_, this);
  UGUIUtil::UnbindButton(double_, this);
  // The handler captures this popup, so the connection is given up together with the buttons.
  bonus_changed_ = {};
}

void FennowCupReward2::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  data_ = std::dynamic_pointer_cast<FennowCupRewardUIData>(data);
  doubled_ = false;
  FennowCupDataManager* cup = Cup();
  // A rank of 0 or less in the data, or no data, falls back to the player's rank in the last
  // settled list.
  int place = data_ && data_->Rank > 0 ? data_->Rank : 0;
  if (place == 0 && cup) place = cup->Data().lastRankList.myData.rank;
  DebugUtility::Log(kTag, Format("Reward UI 初始化，rank={0}, rewardCount={1}, task={2}", place,
                                 data_ ? static_cast<int>(data_->Rewards.size()) : 0, TaskText(data.get())));
  UGUIUtil::SetText(ranking_, GetOrdinalRank(place));
  if (League()) {
    RefreshLeagueResult();
  } else if (const UserDataManager* user = UserDataManager::InstanceOrNull();
             user && user->IsBound() && head_) {
    SetScopedSprite(TextureManager::UserProfileAvatarAtlasPath,
                    CupHooks::AvatarSprite(user->UserHeadId(), true), head_);
  }
  RefreshRewards();
  LayOut();
  RefreshDailyFirstAdBonusExtra();
}

void FennowCupReward2::LayOut() {
  has_rewards_ = data_ && !data_->Rewards.empty();
  UGUIUtil::SetActive(claim_, has_rewards_);
  UGUIUtil::SetActive(double_, has_rewards_);
  UGUIUtil::SetActive(reward_root_, has_rewards_);
  // Shown in place of the claim buttons when there are no prizes. A league layout without a claim
  // button also gets it, so that the player can still close without watching a video.
  UGUIUtil::SetActive(continue_, !has_rewards_ || (League() && !claim_));
  Node* message = message_ ? &message_->GetNode() : nullptr;
  if (has_rewards_) {
    if (League() && message) message->SetAnchoredPosition(message_at_);
    UGUIUtil::SetTerm(double_text_, "claim_double", 2);
    return;
  }
  // Without prizes the cup comes down into the room they leave.
  if (cup_) cup_->SetLocalPosition({cup_->LocalPosition().x, 170});
  if (glow_) glow_->SetLocalPosition({glow_->LocalPosition().x, 163.3f});
  // With a kept y of -100, the text moves to 50 and follows the cup upwards.
  if (League() && message) message->SetAnchoredPosition(message_at_ + Vec2{0, TextMsgNoRewardOffsetY});
}

// Items from an earlier filling are destroyed first, so calling this again does not pile them up.
void FennowCupReward2::RefreshRewards() {
  for (Ref<Node>& item : reward_items_)
    if (item) item->Destroy();
  reward_items_.clear();
  if (!reward_root_ || !reward_template_) return;
  // The template itself is never displayed. Clones are switched on one by one after the copy.
  reward_template_->SetActive(false);
  // At most four prizes are drawn: six in the data give four items. The cap is for display only,
  // as OnVideoSuccess goes through the whole list.
  const int count = data_ ? std::min(static_cast<int>(data_->Rewards.size()), 4) : 0;
  for (int i = 0; i < count; ++i) {
    const FennowCupRewardItemData& reward = data_->Rewards[i];
    Node& item = Cloner::Clone(*reward_template_, reward_root_.Get());
    item.SetName(Format("RewardItem ({0})", i + 1));
    item.SetActive(true);
    item.SetAnchoredPosition(RewardLayout::GridPosition(i, count));
    // From three prizes on, the league page shrinks the items to 0.8; the classic page keeps them
    // at full size.
    item.SetLocalScale(League() && count >= 3 ? 0.8f : 1.0f);
    if (Node* text = item.FindDeep("TextReward"))
      UGUIUtil::SetText(text->GetComponent<Label>(), Format("x{0}", reward.Count));
    const std::string sprite = UserPropDataManager::GetPropPicname(reward.RewardId);
    // A prize without a picture name keeps the template's picture.
    if (!sprite.empty())
      SetScopedSprite(TextureManager::CommonSpritePath, sprite, item.GetComponent<Image>());
    reward_items_.push_back(&item);
  }
}

void FennowCupReward2::RefreshLeagueResult() {
  int old_league = 1, new_league = 1;
  FennowCupLeagueChangeType type = FennowCupLeagueChangeType::None;
  if (data_) {
    // Clamped because the numbers go into sprite, clip and text names, which are built here for
    // leagues 1 to 5.
    old_league = std::clamp(data_->OldLeague, 1, 5);
    new_league = std::clamp(data_->NewLeague, 1, 5);
    // Reads the unclamped value, where below 1 means that there is no old league to compare. An
    // old league of 0 and a new one of 1 thus show as staying, not as a promotion.
    type = data_->OldLeague < 1 ? FennowCupLeagueChangeType::None : data_->LeagueChangeType();
  }
  SetScopedSprite(TextureManager::FennowCupSpriteAtlasPath, CupLeagueHeader::TrophyName(new_league, true),
                  head_, true);
  // Only a demotion shows two trophies, the old league's beside the new one's.
  UGUIUtil::SetActive(head_old_, type == FennowCupLeagueChangeType::Demote);
  if (type == FennowCupLeagueChangeType::Demote)
    SetScopedSprite(TextureManager::FennowCupSpriteAtlasPath, CupLeagueHeader::TrophyName(old_league, true),
                    head_old_, true);
  // Staying is the default, and it also covers results without a change type.
  const char* term = "rank_league_result_stay";
  result_animation_ = "FennowCupReward2_normal";
  if (type == FennowCupLeagueChangeType::Demote) {
    result_animation_ = "FennowCupReward2_fail";
    term = "rank_league_result_demote";
  } else if (type == FennowCupLeagueChangeType::Promote) {
    // Each promotion has its own clip: from 2 to 3 it is "FennowCupReward2_succeed2_3".
    result_animation_ = Format("FennowCupReward2_succeed{0}_{1}", old_league, new_league);
    term = "rank_league_result_promote";
  }
  UGUIUtil::SetActive(message_, true);
  // The league's name is looked up first and then put into the sentence; it is the new league in
  // all three cases.
  UGUIUtil::SetText(message_,
                    Localization::Get(term, Localization::Get(Format("rank_league_name_{0}", new_league))));
  DebugUtility::Log(kTag, Format("Reward 段位结果：oldLeague={0}, newLeague={1}, type={2}, animation={3}",
                                 old_league, new_league, type, result_animation_));
}

void FennowCupReward2::RefreshDailyFirstAdBonusExtra() {
  // Reads whether the double button is active, so OnInit calls this after LayOut has switched the
  // buttons.
  UGUIUtil::SetActive(extra_,
                      double_ && double_->GetNode().ActiveInHierarchy() && !doubled_ && CanGrantBonus());
}

void FennowCupReward2::DoShowAnimation(const std::string&) {
  if (!animator_) return OnOpenFinish();
  SetMaskVisible(PopupMaskColor().a);
  ShowTouchMask();
  if (has_rewards_ && AudioManager::HasInstance())
    AudioManager::Instance().PlaySound(AudioConst::RANK_REWARD);
  // The league clip was chosen by RefreshLeagueResult during OnInit. The classic clip depends on
  // prizes, and DoHideAnimation picks its partner by the same flag.
  Play(animator_, League() ? result_animation_ : (has_rewards_ ? "cup_come" : "cup_come02"));
  Tween::DelayedCall(this, kShowSeconds, [this] {
    HideTouchMask();
    OnOpenFinish();
  });
}

void FennowCupReward2::DoHideAnimation(const std::string& closeAni) {
  for (Ref<Node>& effect : effects_) UGUIUtil::SetActive(effect, false);
  if (League()) {
    // The animator is stopped so that the result clip does not go on moving the nodes while the
    // base class plays its closing animation.
    if (animator_) animator_->SetEnabled(false);
    return PopupBase::DoHideAnimation(closeAni);
  }
  if (!animator_) return OnCloseFinish();
  ShowTouchMask();
  Play(animator_, has_rewards_ ? "cup_out" : "cup_out02");
  Tween::DelayedCall(this, kHideSeconds, [this] {
    OnCloseFinish();
    HideTouchMask();
  });
}

void FennowCupReward2::OnClickDouble() {
  Click("rank_rv", "rank_reward");
  DebugUtility::Log(kTag, "点击 Reward Double");
  if (!ADManager::HasInstance()) return;
  // Filled only when the daily bonus can be granted: the middle of the extra badge, or else the
  // button's position. Otherwise it is passed on empty.
  std::optional<Vec2> fly;
  if (CanGrantBonus()) {
    if (extra_) {
      fly = extra_->WorldRect().Center();
    } else if (double_) {
      fly = double_->GetNode().Position();
    }
  }
  const bool shown = ADManager::Instance().ShowRewardAd(AdUnitIdConst::FENNOW_REWARD,
                                                        Bound(this, [this] { OnVideoSuccess(); }),
                                                        Bound(this, [this] { HideTouchMask(); }), {}, fly);
  // Touches are masked only if an ad was really shown; when none is available the buttons stay
  // usable.
  if (shown) ShowTouchMask(2);
}

void FennowCupReward2::OnVideoSuccess() {
  // A repeated success callback stops here, so the prizes are added once per opening.
  if (std::exchange(doubled_, true)) return;
  ShowTouchMask();
  if (data_) {
    FennowCupDataManager* cup = Cup();
    // Adds each count once more, so a prize of 3 adds 3 and not 6. Claim and Continue add nothing
    // in this popup; they only close it.
    for (const FennowCupRewardItemData& reward : data_->Rewards) {
      // Empty prizes are neither added nor tracked.
      if (reward.Count < 1) continue;
      UserPropDataManager::Instance().AddProp(reward.RewardId, reward.Count, "rank_rv", true, false);
      if (cup) cup->TrackReward(reward.RewardId, reward.Count, data_->OldLeague);
    }
  }
  // With doubled_ set, this takes the badge away before the popup starts to close.
  RefreshDailyFirstAdBonusExtra();
  CloseSelf();
}

void FennowCupReward2::OnClickContinue() {
  DebugUtility::Log(kTag, "点击 Reward Continue");
  ShowTouchMask();
  CloseSelf();
}

void FennowCupReward2::OnCloseFinish() {
  DebugUtility::Log(kTag, "Reward UI 关闭完成，准备结束任务，task=" + TaskText(m_DataBase.get()));
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
}

}  // namespace purlwick
