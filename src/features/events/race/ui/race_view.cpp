/*
 * Puts the racers on lanes, moves their planes in proportion to progress and runs the opening,
 * settling and new-round sequences. The screen reads its race through GetDisplayRace, which gives
 * the stored snapshot while a settlement plays and the current race otherwise. RefreshPlayers
 * hands the rows to the lanes, which own their background and plane tweens, while one shared
 * sequence_ times the steps and is killed before another is built. OnInit must run before OnOpen
 * and DoShowAnimation, since it sets data_ and decides whether the opening is dropped. A medal tap
 * goes from its lane to the reward bubble.
 */
#include "features/events/race/ui/race_view.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "engine/animation/animator.h"
#include "engine/animation/components.h"
#include "engine/scene/node.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/events/race/model/race_hooks.h"
#include "features/events/race/model/race_ui_logic.h"
#include "framework/audio/audio_const.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "player/player_row.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

// Indexed by rank - 1. The strings are lookup keys for the sprite atlas and are passed on letter
// for letter, so a spelling changed here has to change in the atlas as well.
constexpr const char* kMedals[] = {"FennowFilght_MedalGoal", "FennowFilght_MedaSilverl",
                                   "FennowFilght_MedaBronze"};

// Either lookup can return null, so callers test the result before using it.
FennowFlightDataManager* Race() { return FennowFlightDataManager::BoundOrNull(); }
FennowFlightUILogic* Logic() { return LogicManager::Find<FennowFlightUILogic>(); }

// Lanes in their fixed order: the player, then the bots by id.
std::vector<const PlayerData*> LaneOrder(const RaceData& race) {
  // The result points into race.dataList and is good only until that vector changes.
  // RefreshPlayers uses it at once and does not keep it.
  std::vector<const PlayerData*> lanes;
  for (const PlayerData& row : race.dataList)
    if (row.isSelf) lanes.push_back(&row);
  std::vector<const PlayerData*> bots;
  for (const PlayerData& row : race.dataList)
    if (!row.isSelf) bots.push_back(&row);
  // Bots of one id keep their order: the rows are one vector, so their addresses rise with it.
  std::ranges::sort(bots, [](const PlayerData* a, const PlayerData* b) {
    return a->botCfgID != b->botCfgID ? a->botCfgID < b->botCfgID : a < b;
  });
  lanes.insert(lanes.end(), bots.begin(), bots.end());
  return lanes;
}

}  // namespace

// ---- One lane

FennowFlightPlayerItem::FennowFlightPlayerItem(Node& lane, UIPanelBase& panel, OpenBubble open_bubble)
    : node_(&lane), panel_(&panel), open_bubble_(std::move(open_bubble)) {
  // Child lookups may come back empty, which is why the methods test a node before touching it.
  plane_ = lane.FindDeep("Plane");
  skeleton_ = UGUIUtil::FindChildComponent<SkeletonGraphic>(plane_.Get(), "PlaneSkeleton");
  finish_ = lane.FindDeep("FinishArea");
  Node* lift = lane.FindDeep("LiftAvatar");
  avatar_ = UGUIUtil::FindChildComponent<Image>(lift, "ImageHead");
  medal_ = lane.FindDeep("Medal");
  medal_image_ = medal_ ? Ref<Image>(medal_->GetComponent<Image>()) : nullptr;
  number_ = UGUIUtil::FindChildComponent<Label>(medal_.Get(), "Number");
  medal_button_ = UGUIUtil::FindChildComponent<Button>(medal_.Get(), "BtnMedal");
  bg_ = lane.FindDeep("Bg");
  normal_ = bg_ ? bg_->FindDeep("BgNormal") : nullptr;
  mine_ = bg_ ? bg_->FindDeep("BgMy") : nullptr;
  // Read before any tween has moved the plane: this resting x stands for zero progress in later
  // position sums.
  if (plane_) plane_start_x_ = plane_->AnchoredPosition().x;
  // The background waits off to the left at -226 until PlayBgEnterAnim slides it to 0.
  if (bg_) bg_->SetAnchoredPosition({BgHiddenX, bg_->AnchoredPosition().y});
  // rank_ is read when the medal is tapped, not when it is bound, so the bubble follows the latest
  // Refresh.
  UGUIUtil::BindButton(medal_button_, &panel, [this] {
    if (open_bubble_ && medal_) open_bubble_(rank_, *medal_);
  });
}

