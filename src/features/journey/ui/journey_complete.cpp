/*
 * Runs the win panel of a journey level, from its opening animation to the hand-over after
 * closing. Opening leads to the settlement flow: gates supplied by JourneyCompleteRows, the chest
 * bar, one popup for each earned chest, pending papers, then a task queue whose result task brings
 * up Continue. Each stage starts the next from a callback, and those callbacks check Gone()
 * because the panel may close in between. The settlement record supplies the values before and
 * after the win, while flags record where to go once the closing animation has ended.
 */
#include "features/journey/ui/journey_complete.h"

#include <algorithm>
#include <cmath>

#include "app/flow/play_game_manager.h"
#include "base/debug_utility.h"
#include "engine/animation/animator.h"
#include "engine/animation/components.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "features/journey/ui/journey_missions_paper.h"
#include "features/journey/ui/journey_ui_logic.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/module_manager.h"
#include "framework/device/vibrate_module.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "player/user_prop_data_manager.h"
#include "puzzle/page/flow/speed_up.h"
#include "puzzle/page/game_page_controller.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "JourneyComplete";
constexpr char kFlowTag[] = "Journey";
constexpr char kCommonAtlas[] = "UITexture/Common/Sprites/atlas_Common_Sprites";

// This and the two lookups below can give null, so results are tested at each use and not kept in
// members.
JourneyDataManager* Classic() { return JourneyDataManager::BoundOrNull(); }

JourneyNewDataManager* Cycles() { return JourneyNewDataManager::BoundOrNull(); }

JourneyUILogic* Logic() { return LogicManager::Find<JourneyUILogic>(); }

template <class T>
constexpr std::string_view KindName() {
  if constexpr (std::same_as<T, Button>) return "Button";
  if constexpr (std::same_as<T, Label>) return "Label";
  if constexpr (std::same_as<T, Slider>) return "Slider";
  if constexpr (std::same_as<T, SkeletonGraphic>) return "SkeletonGraphic";
  // Reached for a kind without a name above; the text only serves the log messages of Logged.
  return "Component";
}

// For parts the panel is expected to have: a missing node and a missing component are logged
// separately, and both give null. Optional parts go through plain Find instead, which logs nothing
// here. Asking for Node returns the node itself.
template <class T>
Ref<T> Logged(const UIPanelBase& panel, std::string_view path) {
  const Ref<Node> node = panel.Find(path);
  if (!node) {
    DebugUtility::LogError(kTag, Format("Missing node: {0}", path));
    return nullptr;
  }
  if constexpr (std::same_as<T, Node>) {
    return node;
  } else {
    Ref<T> component = node->GetComponent<T>();
    if (!component) DebugUtility::LogError(kTag, Format("Missing {0} at node: {1}", KindName<T>(), path));
    return component;
  }
}

// The first component of a kind on the node or below it, hidden ones included.
template <class T>
Ref<T> FirstBelow(Node* node) {
  Ref<T> found;
  if (!node) return found;
  node->Visit([&found](Node& each) {
    // The visit carries on after a match, so this test is what keeps the first one.
    if (!found) found = each.GetComponent<T>();
  });
  return found;
}

}  // namespace

// Picks the animator state for a star count: 0 stars gives the plain base name, 2 stars gives the
// base followed by "_02".
std::string JourneyComplete::StateName(std::string_view base, int stars) {
  return stars <= 0 ? std::string(base) : Format("{0}_0{1}", base, stars);
}

void JourneyComplete::GetComponent() {
  continue_button_ = Logged<Button>(*this, "DailyChallengeJiesuan/Btn_Level/Normal/Btn_Level");
  pinata_button_ = Find<Button>("DailyChallengeJiesuan/Btn_Level/Normal/Btn_PinataLevel");
  // The shared parent is what gets hidden, shown and scaled, so either button is enough to find
  // it.
  if (continue_button_) {
    continue_root_ = continue_button_->GetNode().Parent();
  } else if (pinata_button_) {
    continue_root_ = pinata_button_->GetNode().Parent();
  }
  continue_label_ = Logged<Label>(*this, "DailyChallengeJiesuan/Btn_Level/Normal/Btn_Level/LevelText");
  pinata_label_ = Find<Label>("DailyChallengeJiesuan/Btn_Level/Normal/Btn_PinataLevel/LevelText");
  // Continue is off while it grows in and while the popups queued before it run: it keeps its colours
  // then, so a Continue not yet clickable looks the same as a clickable one.
  for (const Ref<Button>& button : {continue_button_, pinata_button_})
    if (button) button->greyWhenDisabled = false;
  encourage_ = Logged<Label>(*this, "DailyChallengeJiesuan/TextMsg");
  box_button_ = Logged<Button>(*this, "BoxSliderNode/BoxBtn");
  box_slider_ = Logged<Slider>(*this, "BoxSliderNode/BoxSlider");
  box_progress_ = Logged<Label>(*this, "BoxSliderNode/BoxSlider/progress");
  box_tip_ = Find("BoxSliderNode/BoxSliderTipNode");
  box_tip_content_ = Find("BoxSliderNode/BoxSliderTipNode/BoxSliderTip");
  reward_node_ = Find("RewardNode");
  card_ = Find("Card");
  if (card_) {
    // The authored size and position are kept as the baseline. RefreshInLevelRewards computes from
    // them, so repeated refreshes do not shrink the card further.
    card_size_ = card_->SizeDelta();
    card_position_ = card_->AnchoredPosition();
  }
  character_ = Logged<SkeletonGraphic>(*this, "PeopleStar/JueSe");
  for (int star = 0; star < 3; ++star) stars_[star] = Find(Format("PeopleStar/Star0{0}", star + 1));
}

