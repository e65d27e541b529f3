/*
 * Shows the race in two places outside its own screen: a button on the home screen and a strip of
 * racers over the win screen. The entrance does nothing until OnHomeInit has found its node; each
 * refresh then advances the race, decides visibility and hands a round that ended to
 * FennowFlightUILogic. The strip is fetched through Of, filled by Show and sent off by
 * PlayHideAnimation, and the last two answer how many seconds to wait. Its slots stay sorted from
 * right to left, and that order turns racers and former ranks into positions.
 */
#include "features/events/race/ui/race_home.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/events/race/model/race_hooks.h"
#include "features/events/race/model/race_ui_logic.h"
#include "framework/audio/audio_const.h"
#include "framework/audio/audio_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/ui/ui_panel_base.h"
#include "framework/utility/reward_layout.h"
#include "framework/utility/ugui_util.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ab/game_ab_data.h"
#include "platform/analytics/analytics_manager.h"
#include "player/panel_names.h"
#include "player/player_row.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "FennowFlightEntrance";
constexpr Color kSelfProgressColor{240 / 255.0f, 192 / 255.0f, 61 / 255.0f, 1};

FennowFlightDataManager* Race() { return FennowFlightDataManager::BoundOrNull(); }
FennowFlightUILogic* Logic() { return LogicManager::Find<FennowFlightUILogic>(); }

}  // namespace

// ---- The entrance

std::string FennowFlightEntrance::RankStr(int rank) { return RewardLayout::OrdinalPlace(rank); }

// A repeated call is ignored until OnHomeDelete has run. If the full path fails, a search by bare
// name still finds a button that sits elsewhere in the tree; with neither, later refreshes and
// clicks return early.
void FennowFlightEntrance::OnHomeInit(Node& home) {
  if (init_) return;
  Node* node = home.Find(RootPath);
  if (!node) node = home.FindDeep("FennwFight");
  if (!node) return DebugUtility::LogError(kTag, Format("初始化失败：未找到节点 {0}", RootPath));
  Init(*node);
}

void FennowFlightEntrance::Init(Node& container) {
  if (init_) return;
  node_ = &container;
  button_ = container.GetComponent<Button>();
  red_dot_ = container.FindDeep("Icon_RedDots");
  place_ = UGUIUtil::FindChildComponent<Label>(&container, "Text");
  progress_ = UGUIUtil::FindChildComponent<Label>(&container, "Text_Time");
  UGUIUtil::BindButton(button_, this, [this] { OnClick(); });
  UGUIUtil::SetActive(red_dot_, false);
  // The flags are set before the first Refresh, which would otherwise stop at its own guard.
  init_ = true;
  deleted_ = false;
  if (FennowFlightDataManager* race = Race()) race->CheckActive();
  Refresh();
  DebugUtility::Log(kTag, "入口初始化完成");
}

void FennowFlightEntrance::OnHomeRefresh() {
  if (init_ && !deleted_) Refresh();
}

void FennowFlightEntrance::OnHomeDelete() {
  if (deleted_) return;
  init_ = false;
  deleted_ = true;
  UGUIUtil::UnbindButton(button_, this);
  node_ = {};
  button_ = {};
  red_dot_ = {};
  place_ = progress_ = {};
  DebugUtility::Log(kTag, "入口已销毁");
}

void FennowFlightEntrance::Refresh() {
  if (!init_ || deleted_ || !node_) return;
  FennowFlightDataManager* race = Race();
  bool visible = false;
  if (race && race->CanShowEntrance()) {
    // Advancing the race can change whether the entrance may be shown, so CanShowEntrance is asked
    // again afterwards instead of reusing the first answer.
    const bool ended = race->RefreshRaceProgress();
    visible = race->CanShowEntrance();
    if (ended)
      if (FennowFlightUILogic* logic = Logic()) logic->TryShowPendingRewardFromHome();
  }
  node_->SetActive(visible);
  // Past this point race is not null: visible turns true only inside the branch that tested it.
  if (!visible) return;
  UGUIUtil::SetActive(red_dot_, false);
  const bool placed = race->MyRank() >= 1 && race->HasCurRace();
  UGUIUtil::SetActive(place_, placed);
  if (placed) UGUIUtil::SetText(place_, RankStr(race->MyRank()));
  const int goal = race->CurRace().goalProgress;
  UGUIUtil::SetActive(progress_, goal > 0);
  if (goal > 0) UGUIUtil::SetText(progress_, Format("{0}/{1}", race->MyProgress(), goal));
}

