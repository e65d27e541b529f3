/*
 * Draws the win streak from the data manager and runs the popup chain for a broken one. A node of
 * the track takes a snapshot of its day in Refresh, and the later arrival steps read that
 * snapshot, so Refresh has to come first. After a win the panel rewinds today's node and plays a
 * timed sequence over it; opened otherwise it uses the base popup's opening. The queued task of
 * the broken streak is handed from the tip to the offer, and after a watched ad to the panel,
 * whose close finishes it.
 */
#include "features/activities/ui/daily_streak_view.h"

#include "base/debug_utility.h"
#include "config/tables.h"
#include "engine/animation/animator.h"
#include "engine/animation/components.h"
#include "engine/scene/template.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "features/activities/ui/activity_views.h"
#include "framework/audio/audio_manager.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/message_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/ugui_util.h"
#include "home/rewards/rewards_logic.h"
#include "platform/ads/ad_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/message_ids.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/task_names.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "DailyStreakUIView";
constexpr char kCommonAtlas[] = "UITexture/Common/Sprites/atlas_Common_Sprites.spriteatlas";

using Dlg = analyze::DlgShow;
using Click = analyze::BtnClick;

// Both lookups can return null. StreakCount turns a missing manager into a streak of 0, which
// DoShowAnimation then treats as nothing to celebrate.
DailyStreakDataManager* Streak() { return DailyStreakDataManager::InstanceOrNull(); }
DailyStreakUILogic* Logic() { return LogicManager::Find<DailyStreakUILogic>(); }
int StreakCount() { return Streak() ? Streak()->CurStreak() : 0; }

void PlayStreakSound(AudioConst::Id sound) { AudioManager::Instance().PlaySound(sound); }

}  // namespace

// ---- A day of the track

ProgressNodeItem::ProgressNodeItem(Node& node, DailyStreakUIView& view, int index)
    : obj_(node), view_(view), index_(index) {
  animator_ = node.GetComponent<Animator>();
  // The animator stays off until PlayArrival, so that it does not drive the children whose active
  // states Refresh sets.
  if (animator_) animator_->SetEnabled(false);
  week_ = UGUIUtil::FindChildText(obj_, "WeekTmp");
  fire_ = UGUIUtil::FindChildTransform(obj_, "Fire");
  fire_img_ = UGUIUtil::FindChildTransform(fire_, "FireImg");
  fire_img_grey_ = UGUIUtil::FindChildTransform(fire_, "FireImgGrey");
  chest_ = UGUIUtil::FindChildTransform(obj_, "Chest");
  fly_node_ = UGUIUtil::FindChildTransform(chest_, "FlyNode");
  chest_grey_btn_ = UGUIUtil::FindChildButton(chest_, "ChestGreyBtn");
  chest_close_ = UGUIUtil::FindChildTransform(chest_, "ChestCloseImg");
  chest_open_ = UGUIUtil::FindChildTransform(chest_, "ChestOpenImg");
  // The handler captures this item's address, as do the tween callbacks in PlayArrival, so an item
  // has to stay where it was built for as long as they can run.
  UGUIUtil::BindButton(chest_grey_btn_, &node, [this] { view_.ShowChestBubble(index_); });
}

// Stores the day in day_ and draws its resting state. Without a manager it returns early and both
// the old snapshot and the old picture stay.
void ProgressNodeItem::Refresh() {
  DailyStreakDataManager* streak = Streak();
  if (!streak) return;
  day_ = DailyStreakPanel::Node(*streak, index_);
  UGUIUtil::SetTerm(week_, day_.weekdayKey);
  UGUIUtil::SetActive(fire_, !day_.isChest);
  UGUIUtil::SetActive(chest_, day_.isChest);
  UGUIUtil::SetActive(fire_img_, day_.isLit);
  UGUIUtil::SetActive(fire_img_grey_, !day_.isLit);
  // At rest a chest is either open (lit) or shown by its grey button (not lit). The closed picture
  // belongs to the arrival, where PrepareArrival turns it on.
  UGUIUtil::SetActive(chest_close_, false);
  UGUIUtil::SetActive(chest_open_, day_.isLit);
  if (chest_grey_btn_) chest_grey_btn_->GetNode().SetActive(!day_.isLit);
}