void FennowFlightPlayerItem::SetActive(bool on) { UGUIUtil::SetActive(node_, on); }
bool FennowFlightPlayerItem::IsActive() const { return node_ && node_->ActiveSelf(); }

// Fills the lane from one racer, or hides it when there is none. For the plane, plane_at_start
// wins over any progress; otherwise progress_override comes first, then prevProgress if asked for,
// then the current progress.
void FennowFlightPlayerItem::Refresh(const PlayerData* racer, int goal, bool animate_plane,
                                     bool plane_at_start, bool plane_at_prev_progress, bool dont_change_pos,
                                     std::optional<int> progress_override) {
  if (!racer) return SetActive(false);
  SetActive(true);
  is_self_ = racer->isSelf;
  // The player's avatar comes from the player row and a bot's from its own row. An id of 0 or less
  // leaves the present picture in place.
  const int avatar = racer->isSelf ? PlayerRowAvatar() : racer->botProfileID;
  if (avatar_ && panel_ && avatar > 0)
    panel_->SetScopedSprite(TextureManager::UserProfileAvatarAtlasPath, RaceHooks::AvatarSprite(avatar),
                            avatar_);
  if (skeleton_) {
    skeleton_->timeScale = 1;
    skeleton_->SetAnimation(is_self_ ? "moveidle_yellow" : "moveidle_white", true);
  }
  // A bot the name table lacks races without a name.
  const std::string name =
      racer->isSelf ? PlayerRowName() : FennowFlightDataManager::BotName(racer->botCfgID);
  UGUIUtil::SetActive(mine_, is_self_);
  UGUIUtil::SetActive(normal_, !is_self_);
  // The two backgrounds carry labels of the same names, so the search starts from the one being
  // shown.
  Node* shown = is_self_ ? mine_.Get() : normal_.Get();
  UGUIUtil::SetText(UGUIUtil::FindChildComponent<Label>(shown, "NameTxt"), name);
  // The text gives the racer's current progress even while the plane still stands at the previous
  // one.
  UGUIUtil::SetText(UGUIUtil::FindChildComponent<Label>(shown, "ProgressTxt"),
                    Format("{0}/{1}", racer->progress, goal));
  // Skipped for the new-round prompt, where the planes have flown out and the enter animation will
  // place them.
  if (!dont_change_pos) {
    const int progress = progress_override        ? *progress_override
                         : plane_at_prev_progress ? racer->prevProgress
                                                  : racer->progress;
    RefreshPlanePosition(is_self_, progress, goal, animate_plane, plane_at_start);
  }
  rank_ = racer->rank;
  // This range also guards the kMedals index: rank 1 reads entry 0 and rank 3 entry 2, while rank
  // 0 or 4 hides the medal and reads nothing.
  const bool medal = rank_ >= 1 && rank_ <= 3;
  UGUIUtil::SetActive(medal_, medal);
  if (medal) {
    if (panel_ && medal_image_)
      panel_->SetScopedSprite(TextureManager::FennowFlightSpriteAtlasPath, kMedals[rank_ - 1], medal_image_);
    UGUIUtil::SetText(number_, std::to_string(rank_));
  }
}

// Gives an edge of the finish area as an anchored x for the plane. The point goes from the
// finish's space to world and then into the plane's parent, and the parent's left edge is
// subtracted because anchored x is counted from there: local 300 in a parent starting at -400
// gives 700. Without a parent or a finish it falls back to the start x.
float FennowFlightPlayerItem::FinishEdgeAsPlaneX(bool right) const {
  const Node* parent = plane_ ? plane_->Parent() : nullptr;
  if (!parent || !finish_) return plane_start_x_;
  const Rect rect = finish_->LocalRect();
  const Vec2 world = finish_->TransformPoint({right ? rect.Max().x : rect.Min().x, rect.Center().y});
  const Vec2 local = parent->InverseTransformPoint(world);
  return local.x - parent->LocalRect().Min().x;
}