// The click is reported before the checks, so ignored clicks are counted too. CheckActive comes
// ahead of IsUnlock so that the unlock test sees its result.
void FennowFlightEntrance::OnClick() {
  if (!init_ || deleted_) return;
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum("race_icon"),
                                          analyze::BtnClick::SourceEnum("homepage_scr"));
  FennowFlightDataManager* race = Race();
  if (!race) return;
  race->CheckActive();
  if (!race->IsUnlock()) return;
  if (const TaskLinkManager* queue = TaskLinkManager::InstanceOrNull(); queue && queue->HasTask()) {
    DebugUtility::Log(kTag, "点击入口忽略：当前有任务链");
    return;
  }
  if (RaceHooks::IsPanelOpen(UIStringConfig::FENNOW_FLIGHT)) return;
  if (!race->HasCurRace()) race->GetRace();
  if (AudioManager::HasInstance()) AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  DebugUtility::Log(kTag, "点击入口，打开飞机竞速主界面");
  if (FennowFlightUILogic* logic = Logic()) logic->OpenUI();
}

// ---- The win screen's strip

LevelCompleteFennowFightTips::LevelCompleteFennowFightTips(Node& screen, UIPanelBase* panel) : panel_(panel) {
  root_ = screen.FindDeep("FennwFightTips");
  content_ = root_ ? root_->Find("Content") : nullptr;
  // Only children with both a Myself and an Others node become slots. Their rest positions are
  // read here, before any slide moves them. Without root or content slots_ stays empty, and
  // IsValid then answers false.
  if (content_) {
    for (Node& child : content_->Children()) {
      if (!child.Find("Myself") || !child.Find("Others")) continue;
      Slot slot;
      slot.root = &child;
      slot.myself = child.Find("Myself");
      slot.others = child.Find("Others");
      slot.yellow = child.Find("Rank/yellow");
      slot.blue = child.Find("Rank/Blue");
      slot.yellow_text = slot.yellow ? Ref<Label>(slot.yellow->GetComponentInChildren<Label>(true)) : nullptr;
      slot.blue_text = slot.blue ? Ref<Label>(slot.blue->GetComponentInChildren<Label>(true)) : nullptr;
      Node* progress = child.Find("Progress/Text");
      slot.progress = progress ? Ref<Label>(progress->GetComponent<Label>()) : nullptr;
      slot.my_avatar = UGUIUtil::FindChildComponent<Image>(slot.myself.Get(), "ImageHead");
      slot.other_avatar = UGUIUtil::FindChildComponent<Image>(slot.others.Get(), "ImageHead");
      slot.rest = child.AnchoredPosition();
      slots_.push_back(slot);
    }
    // Largest x first: slot 0 is the rightmost and gets the first racer of the list.
    std::ranges::sort(slots_, std::greater<>(), [](const Slot& slot) { return slot.rest.x; });
  }
  Hide();
}

namespace {

// Holds a screen's strip on the strip's node.
class StripHolder : public Component {
 public:
  std::shared_ptr<LevelCompleteFennowFightTips> strip;
};

}  // namespace

// The panel matters only at the call that makes the strip; later calls return the existing one
// with its first panel. On a screen without the node each call makes a new strip, whose Show
// answers 0.
std::shared_ptr<LevelCompleteFennowFightTips> LevelCompleteFennowFightTips::Of(Node& screen,
                                                                               UIPanelBase* panel) {
  Node* node = screen.FindDeep("FennwFightTips");
  if (!node) return std::make_shared<LevelCompleteFennowFightTips>(screen, panel);
  StripHolder& holder = node->GetOrAddComponent<StripHolder>();
  if (!holder.strip) holder.strip = std::make_shared<LevelCompleteFennowFightTips>(screen, panel);
  return holder.strip;
}