// Undoes for today's node what Refresh has just drawn: the day already counts as lit in day_, so
// without this step the flame or open chest would be visible before its arrival plays.
void ProgressNodeItem::PrepareArrival() {
  UGUIUtil::SetActive(fire_, !day_.isChest);
  UGUIUtil::SetActive(chest_, day_.isChest);
  UGUIUtil::SetActive(fire_img_, false);
  UGUIUtil::SetActive(fire_img_grey_, !day_.isChest);
  UGUIUtil::SetActive(chest_close_, day_.isChest);
  UGUIUtil::SetActive(chest_open_, false);
  // The grey button is hidden too, so a chest that is about to open cannot be tapped for its
  // bubble.
  if (chest_grey_btn_) chest_grey_btn_->GetNode().SetActive(false);
}

void ProgressNodeItem::PlayArrival() {
  // The constructor switched the animator off, so it has to be enabled before either clip is
  // played.
  if (animator_) animator_->SetEnabled(true);
  if (!day_.isChest) {
    UGUIUtil::SetActive(fire_img_grey_, false);
    UGUIUtil::SetActive(fire_img_, true);
    PlayStreakSound(AudioConst::WIN_STREAK_FLAME_BOARD);
    AnimationUtil::PlayAnimator(animator_, "fire_come", 0);
    return;
  }
  AnimationUtil::PlayAnimator(animator_, "box_come", 0);
  // The chest's items were granted silently at the win; they fly off one by one and land in the counters.
  Tween sequence = Tween::Sequence(obj_).AppendInterval(0.4f);
  // Each award adds its own 0.4 s to the first 0.4 s: with three awards they leave 0.8, 1.2 and
  // 1.6 s after "box_come" starts. A row without awards leaves a sequence that launches nothing.
  for (const auto& [item, count] : DailyStreakUIView::Awards(day_.rowId)) {
    sequence = sequence.AppendInterval(0.4f).AppendCallback([this, item, count] {
      RewardFloatAnimationConfig config;
      config.KillTarget = obj_.Get();
      config.SourceRectTransform = fly_node_;
      config.FloatDistance = 200;
      config.Duration = 1.0f;
      config.StartScale = config.EndScale = 0.9f;
      config.AssetScope = view_.GetAssetScope();
      config.UseFade = true;
      // The landing callback captures the item id alone, so it touches neither this node nor the
      // panel, and it sends its message only while a message bus exists.
      RewardsUILogic::FlyReward(item, count, config, [item] {
        if (auto* bus = MessageManager::InstanceOrNull())
          bus->SendMessage(MessageIdConfig::ON_PROP_CHANGE, item);
      });
    });
  }
}

// ---- The streak panel

std::vector<std::pair<int, int>> DailyStreakUIView::Awards(int row_id) {
  // Missing tables or an unknown row give an empty list, and counts of zero are dropped. A row
  // with Coin 50, Magnet 0, Claw 1 and Shrinker 0 gives two pairs: the coin with 50, then the claw
  // with 1.
  std::vector<std::pair<int, int>> awards;
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  const cfg::Activity::DailyStreak* row = tables ? tables->TbDailyStreak.GetOrDefault(row_id) : nullptr;
  if (!row) return awards;
  for (const auto& [item, count] : {std::pair{ResourceIdConfig::Coin, row->Coin},
                                    std::pair{ResourceIdConfig::PurlwickMagnet, row->Magnet},
                                    std::pair{ResourceIdConfig::PurlwickClaw, row->Claw},
                                    std::pair{ResourceIdConfig::PurlwickShrinker, row->Shrinker}})
    if (count > 0) awards.emplace_back(item, count);
  return awards;
}

std::string DailyStreakUIView::TitleKey() const {
  return Streak() ? DailyStreakPanel::TitleKey(*Streak(), open_src_) : "daily_streak_tips_1";
}

void DailyStreakUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  close_to_main_game_ = false;
  const auto* streak_data = Data<DailyStreakUIData>();
  // Opened without data, the panel behaves as after a win: no close button, and the arrival plays
  // if the streak is at least 1.
  open_src_ = streak_data ? streak_data->OpenSrc : DailyStreakOpenSrc::Game;

  animator_ = Find<Animator>("Content");
  flame_ = Find<SkeletonGraphic>("Flame");
  title_ = Find<Label>("TittleTmp");
  number_ = Find<Label>("TextNumber");
  number_anim_ = Find<Label>("TextNumberAnim");
  progress_content_ = Find("ProgressContent");
  progress_template_ = Find("ProgressNode");
  keep_going_btn_ = Find<Button>("KeepGoingBtn");
  keep_going_ = Find("KeepGoingBtn");
  keep_going_text_ = Find<Label>("KeepGoingBtnTmp");
  chest_bubble_ = Find("ChestBubble");
  bubble_node_ = Find("BubbleNode");
  bubble_arrow_ = Find("BubbleBgArrow");
  bubble_bg_ = Find("BubbleBg");
  bubble_btn_ = Find<Button>("ChestBubbleBtn");
  close_btn_ = Find<Button>("BtnClose");
  // The award found in the template is entry 0, from which ShowChestBubble clones further ones. If
  // it is not found, the bubble does not open at all.
  if (const Ref<Node> award = Find("BubbleAward")) bubble_awards_.push_back(award);
  UGUIUtil::SetActive(chest_bubble_, false);

  UGUIUtil::BindButton(keep_going_btn_, this, [this] { OnKeepGoing(); });
  UGUIUtil::BindButton(close_btn_, this, [] {
    if (DailyStreakUILogic* logic = Logic()) logic->CloseUI();
  });
  UGUIUtil::BindButton(bubble_btn_, this, [this] { HideChestBubble(); });
  // Runs after the lookups and after open_src_ is set, because the title, the button wording and
  // the close button depend on them.
  Refresh();
  AnalyticsManager::Instance().DlgShow(Dlg::DlgNameEnum::DlgNameDailyStreakDlg,
                                       open_src_ == DailyStreakOpenSrc::Game
                                           ? Dlg::SourceEnum::SourceGameEndScr
                                           : Dlg::SourceEnum::SourceHomepageScr);
}

void DailyStreakUIView::Refresh() {
  DailyStreakDataManager* streak = Streak();
  const int count = StreakCount();
  UGUIUtil::SetTerm(title_, TitleKey());
  UGUIUtil::SetText(number_, std::to_string(count));
  const bool won_today = streak && streak->IsInSameDay();
  // With a manager present this is the reverse of the test in OnKeepGoing: where the label offers
  // to play a level, the press leads to the main game. Change the two together.
  if (won_today || open_src_ == DailyStreakOpenSrc::Game) {
    UGUIUtil::SetTerm(keep_going_text_, "daily_streak_going");
  } else {
    UGUIUtil::SetTerm(keep_going_text_, "home_play", UserLevelDataModelManager::CurrentLevelOrFirst());
  }
  // The seven nodes are cloned on the first call; a later Refresh finds nodes_ filled and just
  // redraws them.
  if (nodes_.empty() && progress_content_ && progress_template_) {
    // The nodes' buttons hold their items: the list never grows past this.
    nodes_.reserve(7);
    for (int i = 0; i < 7; ++i) {
      Node& node = Instantiate(*progress_template_, progress_content_.Get());
      node.SetName(Format("ProgressNode{0}", i + 1));
      node.SetActive(true);
      nodes_.emplace_back(node, *this, i);
    }
  }
  for (ProgressNodeItem& node : nodes_) node.Refresh();
  UGUIUtil::SetActive(close_btn_, open_src_ != DailyStreakOpenSrc::Game);
}