// Both Continue variants lead to the same handler; RefreshPinataContinueButton shows one of them
// at a time.
void JourneyComplete::RegisterUIEvent() {
  UGUIUtil::BindButton(continue_button_, this, [this] { OnClickContinue(); });
  UGUIUtil::BindButton(pinata_button_, this, [this] { OnClickContinue(); });
  UGUIUtil::BindButton(box_button_, this, [this] { OnClickBox(); });
}

void JourneyComplete::UnRegisterUIEvent() {
  UGUIUtil::UnbindButton(continue_button_, this);
  UGUIUtil::UnbindButton(pinata_button_, this);
  UGUIUtil::UnbindButton(box_button_, this);
}

// ---- Opening

void JourneyComplete::OnInit(UIDataPtr data) {
  UIPanelBase::OnInit(std::move(data));
  ui_data_ = Data<JourneyCompleteUIData>();
  settlement_ = ui_data_ ? ui_data_->SettlementData : nullptr;
  // The record passed in by the opener wins; the classic manager's temp data is only the fallback.
  // With neither, the panel still opens, with 0 stars and no chest.
  if (!settlement_) {
    if (const JourneyDataManager* journey = Classic()) settlement_ = journey->TempData();
  }
  // The count selects an animation state and the lit stars, so it is kept within 0 to 3.
  star_count_ = settlement_ ? std::clamp(settlement_->StarNum, 0, 3) : 0;
  const JourneyNewDataManager* cycles = Cycles();
  // True when the cycle is changing over: a result is waiting, the manager asks for a return home,
  // or no cycle is active while the experiment switch is on. Set before InitializeView, because
  // the choice and label of the Continue button depend on it, and later so does the destination.
  is_period_transition_ =
      cycles && (cycles->HasPendingPeriodResult() || cycles->ShouldReturnHomeAfterSettlement() ||
                 (!cycles->IsCycleActive() && JourneyNewDataManager::IsExperimentSwitchEnabled()));
  InitializeView();
  AnalyticsManager::Instance().ScrShow(analyze::ScrShow::ScrNameEnum::ScrNameJourneyEndScr,
                                       analyze::ScrShow::SourceEnum::SourceGameScr);
}

// Puts the panel in its state before the win: the bar shows the old progress, and Continue is
// hidden, disabled and at a tenth of its size. The later stages animate from there.
void JourneyComplete::InitializeView() {
  RefreshPinataContinueButton();
  UGUIUtil::SetActive(continue_root_, false);
  SetContinueInteractable(false);
  if (continue_root_) continue_root_->SetLocalScale(0.1f);
  SetBoxTipVisible(false);
  RefreshInLevelRewards();
  const JourneyDataManager* journey = Classic();
  const int next = std::max(1, journey ? journey->LevelId() : 1);
  for (const Ref<Label>& label : {continue_label_, pinata_label_}) {
    // During a changeover the next level may belong to another line, so the label names no number.
    if (is_period_transition_) {
      UGUIUtil::SetTerm(label, "common_continue");
    } else {
      UGUIUtil::SetTerm(label, "home_play", next);
    }
  }
  RefreshEncourageText();
  RefreshStars();
  RefreshProgress(ProgressBefore(), TargetBefore());
  RefreshRewardPreview();
}

void JourneyComplete::RefreshPinataContinueButton() {
  const JourneyDataManager* journey = Classic();
  const auto& is_pinata = JourneyCompleteRows::Current().is_pinata_level;
  // Order matters: the optional hook is tested before it is called, and the journey before its
  // level is read. ShowContinueButton runs this again, so the choice follows the level id of that
  // moment.
  use_pinata_button_ =
      !is_period_transition_ && pinata_button_ && journey && is_pinata && is_pinata(journey->LevelId());
  UGUIUtil::SetActive(pinata_button_, use_pinata_button_);
  UGUIUtil::SetActive(continue_button_, !use_pinata_button_);
}