float LevelCompleteFennowFightTips::PlayHideAnimationOf(Node& screen) {
  Node* node = screen.FindDeep("FennwFightTips");
  const StripHolder* holder = node ? node->GetComponent<StripHolder>() : nullptr;
  return holder && holder->strip ? holder->strip->PlayHideAnimation() : 0;
}

bool LevelCompleteFennowFightTips::IsValid() const {
  return root_ && !slots_.empty() && AbTestManager::HasInstance() && AbTestManager::Data() &&
         AbTestManager::Data()->IsOpenRace();
}

void LevelCompleteFennowFightTips::Hide() {
  for (Slot& slot : slots_) slot.sequence.Kill();
  shown_ = false;
  UGUIUtil::SetActive(root_, false);
}

float LevelCompleteFennowFightTips::PlayHideAnimation() {
  if (!shown_ || !root_ || !root_->ActiveInHierarchy()) return 0;
  // A slide may be cut off midway, with the player's slot lifted and scaled to 1.12, so slots
  // return to their rest place and size before the leaving clip plays.
  for (Slot& slot : slots_) {
    slot.sequence.Kill();
    if (!slot.root) continue;
    slot.root->SetAnchoredPosition(slot.rest);
    slot.root->SetLocalScale(1);
  }
  // Cleared at once, so a second call answers 0 instead of restarting the clip.
  shown_ = false;
  Animator* animator = content_ ? content_->GetComponent<Animator>() : nullptr;
  if (!animator || !animator->HasState(HideAnimationState)) {
    root_->SetActive(false);
    return 0;
  }
  animator->Play(HideAnimationState);
  return animator->ClipLength(HideAnimationState, HideAnimationFallbackDuration);
}

void LevelCompleteFennowFightTips::PlaceSlots() {
  const int n = static_cast<int>(slots_.size());
  // A single slot would divide by zero below, and a width of 450 or less would give no positive
  // spacing; in both cases the slots keep their present positions.
  if (n < 2 || !content_) return;
  const float width = content_->Size().x;
  if (width <= 450) return;
  // The smaller of two spacings wins, laid out evenly around x 0. Five slots in a width of 1050
  // give min(150, 175) = 150, so x runs 300, 150, 0, -150, -300. Above a width of 1350 the second
  // bound is the smaller one.
  const float spacing =
      std::min((width - 450) / static_cast<float>(n - 1), width / static_cast<float>(n + 1));
  for (int i = 0; i < n; ++i) {
    Slot& slot = slots_[i];
    slot.rest = {spacing * static_cast<float>(n - 1) / 2 - spacing * static_cast<float>(i), slot.rest.y};
    if (slot.root) slot.root->SetAnchoredPosition(slot.rest);
  }
}

float LevelCompleteFennowFightTips::Show(const RaceData& race) {
  if (!IsValid() || race.dataList.empty()) {
    Hide();
    return 0;
  }
  // Must come before the slides, which take their start and end points from rest.
  PlaceSlots();
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    // Racers and slots are matched by index: with three racers and five slots the last two slots
    // are hidden, and racers beyond the last slot are left out.
    const PlayerData* racer = i < race.dataList.size() ? &race.dataList[i] : nullptr;
    UGUIUtil::SetActive(slot.root, racer != nullptr);
    if (!racer) continue;
    UGUIUtil::SetActive(slot.myself, racer->isSelf);
    UGUIUtil::SetActive(slot.yellow, racer->isSelf);
    UGUIUtil::SetActive(slot.others, !racer->isSelf);
    UGUIUtil::SetActive(slot.blue, !racer->isSelf);
    UGUIUtil::SetText(slot.yellow_text, std::to_string(racer->rank));
    UGUIUtil::SetText(slot.blue_text, std::to_string(racer->rank));
    UGUIUtil::SetText(slot.progress, Format("{0}/{1}", racer->progress, race.goalProgress));
    if (slot.progress) slot.progress->color = racer->isSelf ? kSelfProgressColor : Color{1, 1, 1, 1};
    const int avatar = racer->isSelf ? PlayerRowAvatar() : racer->botProfileID;
    Ref<Image> image = racer->isSelf ? slot.my_avatar : slot.other_avatar;
    if (image && panel_ && avatar > 0)
      panel_->SetScopedSprite(TextureManager::UserProfileAvatarAtlasPath, RaceHooks::AvatarSprite(avatar),
                              image);
  }
  root_->SetActive(true);
  shown_ = true;
  Animator* animator = content_ ? content_->GetComponent<Animator>() : nullptr;
  if (!animator || !animator->HasState(ShowAnimationState)) return PlayRankChange(race, 0) ? 1.6f : 0.0f;
  animator->Play(ShowAnimationState);
  const float come = animator->ClipLength(ShowAnimationClip, 0);
  // A clip length of 0 is replaced by the fallback of 0.5 seconds. With a 0.8 second clip the
  // caller waits 2.4 seconds when places change and 0.8 when they do not.
  const float d = come > 0 ? come : ShowAnimationFallbackDuration;
  return PlayRankChange(race, d) ? d + 1.6f : d;
}