// Plays the win timeline under a touch mask: the number changes at 1.9 s, today's node arrives at
// 2.8 s, and at 3.5 s the button grows in and FinishOpening lifts the mask. A chest's items leave
// from 3.6 s on, so they may still be flying when the panel can already be used.
void DailyStreakUIView::DoShowAnimation(const std::string& openAni) {
  // After a win the day just counted arrives. Shown without one (no data, a streak of 0), there is nothing
  // to arrive and no "today" on the track: the panel opens as from home.
  const int count = StreakCount();
  if (open_src_ != DailyStreakOpenSrc::Game || count < 1) return PopupBase::DoShowAnimation(openAni);
  ShowTouchMask();
  sequence_.Kill();
  AnimationUtil::PlayAnimator(animator_, "come", 0);
  if (flame_) {
    flame_->SetAnimation("come");
    flame_->AddAnimation("idle", true);
  }
  // Two labels share the change: number_ goes back to the count before this win and number_anim_
  // carries the new one. A first win shows 0 giving way to 1.
  UGUIUtil::SetText(number_, std::to_string(count - 1));
  UGUIUtil::SetText(number_anim_, std::to_string(count));
  // Shrunk to nothing here and scaled back by the last step of the sequence.
  if (keep_going_) keep_going_->SetLocalScale(0);
  // Maps the streak onto the block of seven: 1 gives 0, 7 gives 6, 8 starts again at 0 and 10
  // gives 2. The check above guarantees a count of at least 1, so the remainder is not negative.
  const int today = (count - 1) % 7;
  // This raw pointer into nodes_ is used 2.8 s later by the sequence. It holds because the vector
  // does not grow after its reserve, and OnDelete kills the sequence before clearing the nodes.
  ProgressNodeItem* node = today >= 0 && today < std::ssize(nodes_) ? &nodes_[today] : nullptr;
  if (!node) DebugUtility::LogError(kTag, "index is out of range");
  if (node) node->PrepareArrival();

  // The callback gets Refs to the label nodes and tests them again, since it runs 1.9 s after they
  // are taken.
  const Ref<Node> old_number = number_ ? Ref<Node>(number_->GetNode()) : nullptr;
  const Ref<Node> new_number = number_anim_ ? Ref<Node>(number_anim_->GetNode()) : nullptr;
  sequence_ = Tween::Sequence(this)
                  .AppendInterval(1.9f)
                  .AppendCallback([old_number, new_number] {
                    PlayStreakSound(AudioConst::WIN_STREAK_TEXT);
                    PlayStreakSound(AudioConst::WIN_STREAK_FLAME);
                    if (old_number) {
                      // The old number drops and fades while the new one slides to local y 0;
                      // OutBack carries it slightly past before it settles.
                      Tween::MoveLocalY(old_number, -313, 0.15f).SetEase(Ease::Linear);
                      Tween::Fade(old_number->GetComponent<Label>(), 0, 0.15f);
                    }
                    if (new_number) Tween::MoveLocalY(new_number, 0, 0.25f).SetEase(Ease::OutBack);
                  })
                  .AppendInterval(0.9f)
                  .AppendCallback([node] {
                    if (node) node->PlayArrival();
                  })
                  .AppendInterval(0.7f)
                  .AppendCallback([this] {
                    if (keep_going_) Tween::Scale(keep_going_, 1, 0.35f).SetEase(Ease::OutBack);
                    FinishOpening();
                  });
}

// Ends the opening begun in DoShowAnimation: the mask raised there is lowered before the popup is
// reported open.
void DailyStreakUIView::FinishOpening() {
  HideTouchMask();
  OnOpenFinish();
}

void DailyStreakUIView::DoHideAnimation(const std::string&) {
  ShowTouchMask();
  // Killing the sequence keeps a pending arrival or FinishOpening from firing while the panel is
  // on its way out.
  sequence_.Kill();
  if (flame_ && flame_->HasAnimation("out")) flame_->SetAnimation("out");
  AnimationUtil::PlayAnimator(animator_, "out", 0);
  // The close is timed by a fixed 0.15 s and not by the end of the "out" clips, so a longer clip
  // is cut off there.
  timers.Delay(0.15f, [this] {
    HideTouchMask();
    OnCloseFinish();
  });
}