void FennowFlightPlayerItem::RefreshPlanePosition(bool is_self, int progress, int goal, bool animate,
                                                  bool at_start) {
  if (!plane_ || !finish_) return;
  const float finish_left = FinishEdgeAsPlaneX(false);
  const float width = plane_->Size().x;
  // A goal below 1 counts as no progress, which avoids dividing by zero, and the clamp keeps a
  // racer past the goal from flying beyond the finish.
  const float t =
      goal < 1 ? 0.0f : std::clamp(static_cast<float>(progress) / static_cast<float>(goal), 0.0f, 1.0f);
  plane_tween_.Kill();
  // Full progress stops the plane one plane width short of the finish's left edge. With start 100,
  // finish 900 and width 100 the span is 700, so progress 3 of 10 gives 100 + 700 * 0.3 = 310.
  const float x = at_start ? plane_start_x_ : plane_start_x_ + (finish_left - width - plane_start_x_) * t;
  const float current = plane_->AnchoredPosition().x;
  // The tolerance grows with the coordinates, and the tiny second term keeps it above zero when
  // both are 0. Near x = 200 it is 0.0002, so a smaller gap is set directly, with no flight
  // animation.
  const float tolerance = std::max(1e-6f * std::max(std::abs(x), std::abs(current)), 8 * 1.175494e-38f);
  if (!animate || std::abs(x - current) < tolerance) {
    plane_->SetAnchoredPosition({x, plane_->AnchoredPosition().y});
    return;
  }
  if (skeleton_) {
    skeleton_->timeScale = 1;
    // The flying clip plays once, and the looping idle clip is queued to follow it.
    skeleton_->SetAnimation(is_self ? "move_yellow" : "move_white", false);
    skeleton_->AddAnimation(is_self ? "moveidle_yellow" : "moveidle_white", true);
  }
  // The callback holds its own Ref instead of the lane, and tests it in case the skeleton is gone
  // by the time the tween ends.
  Ref<SkeletonGraphic> skeleton = skeleton_;
  plane_tween_ =
      Tween::MoveAnchoredX(plane_, x, PlaneMoveDuration).SetEase(Ease::OutQuad).OnComplete([skeleton] {
        if (skeleton) skeleton->timeScale = 1;
      });
}

void FennowFlightPlayerItem::PlayBgEnterAnim() {
  if (!bg_) return;
  // An earlier slide still running would pull the background against the new one, so it is killed
  // before the position is reset.
  bg_tween_.Kill();
  bg_->SetAnchoredPosition({BgHiddenX, bg_->AnchoredPosition().y});
  bg_tween_ = Tween::MoveAnchoredX(bg_, 0, BgAnimDuration).SetEase(Ease::Linear);
}

void FennowFlightPlayerItem::PlayBgExitAnim() {
  // Comes before the background test, so the medal goes away even on a lane without a background.
  UGUIUtil::SetActive(medal_, false);
  if (!bg_) return;
  bg_tween_.Kill();
  bg_->SetAnchoredPosition({0, bg_->AnchoredPosition().y});
  bg_tween_ = Tween::MoveAnchoredX(bg_, BgHiddenX, BgAnimDuration).SetEase(Ease::Linear);
}

void FennowFlightPlayerItem::PlayPlaneEnterAnim() {
  if (!plane_) return;
  plane_tween_.Kill();
  // The plane darts from -185 past its place to 273 in 0.27 s, then settles back to 236 in 0.11 s,
  // 0.38 s in all.
  plane_->SetAnchoredPosition({PlaneEnterFromX, plane_->AnchoredPosition().y});
  plane_tween_ = Tween::Sequence(plane_)
                     .Append(Tween::MoveAnchoredX(plane_, PlaneEnterOvershootX, 0.27f).SetEase(Ease::Linear))
                     .Append(Tween::MoveAnchoredX(plane_, PlaneEnterToX, 0.11f).SetEase(Ease::Linear));
}

// Starts from wherever the plane stands and ends with its x on the finish's right edge, past the
// stop used for full progress.
void FennowFlightPlayerItem::PlayPlaneExitAnim() {
  if (!plane_ || !finish_) return;
  plane_tween_.Kill();
  plane_tween_ =
      Tween::MoveAnchoredX(plane_, FinishEdgeAsPlaneX(true), PlaneExitDuration).SetEase(Ease::InQuad);
}

// ---- The reward bubble