// Fills up to three entries: coins, collect chips and cup cats. An entry without a positive count
// is hidden, and a preview hides all three.
void JourneyComplete::RefreshInLevelRewards() {
  const bool preview = ui_data_ && ui_data_->IsDebugPreview;
  const int coins = ui_data_ ? std::max(ui_data_->CoinCount, 0) : 0;
  bool any = false;
  if (reward_node_) {
    const Ref<Node> coin = UGUIUtil::FindChildObject(reward_node_, "CoinItem");
    const bool show_coin = !preview && coins > 0;
    UGUIUtil::SetActive(coin, show_coin);
    if (show_coin) {
      Ref<Label> count = UGUIUtil::FindChildText(coin, "CoinItemNum");
      // The label is looked up by name first; a layout that names it differently falls back to the
      // first label below the item. The other entries do the same.
      UGUIUtil::SetText(count ? count : FirstBelow<Label>(coin.Get()), "x" + ToText(coins));
    }
    any = show_coin;
    // The chips the level brought to the collect event.
    const Ref<Node> collect = UGUIUtil::FindChildObject(reward_node_, "CollectItem");
    std::string icon;
    int chips = 0;
    const auto& collect_item = JourneyCompleteRows::Current().collect_item;
    // collect_item writes icon and chips through its references, so it must be called before the
    // two tests to its right. In a preview it is not called at all.
    const bool show_collect =
        !preview && collect_item && collect_item(icon, chips) && chips > 0 && !icon.empty();
    UGUIUtil::SetActive(collect, show_collect);
    if (show_collect) {
      Ref<Image> image = UGUIUtil::FindChildImage(collect, "CollectItemIcon");
      TextureManager::Instance().SetScopedTargetSprite(
          std::string(TextureManager::CommonChipsBigSpritePath) + icon + ".png",
          image ? image : FirstBelow<Image>(collect.Get()), GetAssetScope());
      Ref<Label> count = UGUIUtil::FindChildText(collect, "CollectItemNum");
      UGUIUtil::SetText(count ? count : FirstBelow<Label>(collect.Get()), "x" + ToText(chips));
    }
    // The cup cats it took: the record's, else the level page's.
    FennowCupType cup = ui_data_ ? ui_data_->FennowCupType : FennowCupType::None;
    int cats = ui_data_ ? ui_data_->FennowCupCatCount : 0;
    // Type and count are replaced together, so a cup from the record is not paired with a count
    // from the page.
    if (cup == FennowCupType::None || cats <= 0) {
      if (const MvpGamePageController* page = MvpGamePageController::InstanceOrNull()) {
        cup = page->GetFennowCupChipsType();
        cats = page->GetFennowCupChipsCount();
      }
    }
    const Ref<Node> cup_item = UGUIUtil::FindChildObject(reward_node_, "FennowCupItem");
    const bool show_cup = !preview && cup != FennowCupType::None && cats > 0;
    UGUIUtil::SetActive(cup_item, show_cup);
    if (show_cup) {
      Ref<Image> image = UGUIUtil::FindChildImage(cup_item, "CollectItemIcon");
      SetScopedSprite(TextureManager::FennowCupSpriteAtlasPath, "FennowCup_ListOliIcon",
                      image ? image : FirstBelow<Image>(cup_item.Get()));
      Ref<Label> count = UGUIUtil::FindChildText(cup_item, "CollectItemNum");
      UGUIUtil::SetText(count ? count : FirstBelow<Label>(cup_item.Get()), "x" + ToText(cats));
    }
    any = show_coin || show_collect || show_cup;
  }
  UGUIUtil::SetActive(reward_node_, any);
  // An empty row would leave a blank band at the top of the card: the card closes over it instead.
  if (card_) {
    const float dropped = any ? 0 : RewardRowHeight;
    // Half of the lost height goes into the position: with a centred pivot the bottom edge stays
    // put and the top edge comes down by the full row.
    card_->SetSizeDelta({card_size_.x, card_size_.y - dropped});
    card_->SetAnchoredPosition({card_position_.x, card_position_.y - dropped / 2});
  }
}

void JourneyComplete::RefreshEncourageText() {
  const bool preview = ui_data_ && ui_data_->IsDebugPreview;
  // Without a term to show, the whole node is hidden, so no placeholder text remains.
  if (preview || !settlement_ || settlement_->EncourageKey.empty()) {
    if (encourage_) UGUIUtil::SetActive(encourage_->GetNode(), false);
    return;
  }
  if (encourage_) UGUIUtil::SetActive(encourage_->GetNode(), true);
  // The percentage is kept as written with a point; it shows as the language writes a number.
  UGUIUtil::SetTerm(encourage_, settlement_->EncourageKey,
                    Localization::Decimal(settlement_->EncouragePercent));
}

void JourneyComplete::RefreshStars() {
  for (int star = 0; star < 3; ++star) {
    if (!stars_[star]) continue;
    const Ref<Node> yellow = UGUIUtil::FindChildObject(stars_[star], "Yellow");
    // With 2 stars, indexes 0 and 1 light up and index 2 stays dark.
    UGUIUtil::SetActive(yellow, star < star_count_);
    if (yellow) yellow->SetLocalScale(1);
  }
}

// Reads the recorded value when there is a settlement, because the live manager may already hold
// the progress after the win.
int JourneyComplete::ProgressBefore() const {
  const JourneyDataManager* journey = Classic();
  return std::max(0, settlement_ ? settlement_->BoxProgressBefore
                     : journey   ? journey->GetStartNumThisRound()
                                 : 0);
}

// A preview's target comes first, then a positive recorded one, then the live one. Each path gives
// at least 1, and PlayBoxProgress relies on that when it divides by it.
int JourneyComplete::TargetBefore() const {
  if (ui_data_ && ui_data_->IsDebugPreview) return std::max(1, ui_data_->ChestTarget);
  if (settlement_ && settlement_->BoxTargetBefore > 0) return settlement_->BoxTargetBefore;
  const JourneyDataManager* journey = Classic();
  return std::max(1, journey ? journey->GetRoundStarTarget() : 1);
}