void DailyStreakUIView::OnKeepGoing() {
  DailyStreakDataManager* streak = Streak();
  if (streak && !streak->IsInSameDay() && open_src_ != DailyStreakOpenSrc::Game) {
    // Just notes the wish to play. OnClose reads the flag and sends the message once the panel is
    // closed.
    close_to_main_game_ = true;
    AnalyticsManager::Instance().BtnClick(Click::BtnNameEnum::BtnNameLevelBtn,
                                          Click::SourceEnum::SourceDailyStreakDlg);
  }
  if (DailyStreakUILogic* logic = Logic()) logic->CloseUI();
}

// Places the bubble under the tapped chest, fills it, then corrects its position. The order
// matters: the awards decide the width, and the width decides how far it must move to stay on
// screen.
void DailyStreakUIView::ShowChestBubble(int index) {
  if (index < 0 || index >= std::ssize(nodes_)) {
    return DebugUtility::LogError(kTag, Format("chest index is out of range: {0}", index));
  }
  if (!chest_bubble_ || !bubble_node_ || !bubble_bg_ || bubble_awards_.empty()) return;
  chest_bubble_->SetActive(true);
  Node& target = nodes_[index].Obj();
  // The chest and the bubble have different parents, so the position goes through world space.
  // Just x is taken over; the bubble keeps the height it has in the template.
  const Vec2 at = bubble_node_->Parent()->InverseTransformPoint(target.Position());
  bubble_node_->SetLocalPosition({at.x, bubble_node_->LocalPosition().y});
  const std::vector<std::pair<int, int>> awards = Awards(DailyStreakPanel::Node(*Streak(), index).rowId);
  // The award entries are a pool that grows to the longest list shown so far. After a chest with
  // three awards, one with a single award reuses entry 0 and hides entries 1 and 2.
  while (bubble_awards_.size() < awards.size())
    bubble_awards_.push_back(&Instantiate(*bubble_awards_[0], bubble_bg_.Get()));
  for (size_t n = 0; n < bubble_awards_.size(); ++n) {
    const Ref<Node> award = bubble_awards_[n];
    award->SetActive(n < awards.size());
    if (n >= awards.size()) continue;
    const std::string sprite = UserPropDataManager::GetPropPicname(awards[n].first);
    if (!sprite.empty())
      SetScopedSprite(kCommonAtlas, sprite, UGUIUtil::FindChild<Image>(award, "Image"), true);
    UGUIUtil::SetText(UGUIUtil::FindChildText(award, "BubbleAwardTmp"), Format("x{0}", awards[n].second));
  }
  if (bubble_arrow_) {
    // Measured after the bubble has moved, and in the arrow's own parent, so that the arrow ends
    // up over the chest.
    const Vec2 arrow = bubble_arrow_->Parent()->InverseTransformPoint(target.Position());
    bubble_arrow_->SetLocalPosition({arrow.x, bubble_arrow_->LocalPosition().y});
  }
  // The layout is rebuilt now because the width read below has to reflect the awards just switched
  // on or off.
  UiLayout::Rebuild(*bubble_bg_);
  // Held on screen: a bubble past an edge moves back in, its arrow staying over the chest.
  const float half = bubble_node_->SizeDelta().x / 2;
  const float limit = ContentRoot().SizeDelta().x / 2;
  // Both edges are measured from a centre at x 0. With limit 540, half 200 and x 450 the right
  // edge is at 650, so shift is -110: the bubble moves to 340 and the arrow is moved 110 the other
  // way. If the bubble passes both edges, the right one decides.
  const float x = bubble_node_->LocalPosition().x;
  float shift = 0;
  if (x - half < -limit) shift = -limit - (x - half);
  if (x + half > limit) shift = limit - (x + half);
  if (std::abs(shift) > 0.01f) {
    bubble_node_->SetLocalPosition({x + shift, bubble_node_->LocalPosition().y});
    if (bubble_arrow_) bubble_arrow_->SetLocalPosition(bubble_arrow_->LocalPosition() - Vec2{shift, 0});
  }
}

void DailyStreakUIView::HideChestBubble() { UGUIUtil::SetActive(chest_bubble_, false); }