FennowFlightChestBubble::FennowFlightChestBubble(Node& root, UIPanelBase& panel)
    : root_(&root), panel_(&panel) {
  close_ = UGUIUtil::FindChildComponent<Button>(&root, "ChestBubbleBtn");
  bubble_node_ = root.FindDeep("BubbleNode");
  bubble_bg_ = bubble_node_ ? bubble_node_->FindDeep("BubbleBg") : nullptr;
  arrow_ = bubble_bg_ ? bubble_bg_->FindDeep("BubbleBgArrow") : nullptr;
  // The arrow's resting place is kept because AlignToMedal shifts the arrow and must measure from
  // the same point at each opening.
  if (arrow_) arrow_rest_ = arrow_->AnchoredPosition();
  award_ = bubble_bg_ ? bubble_bg_->FindDeep("BubbleAward") : nullptr;
  // The award node is both the first item shown and the template that further items are cloned
  // from.
  if (award_) items_.push_back(award_);
  UGUIUtil::BindButton(close_, &panel, [this] { Close(); });
  SetActive(false);
}

// A close once begun runs to its end: begun again from where it stands, the curve's first swell would grow
// the bubble with every tap and never let it shrink.
void FennowFlightChestBubble::Close() {
  if (!root_ || !root_->ActiveSelf() || closing_) return;
  Tween::KillAll(root_);
  closing_ = Tween::Scale(root_, 0, 0.2f).SetEase(Ease::InBack).OnComplete([this] { SetActive(false); });
}

void FennowFlightChestBubble::SetActive(bool on) {
  if (!root_) return;
  // Scale goes back to 1 both ways: a finished close has left it at 0, and an opening bubble must
  // be measured at full size.
  root_->SetLocalScale(1);
  root_->SetActive(on);
}

void FennowFlightChestBubble::OpenChestBubble(int rank, int round, Node& medal) {
  const FennowFlightDataManager* race = Race();
  if (!race || !award_) return;
  const std::vector<cfg::AwardItem> awards = race->GetRewards(rank, round);
  // A place without rewards opens no bubble.
  if (awards.empty()) return;
  // Order matters here. The bubble is made active at full scale, filled and then aligned, since
  // AlignToMedal reads its world size; only after that is the scale set to 0 for the opening
  // swell.
  SetActive(true);
  RefreshBubbleAwards(awards);
  AlignToMedal(medal);
  Tween::KillAll(root_);
  root_->SetLocalScale(0);
  Tween::Scale(root_, 1, 0.2f).SetEase(Ease::OutBack);
}

void FennowFlightChestBubble::RefreshBubbleAwards(const std::vector<cfg::AwardItem>& awards) {
  while (items_.size() < awards.size()) items_.push_back(&Cloner::Clone(*award_, bubble_bg_.Get()));
  for (size_t i = 0; i < items_.size(); ++i) {
    Node* item = items_[i].Get();
    if (!item) continue;
    // Items beyond the current awards are hidden, not destroyed, and serve again later: after
    // three awards, a place with one shows item 0 and hides items 1 and 2.
    item->SetActive(i < awards.size());
    if (i >= awards.size()) continue;
    const std::string sprite = UserPropDataManager::GetPropPicname(awards[i].ItemID);
    if (!sprite.empty() && panel_)
      panel_->SetScopedSprite(TextureManager::CommonSpritePath, sprite, item->GetComponent<Image>());
    UGUIUtil::SetText(UGUIUtil::FindChildComponent<Label>(item, "BubbleAwardText"),
                      Format("x{0}", awards[i].ItemCnt));
  }
  UGUIUtil::RebuildLayout(bubble_bg_);
}