// Kept apart from TargetBefore because the chest after an opened one can need a different number
// of stars.
int JourneyComplete::TargetAfter() const {
  if (ui_data_ && ui_data_->IsDebugPreview) return std::max(1, ui_data_->ChestTarget);
  if (settlement_ && settlement_->BoxTargetAfter > 0) return settlement_->BoxTargetAfter;
  const JourneyDataManager* journey = Classic();
  return std::max(1, journey ? journey->GetRoundStarTarget() : 1);
}

int JourneyComplete::ProgressAfter() const {
  const JourneyDataManager* journey = Classic();
  int after = std::max(0, settlement_ ? settlement_->BoxProgressAfter
                          : journey   ? journey->GetStartNumThisRound()
                                      : 0);
  // Once all stars of the active cycle are collected, the bar is shown full, whatever smaller
  // progress was recorded.
  if (const JourneyNewDataManager* cycles = Cycles();
      cycles && cycles->IsCycleActive() && cycles->HasCollectedAllLevelStars())
    after = std::max(after, TargetAfter());
  return after;
}

bool JourneyComplete::EarnedChest() const { return settlement_ && !settlement_->RewardBatches.empty(); }

void JourneyComplete::RefreshProgress(int progress, int target) {
  target = std::max(target, 1);
  if (box_slider_)
    box_slider_->SetValueWithoutNotify(
        std::clamp(static_cast<float>(progress) / static_cast<float>(target), 0.f, 1.f));
  // Text and slider are limited alike: 5 of 3 shows "3/3" and a full bar, and a target of 0 is
  // treated as 1.
  UGUIUtil::SetText(box_progress_, Format("{0}/{1}", std::clamp(progress, 0, target), target));
}

void JourneyComplete::RefreshRewardPreview() {
  std::vector<JourneyRewardItem> rewards;
  if (ui_data_ && ui_data_->IsDebugPreview) {
    rewards = ui_data_->PreviewRewards;
  } else if (const JourneyDataManager* journey = Classic()) {
    rewards = journey->GetNextRewardPreview();
  }
  // The tip has three slots; rewards past the third are not shown, and slots without a reward are
  // hidden.
  for (int slot = 0; slot < 3; ++slot) {
    const Ref<Node> node =
        box_tip_content_ ? UGUIUtil::FindChildObject(box_tip_content_, Format("Item{0}", slot + 1)) : nullptr;
    if (!node) {
      if (box_tip_content_)
        DebugUtility::LogError(kTag, Format("Missing preview reward slot: Item{0}", slot + 1));
      continue;
    }
    const bool shown = slot < static_cast<int>(rewards.size());
    node->SetActive(shown);
    if (!shown) continue;
    const JourneyRewardItem& reward = rewards[slot];
    const Ref<Image> icon = FirstBelow<Image>(node.Get());
    const std::string sprite = reward.Type == JourneyRewardType::Paper
                                   ? PaperRewardIconName
                                   : UserPropDataManager::GetPropPicname(reward.PropId);
    if (icon && !sprite.empty()) {
      icon->SetEnabled(true);
      SetScopedSprite(kCommonAtlas, sprite, icon);
    }
    UGUIUtil::SetText(FirstBelow<Label>(node.Get()), "x" + ToText(reward.Count));
  }
  // With no reward to list, the chest button is off and OnClickBox would refuse the tap as well.
  UGUIUtil::SetInteractable(box_button_, !rewards.empty());
  DebugUtility::Log(
      kFlowTag, Format("Complete reward preview count={0}, ", rewards.size()),
      Format("boxButtonFound={0}, ", box_button_ ? "True" : "False"),
      Format("boxButtonInteractable={0}", box_button_ && box_button_->interactable ? "True" : "False"));
}

void JourneyComplete::OnOpen(const std::string& openAni) {
  // Flags are cleared before the base class opens the panel, so whatever that starts does not meet
  // values left from an earlier opening.
  flow_started_ = continue_clicked_ = continue_button_ready_ = is_closing_ = false;
  paper_popup_opening_ = settlement_tasks_started_ = false;
  enter_journey_after_close_ = return_home_after_close_ = false;
  pending_journey_level_id_ = 0;
  UIPanelBase::OnOpen(openAni);
  SettlementAnimSpeedUp::NotifySettlementUiOpened();
}

// Returns how long to wait for the state. 0 means nothing is playing, which lets callers go on at
// once; the fallback is handed to ClipLength for a state that does exist.
float JourneyComplete::PlayAnimatorState(const std::string& state, float fallback) {
  Animator* animator = GetNode().GetComponent<Animator>();
  if (!animator) {
    DebugUtility::LogError(kTag, "Missing root Animator, skip animation: " + state);
    return 0;
  }
  if (!animator->HasState(state)) {
    DebugUtility::LogError(kTag, "Missing Animator state, skip animation: " + state);
    return 0;
  }
  // Needed for the closing animation, since FinishOpenAnimation switches the animator off.
  animator->SetEnabled(true);
  animator->Play(state);
  animator->Advance(0);
  return animator->ClipLength(state, fallback);
}