// Slides play only when the player's own rank changed; if only bots swapped places, the strip
// stays still. A prevRank of 0 or less counts as no former place.
bool LevelCompleteFennowFightTips::PlayRankChange(const RaceData& race, float delay) {
  if (race.myData.prevRank <= 0 || race.myData.prevRank == race.myData.rank) return false;
  const int m = static_cast<int>(std::min(slots_.size(), race.dataList.size()));
  bool any = false;
  for (int i = 0; i < m; ++i) {
    const PlayerData& racer = race.dataList[i];
    // The upper bound keeps prevRank - 1 inside slots_ below.
    if (racer.prevRank <= 0 || racer.prevRank == racer.rank ||
        racer.prevRank > static_cast<int>(slots_.size()))
      continue;
    any = true;
    Slot& slot = slots_[i];
    if (!slot.root) continue;
    UGUIUtil::SetText(slot.yellow_text, std::to_string(racer.prevRank));
    UGUIUtil::SetText(slot.blue_text, std::to_string(racer.prevRank));
    // Slots stand for places: a racer who was 4th starts at the rest position of slots_[3] and
    // slides to its own slot, showing the former rank until it arrives.
    const Vec2 from = slots_[racer.prevRank - 1].rest;
    const Vec2 to = slot.rest;
    // Copied by value because the callback runs after this method has returned, when the caller's
    // race data may be gone.
    const int rank = racer.rank;
    slot.sequence.Kill();
    slot.root->SetAnchoredPosition(from);
    // After the delay both branches last 1.6 seconds: 0.25 + 0.1 + 0.9 + 0.35 for the player, 0.35
    // + 0.9 + 0.35 for the others. Show adds the same 1.6 to its answer, so the durations must be
    // changed together.
    Tween sequence = Tween::Sequence(slot.root).SetUnscaled();
    if (delay > 0) sequence.AppendInterval(delay);
    if (racer.isSelf) {
      // The player's slot lifts over the others, crosses and lands.
      sequence.AppendCallback([node = slot.root] {
        if (node) node->SetAsLastSibling();
      });
      sequence.Append(Tween::MoveAnchored(slot.root, from + Vec2{0, 28}, 0.25f).SetEase(Ease::OutCubic));
      sequence.Join(Tween::Scale(slot.root, 1.12f, 0.25f).SetEase(Ease::OutCubic));
      sequence.AppendInterval(0.1f);
      // Only x moves in this step, so the slot keeps its lift of 28 until the landing brings y
      // back.
      sequence.Append(Tween::MoveAnchoredX(slot.root, to.x, 0.9f).SetEase(Ease::InOutCubic));
      sequence.Append(Tween::MoveAnchored(slot.root, to, 0.35f).SetEase(Ease::OutBack));
      sequence.Join(Tween::Scale(slot.root, 1.0f, 0.35f).SetEase(Ease::OutBack));
    } else {
      sequence.AppendInterval(0.35f);
      sequence.Append(Tween::MoveAnchored(slot.root, to, 0.9f).SetEase(Ease::InOutCubic));
      sequence.AppendInterval(0.35f);
    }
    sequence.AppendCallback([yellow = slot.yellow_text, blue = slot.blue_text, rank] {
      UGUIUtil::SetText(yellow, std::to_string(rank));
      UGUIUtil::SetText(blue, std::to_string(rank));
    });
    slot.sequence = sequence;
  }
  return any;
}

}  // namespace purlwick