// Picks at most one follow-up and copies it into a local before the base close, so running it
// afterwards reads nothing from the view. Opened from home and closed without playing, the panel
// has no follow-up.
void DailyStreakUIView::OnClose(const std::string& closeAni) {
  sequence_.Kill();
  // What follows the panel runs once it is closed, since it may change the screen under it.
  std::function<void()> then;
  const auto* streak_data = Data<DailyStreakUIData>();
  if (close_to_main_game_) {
    then = [] { MessageManager::Instance().SendMessage(MessageIdConfig::ON_HOME_TO_MAIN_GAME); };
  } else if (open_src_ == DailyStreakOpenSrc::Game) {
    if (streak_data) then = streak_data->OnClose;
  } else if (open_src_ == DailyStreakOpenSrc::Protect) {
    if (streak_data && streak_data->m_TaskItem)
      then = [task = streak_data->m_TaskItem] { task->SetAsFinish(); };
  }
  PopupBase::OnClose(closeAni);
  if (then) then();
}

void DailyStreakUIView::OnDelete() {
  // Makes a repeated delete harmless to the steps below.
  if (IsDelete()) return;
  sequence_.Kill();
  nodes_.clear();
  PopupBase::OnDelete();
}

// ---- The broken streak: the tip, then the offer

void DailyStreakDisconnectTip::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  // Taken from the tip's own field and not from m_TaskItem, so that OnClose can hand it on to the
  // offer.
  if (const auto* tip = Data<DailyStreakDisconnectTipData>()) task_ = tip->m_TaskItemBase;
  const int count = StreakCount();
  UGUIUtil::SetText(Find<Label>("TextDayNum"), std::to_string(count));
  UGUIUtil::SetTerm(Find<Label>("TextMsg"), "daily_streak_lost", count);
  UGUIUtil::SetTerm(Find<Label>("TextDay"), "daily_streak_Day");
  AnalyticsManager::Instance().DlgShow(Dlg::DlgNameEnum::DlgNameDailyStreakLostDlg,
                                       Dlg::SourceEnum::SourceHomepageScr);
  BindButton("ButtonContinue", [this] {
    ShowTouchMask();
    CloseSelf();
  });
}

// Opens the offer whichever way the tip is closed, passing the task on in the new popup's base
// data. The exchange empties task_, so a second call opens no second offer; a tip without a task
// is followed by none.
void DailyStreakDisconnectTip::OnClose(const std::string& closeAni) {
  HideTouchMask();
  if (TaskItemPtr task = std::exchange(task_, nullptr)) {
    auto data = std::make_shared<UIDataBase>();
    data->m_TaskItem = std::move(task);
    UGUIManager::Instance().ShowUI(UIStringConfig::DAILY_STREAK_TIP2, std::move(data));
  }
  PopupBase::OnClose(closeAni);
}

void DailyStreakDisconnectTip2::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  video_success_ = false;
  ShowAdShow(AdPlacement);
  const int count = StreakCount();
  UGUIUtil::SetText(Find<Label>("TextDayNum"), std::to_string(count));
  UGUIUtil::SetTerm(Find<Label>("TextDay"), "daily_streak_Day");
  UGUIUtil::SetTerm(Find<Label>("TextMsg"), "daily_streak_recover_tips", count);
  confirm_btn_ = Find<Button>("BtnConfirm");
  extra_ = UGUIUtil::FindChildTransform(confirm_btn_, "Extra");
  RefreshDailyFirstAdBonusExtra();
  AnalyticsManager::Instance().DlgShow(Dlg::DlgNameEnum::DlgNameDailyStreakRvDlg,
                                       Dlg::SourceEnum::SourceHomepageScr);
  BindButton("BtnClose", [this] {
    // Declining gives the streak up for good: it is reset before the popup closes, and OnClose
    // then finishes the task.
    if (DailyStreakDataManager* streak = Streak()) streak->ResetStreak();
    CloseSelf();
  });
  UGUIUtil::BindButton(confirm_btn_, this, [this] { OnConfirm(); });
}