void JourneyComplete::DoShowAnimation(const std::string&) {
  // Taps on Continue and on the chest are refused while this is set.
  is_open_animating_ = true;
  if (character_) {
    // The entrance is followed by the idle animation; a character without an entrance goes
    // straight to idle, and one with neither is left as it is.
    if (character_->HasAnimation(CharacterComeAnimation)) {
      character_->SetAnimation(CharacterComeAnimation, false);
      character_->AddAnimation(CharacterIdleAnimation, true);
    } else if (character_->HasAnimation(CharacterIdleAnimation)) {
      character_->SetAnimation(CharacterIdleAnimation, true);
    }
  }
  const float wait =
      PlayAnimatorState(StateName(ComeAnimationBase, star_count_), ComeAnimationFallbackDuration);
  if (wait <= 0) return FinishOpenAnimation();
  open_timer_ = timers.Delay(wait, [this] { FinishOpenAnimation(); });
  // If no timer could be made, the opening ends right here; otherwise the settlement would not
  // start and Continue would not appear.
  if (!open_timer_) FinishOpenAnimation();
}

void JourneyComplete::PlaySound() {
  // Paired with the call in OnDelete that turns the pause off again.
  PlayGameManager::PauseGameMusic(true);
  AudioManager::Instance().PlaySound(AudioConst::WIN_CHEER);
}

// Reached from the timer or directly from DoShowAnimation. The handle is cleared first, so
// DoHideAnimation does not try to remove a timer that has already fired.
void JourneyComplete::FinishOpenAnimation() {
  open_timer_ = nullptr;
  if (Gone()) return;
  is_open_animating_ = false;
  if (Animator* animator = GetNode().GetComponent<Animator>()) animator->SetEnabled(false);
  OnOpenFinish();
  StartSettlementFlow();
}

// ---- The settlement flow

void JourneyComplete::StartSettlementFlow() {
  // The flow grants no second run: its popups and tasks must come once per opening. A preview
  // skips the gates.
  if (flow_started_) return;
  flow_started_ = true;
  if (ui_data_ && ui_data_->IsDebugPreview) return PlayBoxProgress();
  RunBeforeSettlement(0);
}

// Bundles what the rows of JourneyCompleteRows may use: the panel's node, its asset scope and
// callbacks tied to this panel. A row calls queue_result to place the result task in the queue,
// and Continue appears when that task runs.
JourneyCompleteFacts JourneyComplete::Facts() {
  return {.panel = GetNode(),
          .scope = GetAssetScope().get(),
          .enter_latest_journey = Bound(this, [this] { CloseAndEnterLatestJourney(); }),
          .welcome_go_home = Bound(this, [this] { OnJourneyWelcomeGoHome(); }),
          .queue_result = Bound(this, [this] {
            TaskLinkManager::Instance().InsertTask(std::make_shared<TaskItemBase>(
                this, TaskNameStringConfig::TASK_SHOW_COMPLETE_RESULT,
                TaskNamePriorityConfig::TASK_SHOW_COMPLETE_RESULT, nullptr, nullptr,
                [this](const TaskItemPtr&) { ShowContinueButton(); }));
          })};
}

// The achievements' level-ups, then the collect chips and their rewards, each once the one before has ended.
void JourneyComplete::RunBeforeSettlement(size_t gate) {
  if (Gone()) return;
  const std::vector<JourneyCompleteGate>& gates = JourneyCompleteRows::Current().before_settlement;
  if (gate >= gates.size()) return PlayBoxProgress();
  // Shared by all copies of the callback, so a gate that reports its end twice still moves on only
  // once. The second run would otherwise start the rest of the flow again.
  auto once = std::make_shared<bool>(false);
  gates[gate](Facts(), Bound(this, [this, gate, once] {
                if (std::exchange(*once, true)) return;
                RunBeforeSettlement(gate + 1);
              }));
}

// Moves the bar from its current value to the result of the win. With a target of 5 and 4 stars
// afterwards, it ends at 0.8.
void JourneyComplete::PlayBoxProgress() {
  if (Gone()) return;
  const int target_before = TargetBefore();
  const int after = ProgressAfter();
  const bool chest = EarnedChest();
  // With a chest earned the bar fills completely, because the progress afterwards already counts
  // towards the next chest. That remainder is drawn once the chest popups are done.
  const float end =
      chest ? 1.f : std::clamp(static_cast<float>(after) / static_cast<float>(target_before), 0.f, 1.f);
  DebugUtility::Log(kFlowTag, Format("PlayBoxProgress before={0}, after={1}, ", ProgressBefore(), after),
                    Format("targetBefore={0}, targetAfter={1}, ", target_before, TargetAfter()),
                    Format("rewardBatchCount={0}, ", settlement_ ? settlement_->RewardBatches.size() : 0),
                    Format("endValue={0}", end));
  // The one way out of this stage, used when there is no slider, when nothing has to move and when
  // the tween ends. It sets the exact end value and the text, then goes on.
  const auto settle = [this, end, chest, target_before, after] {
    if (Gone()) return;
    if (box_slider_) box_slider_->SetValueWithoutNotify(end);
    RefreshProgress(chest ? target_before : after, target_before);
    OnProgressAnimationComplete();
  };
  if (!box_slider_) return settle();
  const float start = box_slider_->Value();
  // The tolerance scales with the values. The comparison includes equality so that 0 against 0
  // also counts as no movement.
  if (std::abs(start - end) <= 1e-6f * std::max(std::abs(start), std::abs(end))) return settle();
  const Ref<Slider> slider = box_slider_;
  tweens_.push_back(Tween::Value(this, start, end, SliderAnimationDuration,
                                 [slider](float value) {
                                   if (slider) slider->SetValueWithoutNotify(value);
                                 })
                        .SetEase(Ease::Linear)
                        .SetUnscaled()
                        .OnComplete(settle));
}