// The bubble stands on the medal, and moves back onto the screen where it would run off either edge, its
// arrow left pointing at the medal.
void FennowFlightChestBubble::AlignToMedal(Node& medal) {
  root_->SetPosition(medal.Position());
  if (!bubble_node_ || !bubble_bg_ || !panel_) return;
  const float y = bubble_node_->AnchoredPosition().y;
  // Clears the shift left by the last opening; otherwise it would be counted into the overflow
  // measured below.
  bubble_node_->SetAnchoredPosition({0, y});
  if (arrow_) arrow_->SetAnchoredPosition(arrow_rest_);
  UGUIUtil::RebuildLayout(bubble_bg_);
  const Rect bubble = bubble_bg_->WorldRect();
  const Rect screen = panel_->GetNode().WorldRect();
  float overflow = 0;  // in world units, rightwards
  // The left edge is tested first, so a bubble too wide for the screen is lined up on the left. A
  // left edge at -30 on a screen starting at 0 gives +30; a right edge at 1120 on one ending at
  // 1080 gives -40.
  if (bubble.x < screen.x) {
    overflow = screen.x - bubble.x;
  } else if (bubble.Max().x > screen.Max().x) {
    overflow = screen.Max().x - bubble.Max().x;
  }
  const Node* parent = bubble_node_->Parent();
  float scale = parent ? parent->LossyScale().x : 1;
  // A parent scaled to almost nothing would blow up the division below.
  if (std::abs(scale) < 1e-4f) scale = 1;
  // World units become the parent's local units: an overflow of 30 under a scale of 0.5 is a shift
  // of 60. The arrow moves 60 the other way, which keeps it on the medal.
  const float shift = overflow / scale;
  bubble_node_->SetAnchoredPosition({shift, y});
  if (arrow_) arrow_->SetAnchoredPosition({arrow_rest_.x - shift, arrow_rest_.y});
}

// ---- The screen

void FennowFlightUIView::GetComponent() {
  content_ = Find("Content");
  layout_ = Find("Layout");
  tips_ = UGUIUtil::FindChildComponent<Label>(layout_.Get(), "TipsTxt");
  // The end time is given as a function, not a value, so it can follow GetDisplayRace when the
  // screen goes from the snapshot to the current race.
  countdown_.Bind(UGUIUtil::FindChildComponent<Label>(layout_.Get(), "TimeTxt"),
                  [this]() -> std::optional<int64_t> {
                    const RaceData* race = GetDisplayRace();
                    return race ? race->endTime : 0;
                  });
  close_ = Find<Button>("BtnClose");
  help_ = Find<Button>("BtnHelp");
  Node* lanes = layout_ ? layout_->FindDeep("PlayerLayout") : nullptr;
  // Emptied first, so that running this again does not add a second set of lanes.
  lanes_.clear();
  for (int i = 1; i <= PlayerSlotCount; ++i) {
    Node* lane = lanes ? lanes->FindDeep(Format("PlayerItem_{0}", i)) : nullptr;
    // A missing lane node is skipped and the later ones close up, so racers fill the lanes that
    // were found, in order.
    if (!lane) continue;
    lanes_.push_back(std::make_unique<FennowFlightPlayerItem>(*lane, *this, [this](int rank, Node& medal) {
      const RaceData* race = GetDisplayRace();
      if (bubble_) bubble_->OpenChestBubble(rank, race ? race->round : 1, medal);
    }));
  }
  if (Node* bubble = layout_ ? layout_->FindDeep("ChestBubble") : nullptr)
    bubble_ = std::make_unique<FennowFlightChestBubble>(*bubble, *this);
  guide_mask_ = layout_ ? layout_->FindDeep("GuideMask") : nullptr;
  UGUIUtil::SetActive(guide_mask_, false);
  guide_text_ = UGUIUtil::FindChildComponent<Label>(guide_mask_.Get(), "GuideTxt");
  guide_ = UGUIUtil::FindChildComponent<Button>(guide_mask_.Get(), "BtnGuide");
  new_round_ = content_ ? content_->FindDeep("NewRoundNode") : nullptr;
  UGUIUtil::SetActive(new_round_, false);
  new_round_tips_ = new_round_ ? new_round_->FindDeep("NewRoundTips") : nullptr;
  new_round_continue_ = UGUIUtil::FindChildComponent<Button>(new_round_.Get(), "BtnNewRoundContinue");
}

// Binds the screen's own buttons; the medal buttons and the bubble's close button are bound in the
// constructors of their classes.
void FennowFlightUIView::RegisterUIEvent() {
  UGUIUtil::BindButton(close_, this, [] {
    if (FennowFlightUILogic* logic = Logic()) logic->CloseUI();
  });
  UGUIUtil::BindButton(help_, this, [] {
    if (FennowFlightUILogic* logic = Logic()) logic->ShowHelp();
  });
  UGUIUtil::BindButton(guide_, this, [this] {
    // A tap on the guide hides it and marks it as shown, the same mark the opening sequence sets.
    UGUIUtil::SetActive(guide_mask_, false);
    if (FennowFlightDataManager* race = Race()) race->SetHasShowGuide(true);
  });
  UGUIUtil::BindButton(new_round_continue_, this, [this] { CloseSelf(); });
}