void DailyStreakDisconnectTip2::RefreshDailyFirstAdBonusExtra() {
  // The badge needs a visible confirm button as well as a bonus that can still be granted. It is
  // evaluated again after a watched ad.
  UGUIUtil::SetActive(extra_, confirm_btn_ && confirm_btn_->GetNode().ActiveInHierarchy() &&
                                  activity_views::CanGrantDailyFirstAdBonus());
}

void DailyStreakDisconnectTip2::OnConfirm() {
  AnalyticsManager::Instance().BtnClick(Click::BtnNameEnum::BtnNameDailyStreakRv,
                                        Click::SourceEnum::SourceDailyStreakRvDlg);
  // The start point is taken before the ad is requested, from the badge or, when there is none,
  // from the button. It stays empty if no bonus can be granted.
  std::optional<Vec2> fly_start;
  if (activity_views::CanGrantDailyFirstAdBonus())
    fly_start = UGUIUtil::GetTransformPosition(extra_ ? extra_ : Ref<Node>(confirm_btn_->GetNode()));
  const Ref<DailyStreakDisconnectTip2> self(this);
  const bool shown = ADManager::Instance().ShowRewardAd(
      AdPlacement,
      [self] {
        // A watched ad keeps the streak even when the offer has gone meanwhile.
        if (DailyStreakDataManager* streak = Streak()) streak->ProtectStreak();
        if (!self) return;
        // Set before CloseSelf, because OnClose uses it to choose between the streak panel and
        // ending the task.
        self->video_success_ = true;
        self->RefreshDailyFirstAdBonusExtra();
        self->ShowTouchMask();
        self->CloseSelf();
      },
      {}, {}, fly_start);
  // The mask goes up only if the ad was really shown, so a refused request leaves the buttons
  // usable.
  if (shown) ShowTouchMask(2);
}

// After a watched ad the task moves on to the streak panel, opened with the Protect source, and
// that panel finishes it on closing. Otherwise it is finished here, which lets the popup queue
// continue.
void DailyStreakDisconnectTip2::OnClose(const std::string& closeAni) {
  HideTouchMask();
  if (UIDataBase* data = m_DataBase.get()) {
    if (video_success_) {
      TaskItemPtr task = std::exchange(data->m_TaskItem, nullptr);
      if (DailyStreakUILogic* logic = Logic())
        logic->OpenUI(DailyStreakOpenSrc::Protect, nullptr, std::move(task));
    } else if (data->m_TaskItem) {
      // The exchange empties the data's field first, so the base close below does not meet a task
      // that is already finished.
      std::exchange(data->m_TaskItem, nullptr)->SetAsFinish();
    }
  }
  PopupBase::OnClose(closeAni);
}

// Queues the chain as one task. The lambdas keep the raw logic pointer, so the logic has to
// outlive the queued task.
void TryOpenDisconnectTip() {
  DailyStreakUILogic* logic = Logic();
  TaskLinkManager* queue = TaskLinkManager::InstanceOrNull();
  if (!logic || !queue) return;
  queue->InsertTask(std::make_shared<TaskItemBase>(
      logic, TaskNameStringConfig::TASK_DAILY_STREAK_DISCONNECT_TIP2,
      TaskNamePriorityConfig::TASK_DAILY_STREAK_DISCONNECT_TIP2,
      [logic] {
        return logic->CanGuideDisconnectTip() &&
               !UGUIManager::Instance().IsUIOpen(UIStringConfig::DAILY_STREAK_TIP);
      },
      [logic](const TaskItemPtr& task) {
        // Asked again because the answer may have changed since the queue's own check. A task that
        // opens nothing must finish itself; otherwise it stays open until the last popup of the
        // chain ends it.
        if (!logic->CanGuideDisconnectTip()) return task->SetAsFinish();
        DailyStreakDataManager& streak = *Streak();
        streak.SetHasProtectPopup(true);
        streak.TrackStatus("protect_appear");
        auto data = std::make_shared<DailyStreakDisconnectTipData>();
        data->m_TaskItemBase = task;
        UGUIManager::Instance().ShowUI(UIStringConfig::DAILY_STREAK_TIP, std::move(data));
      }));
}

}  // namespace purlwick