void JourneyComplete::OnProgressAnimationComplete() {
  // Chests come before papers; ShowRewardBatchPopup goes on to the papers itself after the last
  // batch.
  if (EarnedChest()) return ShowRewardBatchPopup(0);
  ShowPendingPapersOrStartTasks();
}

// Shows the batches one after another: closing the popup of one index calls this again with the
// next. Past the last batch, or when the popup panel does not exist, the bar takes its final
// values and the papers follow.
void JourneyComplete::ShowRewardBatchPopup(size_t index) {
  if (Gone()) return;
  if (!settlement_ || index >= settlement_->RewardBatches.size() ||
      !JourneyUILogic::HasPanel(UIStringConfig::JOURNEY_COMPLETE_BOX_POP)) {
    RefreshProgress(ProgressAfter(), TargetAfter());
    return ShowPendingPapersOrStartTasks();
  }
  const JourneyRewardBatch& batch = settlement_->RewardBatches[index];
  auto data = std::make_shared<JourneyCompleteBoxPopUIData>();
  data->RewardBatch = batch;
  DebugUtility::Log(kFlowTag, Format("Opening Journey chest popup. batchIndex={0}, ", index),
                    Format("batchId={0}, ", batch.BatchId), Format("itemCount={0}", batch.Items.size()));
  data->m_Action = Bound(this, [this, index] {
    DebugUtility::Log(kFlowTag, Format("Journey chest callback received. batchIndex={0}, ", index),
                      Format("completeDeleted={0}, completeClosing={1}", IsDelete(), is_closing_));
    if (Gone()) return;
    // The opened chest empties the bar, already measured against the new target; the final
    // progress appears after the last popup.
    RefreshProgress(0, TargetAfter());
    ShowRewardBatchPopup(index + 1);
  });
  UGUIManager::Instance().ShowUI<UIPanelBase>(
      UIStringConfig::JOURNEY_COMPLETE_BOX_POP, data, this, [this, data](UIPanelBase* panel) {
        DebugUtility::Log(kFlowTag, "Journey chest popup open result: ", panel ? "success" : "failed");
        if (panel) return;
        // If the popup failed to open, its callback is run here so the flow does not stall. Taking
        // it out of the data first keeps it from being run a second time from there.
        if (std::function<void()> next = std::exchange(data->m_Action, nullptr); next && !Gone()) next();
      });
}

// Goes round once for each pending paper until none is left. A preview, a missing journey or a
// missing paper panel leads straight to the tasks.
void JourneyComplete::ShowPendingPapersOrStartTasks() {
  if (Gone() || settlement_tasks_started_) return;
  const JourneyDataManager* journey = Classic();
  int paper = -1;
  if ((ui_data_ && ui_data_->IsDebugPreview) || !journey || !journey->TryGetNextPendingPaper(paper) ||
      !JourneyUILogic::HasPanel(UIStringConfig::JOURNEY_MISSIONS_PAPER))
    return StartSettlementTasks();
  ShowNextPendingPaper(paper);
}

void JourneyComplete::ShowNextPendingPaper(int paper) {
  // Set while a paper is opening, open or being waited for, so only one is handled at a time.
  if (paper_popup_opening_) return;
  const auto on_closed = Bound(this, [this, paper](bool consumed) { OnPaperClosed(paper, consumed); });
  UGUIManager& ui = UGUIManager::Instance();
  // A paper that home's queue opened is still up: this settlement waits for it to close.
  if (ui.IsUIOpen(UIStringConfig::JOURNEY_MISSIONS_PAPER)) {
    auto* open = ui.GetUIPanelItem<JourneyMissionsPaper>(UIStringConfig::JOURNEY_MISSIONS_PAPER);
    // Joining the open paper's listeners replaces opening one. If that fails, the flow goes on to
    // the tasks rather than wait for a close it would not hear of.
    if (open && open->TryAddClosedListener(on_closed)) {
      paper_popup_opening_ = true;
      return;
    }
    DebugUtility::LogError(kTag, "Failed to wait for the existing journey missions paper.");
    return StartSettlementTasks();
  }
  paper_popup_opening_ = true;
  auto data = std::make_shared<JourneyMissionsPaperUIData>();
  data->PaperIndex = paper;
  data->OnClosed = on_closed;
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameNoteDlg,
                                       analyze::DlgShow::SourceEnum::SourceJourneyEndScr);
  // The paper belongs to no panel: its load may end after this one has gone, and is then closed unheard.
  ui.ShowUI<JourneyMissionsPaper>(UIStringConfig::JOURNEY_MISSIONS_PAPER, data, Owner(),
                                  [self = Ref<JourneyComplete>(this)](JourneyMissionsPaper* popup) {
                                    if (!self || self->Gone()) {
                                      if (self) self->paper_popup_opening_ = false;
                                      if (popup) popup->CancelWithoutCallback();
                                      return;
                                    }
                                    // The flag stays set on success; OnPaperClosed clears it when
                                    // the paper closes.
                                    if (popup) return;
                                    self->paper_popup_opening_ = false;
                                    DebugUtility::LogError(kTag, "Failed to open journey missions paper.");
                                    self->StartSettlementTasks();
                                  });
}