void FennowFlightUIView::UnRegisterUIEvent() {
  for (const Ref<Button>& button : {close_, help_, guide_, new_round_continue_})
    UGUIUtil::UnbindButton(button, this);
}

// Goes by Source, not AnimMode. ShowNewRoundPrompt changes AnimMode, so a screen opened from a
// settlement still reports that source afterwards.
bool FennowFlightUIView::IsSettlementSource() const {
  return data_ && data_->Source == FennowFlightOpenSource::Settlement;
}

std::string FennowFlightUIView::DlgShowSource() const {
  return IsSettlementSource() ? "game_end_scr" : "homepage_scr";
}

const RaceData* FennowFlightUIView::GetDisplayRace() const {
  FennowFlightDataManager* race = Race();
  if (!race) return nullptr;
  // Outside Settle mode, or with no snapshot stored, the current race is shown. The pointer refers
  // to the manager's own data, so callers fetch it anew instead of keeping it.
  if (data_ && data_->AnimMode == FennowFlightOpenAnimMode::Settle && race->SnapshotData())
    return &*race->SnapshotData();
  return &race->CurRace();
}

void FennowFlightUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  data_ = std::dynamic_pointer_cast<FennowFlightUIData>(data);
  // Data of another type, or none, is replaced by a default object, so data_ can be used without a
  // test from here on.
  if (!data_) data_ = std::make_shared<FennowFlightUIData>();
  should_abort_opening_ = false;
  const bool settle = data_->AnimMode == FennowFlightOpenAnimMode::Settle;
  if (settle) {
    FennowFlightUILogic* logic = Logic();
    // The logic may refuse the settlement. OnInit then returns before the show event is logged or
    // anything is drawn, and OnOpen closes the screen instead of opening it. The callback passed
    // here is what later brings up the new-round prompt.
    if (!logic || !logic->OnSettlementViewShown(*data_, Bound(this, [this] { ShowNewRoundPrompt(); }))) {
      should_abort_opening_ = true;
      return;
    }
  }
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum("race_main"),
                                         analyze::DlgShow::SourceEnum(DlgShowSource()));
  countdown_.Restart();
  // During a settlement close and help stay hidden.
  RefreshBtns(!settle);
  // A settlement starts its planes on the start line; other openings start them at the progress
  // last seen.
  RefreshAll(false, settle, !settle, false);
}

void FennowFlightUIView::OnOpen(const std::string& openAni) {
  if (should_abort_opening_) return CloseSelf();
  PopupBase::OnOpen(openAni);
}

void FennowFlightUIView::RefreshBtns(bool show) {
  UGUIUtil::SetActive(close_, show);
  UGUIUtil::SetActive(help_, show);
}

void FennowFlightUIView::RefreshAll(bool animate_plane, bool plane_at_start, bool plane_at_prev_progress,
                                    bool dont_change_pos) {
  countdown_.Refresh();
  RefreshTexts();
  RefreshPlayers(animate_plane, plane_at_start, plane_at_prev_progress, dont_change_pos);
}

// progress_by_bot and self_progress let the caller fix the numbers the planes fly to. A racer
// without an entry uses its own row, and a lane without a racer is hidden.
void FennowFlightUIView::RefreshPlayers(bool animate_plane, bool plane_at_start, bool plane_at_prev_progress,
                                        bool dont_change_pos, const std::map<int, int>* progress_by_bot,
                                        std::optional<int> self_progress) {
  const RaceData* race = GetDisplayRace();
  const std::vector<const PlayerData*> racers = race ? LaneOrder(*race) : std::vector<const PlayerData*>{};
  const int goal = race ? race->goalProgress : 0;
  for (size_t i = 0; i < lanes_.size(); ++i) {
    const PlayerData* racer = i < racers.size() ? racers[i] : nullptr;
    std::optional<int> override_progress;
    if (racer && racer->isSelf) {
      override_progress = self_progress;
    } else if (racer && progress_by_bot) {
      if (auto found = progress_by_bot->find(racer->botCfgID); found != progress_by_bot->end())
        override_progress = found->second;
    }
    lanes_[i]->Refresh(racer, goal, animate_plane, plane_at_start, plane_at_prev_progress, dont_change_pos,
                       override_progress);
  }
}