void JourneyComplete::OnPaperClosed(int paper, bool consumed) {
  paper_popup_opening_ = false;
  if (Gone() || settlement_tasks_started_) return;
  // A consumed paper leaves the pending list open for the next one. An unconsumed one could come
  // up again without end, so the papers stop there and the tasks start.
  if (consumed) return ShowPendingPapersOrStartTasks();
  DebugUtility::LogError(kTag, Format("Failed to consume journey paper: {0}", paper));
  StartSettlementTasks();
}

// Several paths end here, among them failed popups, so the flag lets only the first through. A
// preview or a missing queue brings up Continue directly, as no result task would run.
void JourneyComplete::StartSettlementTasks() {
  if (Gone() || settlement_tasks_started_) return;
  settlement_tasks_started_ = true;
  const bool preview = ui_data_ && ui_data_->IsDebugPreview;
  DebugUtility::Log(kFlowTag, "Starting settlement tasks. debugPreview=", preview ? "True" : "False");
  if (preview) return ShowContinueButton();
  auto* queue = TaskLinkManager::InstanceOrNull();
  if (!queue) return ShowContinueButton();
  // The rating prompt, the timed activities, the result (Continue), the tracking guide, the journey's own,
  // the collect welcome, the cup and the race.
  const JourneyCompleteFacts facts = Facts();
  for (const JourneyCompleteStep& step : JourneyCompleteRows::Current().tasks) step(facts);
  // Started after all steps have run, so the queue begins with the complete set of their tasks.
  queue->StartTask();
}

// ---- Continue

void JourneyComplete::ShowContinueButton() {
  DebugUtility::Log(kFlowTag, "Settlement task reached continue button display.");
  if (!HasContinueButton() || Gone()) return;
  RefreshPinataContinueButton();
  continue_root_->SetActive(true);
  // The button becomes visible but not yet clickable; it is enabled after growing to full size and
  // once the queue has emptied.
  SetContinueInteractable(false);
  continue_root_->SetLocalScale(0.1f);
  tweens_.push_back(Tween::Scale(continue_root_, 1, ContinueButtonAnimationDuration)
                        .SetEase(Ease::OutCubic)
                        .SetUnscaled()
                        .OnComplete([this] {
                          if (Gone() || !HasContinueButton()) return;
                          continue_button_ready_ = true;
                          TryEnableContinueButton();
                        }));
  AudioManager::Instance().PlaySound(AudioConst::WIN_NEXT);
  if (auto* vibration = ModuleManager::FindModule<VibrateModule>())
    vibration->PlayVibrate(EVibrationType::LEVEL2);
}

void JourneyComplete::SetContinueInteractable(bool on) {
  UGUIUtil::SetInteractable(continue_button_, on);
  UGUIUtil::SetInteractable(pinata_button_, on);
}

// A button that does not exist counts as interactable, so a layout with only one of the two is
// judged by that one.
bool JourneyComplete::AllContinueInteractable() const {
  return (!continue_button_ || continue_button_->interactable) &&
         (!pinata_button_ || pinata_button_->interactable);
}

// Called when the grow animation ends and again on each update. While the queue still has tasks it
// changes nothing, and a later update tries again.
void JourneyComplete::TryEnableContinueButton() {
  if (!continue_button_ready_ || is_closing_ || !HasContinueButton() || AllContinueInteractable()) return;
  const bool preview = ui_data_ && ui_data_->IsDebugPreview;
  const auto* queue = TaskLinkManager::InstanceOrNull();
  if (preview || !queue || !queue->HasTask()) SetContinueInteractable(true);
}

void JourneyComplete::OnClickContinue() {
  const bool preview = ui_data_ && ui_data_->IsDebugPreview;
  const auto* queue = TaskLinkManager::InstanceOrNull();
  // The queue is checked here too, because a task may have been added after the button was
  // enabled. continue_clicked_ lets only the first tap through.
  if (continue_clicked_ || is_open_animating_ || is_closing_ || !HasContinueButton() ||
      !AllContinueInteractable() || (!preview && queue && queue->HasTask()))
    return;
  continue_clicked_ = true;
  SetContinueInteractable(false);
  AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  CloseAndEnterLatestJourney();
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameJourneyLevel,
                                        analyze::BtnClick::SourceEnum::SourceJourneyEndScr);
}

// The other way to leave: it forces the return home and skips the choice made in
// CloseAndEnterLatestJourney.
void JourneyComplete::OnJourneyWelcomeGoHome() {
  if (Gone()) return;
  return_home_after_close_ = true;
  enter_journey_after_close_ = false;
  continue_clicked_ = true;
  SetContinueInteractable(false);
  CancelBoxTipTimer();
  SetBoxTipVisible(false);
  UGUIManager::Instance().CloseUI(UIStringConfig::JOURNEY_COMPLETE);
}