void FennowFlightUIView::RefreshTexts() {
  const RaceData* race = GetDisplayRace();
  const int goal = race ? race->goalProgress : 0;
  UGUIUtil::SetTerm(tips_, "race_goal", goal);
  UGUIUtil::SetTerm(guide_text_, "race_guide_1", goal);
}

void FennowFlightUIView::OnUpdate() {
  PopupBase::OnUpdate();
  countdown_.Tick();
}

void FennowFlightUIView::AppendLanes(const std::function<void(FennowFlightPlayerItem&)>& step) {
  for (auto& lane : lanes_) {
    FennowFlightPlayerItem* item = lane.get();
    // Whether a lane is active is asked when its turn comes, not when the sequence is built. The
    // interval is added for hidden lanes too, so five lanes take 0.15 s however many race. The raw
    // pointer holds as long as lanes_ keeps its items.
    sequence_.AppendCallback([item, step] {
      if (item->IsActive()) step(*item);
    });
    sequence_.AppendInterval(0.03f);
  }
}

void FennowFlightUIView::DoShowAnimation(const std::string&) {
  Node& root = ContentRoot();
  // The content stays hidden until the sequence's first callback, and the touch mask stays up
  // until its last.
  root.SetActive(false);
  SetMaskVisible(PopupMaskColor().a);
  ShowTouchMask();
  sequence_.Kill();
  sequence_ = Tween::Sequence(this);
  sequence_.AppendCallback([this] {
    ContentRoot().SetActive(true);
    if (Animator* animator = content_ ? content_->GetComponent<Animator>() : nullptr;
        animator && animator->HasState("FennowFightMainView_come"))
      animator->Play("FennowFightMainView_come");
  });
  sequence_.AppendInterval(0.1f);
  switch (data_->AnimMode) {
    case FennowFlightOpenAnimMode::FirstGuide: {
      if (AnalyticsManager::HasInstance())
        AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum("race_guide"),
                                             analyze::DlgShow::SourceEnum("race_main"));
      UGUIUtil::SetActive(guide_mask_, true);
      sequence_.AppendCallback([] {
        if (FennowFlightDataManager* race = Race()) race->SetHasShowGuide(true);
      });
      AppendLanes([](FennowFlightPlayerItem& lane) {
        lane.PlayBgEnterAnim();
        lane.PlayPlaneEnterAnim();
      });
      // The last of five lanes starts at 0.12 s and its plane needs 0.38 s, so it is done at 0.5
      // s; this wait ends at 0.65 s.
      sequence_.AppendInterval(0.5f);
      break;
    }
    case FennowFlightOpenAnimMode::Normal: {
      // Progress is copied while the sequence is built. The planes fly to these numbers and the
      // same numbers are stored as seen, so progress made in the meantime is left for the next
      // opening to show.
      std::map<int, int> current, changed;
      std::optional<int> self_current, self_changed;
      if (const RaceData* race = GetDisplayRace()) {
        for (const PlayerData& row : race->dataList) {
          if (row.isSelf) {
            self_current = row.progress;
            if (row.progress != row.prevProgress) self_changed = row.progress;
          } else {
            current[row.botCfgID] = row.progress;
            if (row.progress != row.prevProgress) changed[row.botCfgID] = row.progress;
          }
        }
      }
      const bool moved = self_changed || !changed.empty();
      AppendLanes([](FennowFlightPlayerItem& lane) { lane.PlayBgEnterAnim(); });
      // Places the planes at the previous progress without a tween, so the animated refresh that
      // follows has a distance to cover.
      sequence_.AppendCallback([this] { RefreshPlayers(false, false, true, false); });
      sequence_.AppendCallback([this, current, self_current] {
        RefreshPlayers(true, false, false, false, &current, self_current);
      });
      if (moved) {
        if (AudioManager::HasInstance()) AudioManager::Instance().PlaySound(AudioConst::PLANE_MOVE);
        // This is the screen's own 3.2 s, not the lane's 3.0 s of the same name, so the flights
        // end shortly before the progress is stored. Closing sooner kills the sequence, and the
        // same flight plays again next time.
        sequence_.AppendInterval(PlaneMoveDuration);
        // The next opening starts the planes from here.
        sequence_.AppendCallback([changed, self_changed] {
          FennowFlightDataManager* race = Race();
          if (!race) return;
          race->CurRace().UpdatePrevProgress(changed, self_changed);
          race->Save();
        });
      }
      break;
    }
    case FennowFlightOpenAnimMode::Settle: {
      AppendLanes([](FennowFlightPlayerItem& lane) { lane.PlayBgEnterAnim(); });
      // Back to the start line first; after a short wait the planes fly to their final progress.
      sequence_.AppendCallback([this] { RefreshPlayers(false, true, false, false); });
      sequence_.AppendInterval(0.02f);
      sequence_.AppendCallback([this] {
        if (AudioManager::HasInstance()) AudioManager::Instance().PlaySound(AudioConst::PLANE_MOVE);
        RefreshPlayers(true, false, false, false);
      });
      sequence_.AppendInterval(PlaneMoveDuration);
      // The logic is told once the flights are over, and the lanes then slide out behind whatever
      // it brings up.
      sequence_.AppendCallback([this] {
        if (FennowFlightUILogic* logic = Logic()) logic->OnSettleAnimFinished(*data_);
      });
      AppendLanes([](FennowFlightPlayerItem& lane) {
        lane.PlayBgExitAnim();
        lane.PlayPlaneExitAnim();
      });
      break;
    }
  }
  sequence_.AppendCallback([this] {
    OnOpenFinish();
    HideTouchMask();
  });
}