void JourneyComplete::CloseAndEnterLatestJourney() {
  if (Gone()) return;
  const JourneyNewDataManager* cycles = Cycles();
  // After a changeover the player may go straight into a level only if the new cycle is enabled,
  // active, not completed and has no result waiting. Otherwise the changeover leads home, as does
  // a request of the manager. Outside a changeover, and without such a request, the next level is
  // entered.
  const bool may_enter_cycle = is_period_transition_ && cycles && cycles->IsExperimentEnabled() &&
                               cycles->IsCycleActive() && !cycles->HasPendingPeriodResult() &&
                               !cycles->IsPeriodCompleted();
  const bool home =
      (cycles && cycles->ShouldReturnHomeAfterSettlement()) || (is_period_transition_ && !may_enter_cycle);
  return_home_after_close_ = home;
  enter_journey_after_close_ = !home;
  const JourneyDataManager* journey = Classic();
  // The level is fixed now and used in OnCloseFinish, after the closing animation.
  pending_journey_level_id_ = std::max(1, journey ? journey->LevelId() : 1);
  continue_clicked_ = true;
  SetContinueInteractable(false);
  CancelBoxTipTimer();
  SetBoxTipVisible(false);
  // Comes last because closing ends in OnCloseFinish, which reads the flags set above.
  UGUIManager::Instance().CloseUI(UIStringConfig::JOURNEY_COMPLETE);
}

// ---- The chest tip

void JourneyComplete::OnClickBox() {
  // The first tap shows the tip for BoxTipDuration and a second tap hides it early. The old timer
  // is cancelled first, so it cannot cut a newly shown tip short.
  if (is_open_animating_ || is_closing_ || !box_button_ || !box_button_->interactable) return;
  CancelBoxTipTimer();
  if (is_box_tip_showing_) return SetBoxTipVisible(false);
  SetBoxTipVisible(true);
  box_tip_timer_ = timers.Delay(BoxTipDuration, [this] {
    // The timer has fired, so its handle is dropped and CancelBoxTipTimer will not remove it
    // again.
    box_tip_timer_ = nullptr;
    if (!Gone()) SetBoxTipVisible(false);
  });
}

void JourneyComplete::SetBoxTipVisible(bool visible) {
  is_box_tip_showing_ = visible;
  UGUIUtil::SetActive(box_tip_, visible);
}

void JourneyComplete::CancelBoxTipTimer() {
  if (box_tip_timer_) timers.Remove(box_tip_timer_);
  box_tip_timer_ = nullptr;
}

// ---- Closing

void JourneyComplete::DoHideAnimation(const std::string&) {
  // Stops whatever is still running before the exit starts: an unfinished opening must not begin
  // the settlement, and a Continue still growing must not work against the shrinking below.
  // is_closing_ also keeps OnUpdate from enabling the button again.
  is_open_animating_ = false;
  is_closing_ = true;
  if (open_timer_) timers.Remove(open_timer_);
  open_timer_ = nullptr;
  CancelBoxTipTimer();
  SetBoxTipVisible(false);
  for (const Tween& tween : std::exchange(tweens_, {})) tween.Kill();
  SetContinueInteractable(false);
  const float out = PlayAnimatorState(StateName(OutAnimationBase, star_count_), OutAnimationFallbackDuration);
  if (continue_root_ && continue_root_->ActiveInHierarchy())
    tweens_.push_back(Tween::Scale(continue_root_, 0.1f, ContinueButtonAnimationDuration)
                          .SetEase(Ease::InCubic)
                          .SetUnscaled());
  float leaving = 0;
  const JourneyCompleteFacts facts = Facts();
  // Each row reports how long its own exit takes, and the panel waits for the longest. Even with
  // no exit animation, the wait lasts at least as long as the Continue button's shrinking.
  for (const JourneyCompleteLeaving& row : JourneyCompleteRows::Current().leaving)
    leaving = std::max(leaving, row(facts));
  const float wait = std::max({out, ContinueButtonAnimationDuration, leaving});
  close_timer_ = timers.Delay(wait, [this] { OnCloseFinish(); });
  // Without a timer the close is finished at once, so the player is still handed on.
  if (!close_timer_) OnCloseFinish();
}

void JourneyComplete::OnCloseFinish() {
  close_timer_ = nullptr;
  // The destination is copied into locals and cleared before the base class finishes the close;
  // after that call no member of the panel is read.
  const bool enter = std::exchange(enter_journey_after_close_, false);
  const bool home = std::exchange(return_home_after_close_, false);
  const int level = std::exchange(pending_journey_level_id_, 0);
  const bool preview = ui_data_ && ui_data_->IsDebugPreview;
  UIPanelBase::OnCloseFinish();
  JourneyUILogic* logic = Logic();
  if (preview || !logic) return;
  if (enter) {
    logic->OnCompleteClosedToJourneyLevel(level);
  } else if (home) {
    logic->OnCompleteClosedToHome();
  } else {
    // Neither flag is set when the panel was closed by something other than Continue or the
    // welcome.
    logic->OnCompleteClosed();
  }
}

// Undoes what the panel started, however it came to be removed: the speed-up ends, remaining
// tweens are killed before they can touch the deleted panel, and the game music is released.
void JourneyComplete::OnDelete() {
  SettlementAnimSpeedUp::End();
  for (const Tween& tween : std::exchange(tweens_, {})) tween.Kill();
  PlayGameManager::PauseGameMusic(false);
  UIPanelBase::OnDelete();
}

void JourneyComplete::OnUpdate() {
  UIPanelBase::OnUpdate();
  SettlementAnimSpeedUp::Tick();
  // Polling here is how the panel notices that the task queue has emptied.
  TryEnableContinueButton();
}

}  // namespace purlwick