void FennowFlightUIView::ShowNewRoundPrompt() {
  // Leaving Settle mode makes GetDisplayRace give the current race, so this has to come before the
  // refresh below.
  data_->AnimMode = FennowFlightOpenAnimMode::Normal;
  RefreshBtns(false);
  if (FennowFlightDataManager* race = Race()) race->ClearSnapshotData();
  // Names, medals and goal change to the new round, but the planes stay where they flew out until
  // their enter animation.
  RefreshAll(false, false, false, true);
  ShowTouchMask();
  sequence_.Kill();
  UGUIUtil::SetActive(new_round_, true);
  UGUIUtil::SetActive(new_round_tips_, true);
  CanvasGroup* group = new_round_tips_ ? new_round_tips_->GetComponent<CanvasGroup>() : nullptr;
  // The fade below leaves the tips at alpha 0, so a second prompt would be invisible without this.
  if (group) group->alpha = 1;
  UGUIUtil::SetActive(new_round_continue_, false);
  sequence_ = Tween::Sequence(this);
  AppendLanes([](FennowFlightPlayerItem& lane) {
    lane.PlayBgEnterAnim();
    lane.PlayPlaneEnterAnim();
  });
  sequence_.AppendInterval(NewRoundTipsHoldDuration);
  if (group) sequence_.Append(Tween::Fade(*group, 0, NewRoundTipsFadeDuration));
  // Continue appears once the tips are gone: 0.15 s of lanes, 1 s of hold and 0.3 s of fade make
  // 1.45 s, or 1.15 s when there is no CanvasGroup to fade.
  sequence_.AppendCallback([this] { UGUIUtil::SetActive(new_round_continue_, true); });
  ResetTouchMask();
}

void FennowFlightUIView::DoHideAnimation(const std::string&) {
  if (Animator* animator = content_ ? content_->GetComponent<Animator>() : nullptr;
      animator && animator->HasState("FennowFightMainView_out"))
    animator->Play("FennowFightMainView_out");
  ShowTouchMask();
  // Also stops an opening still under way, so none of its remaining callbacks run while the screen
  // closes.
  sequence_.Kill();
  sequence_ = Tween::Sequence(this);
  sequence_.AppendInterval(0.1f);
  sequence_.AppendCallback([this] {
    HideTouchMask();
    OnCloseFinish();
  });
}

void FennowFlightUIView::OnCloseFinish() {
  sequence_.Kill();
  if (FennowFlightDataManager* race = Race()) race->ClearSnapshotData();
  // The callback is taken out of data_ before it is called, so it runs once even if it leads back
  // here.
  if (data_ && data_->OnClose) std::exchange(data_->OnClose, nullptr)();
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
}

}  // namespace purlwick
