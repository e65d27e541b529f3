/*
 * Plays the climb of the player's row as one chain of tweens. OnInit rebuilds the old order into
 * temp_list_ and temp_plan_, which ProvideItem serves while rank_up_ is set. DoShowAnimation leads
 * to OnOpenFinish, which floats my_rank_item_ over the old row, builds plan_ from the manager's
 * current list and calls PlayRankMove; OnRankMoveComplete then lands the row and gives input back.
 * List items are numbered one above plan rows because of the head item. The flags rank_up_ and
 * hide_myself_ must change before a list refresh, since ProvideItem reads them while it serves
 * items.
 */
#include "features/events/cup/ui/cup_rank_up.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "base/debug_utility.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "features/events/cup/model/cup_ui_logic.h"
#include "framework/audio/audio_const.h"
#include "framework/audio/audio_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"

namespace purlwick {
namespace {

using Type = CupRowPlan::Type;

FennowCupDataManager* Cup() { return FennowCupDataManager::BoundOrNull(); }

// A null node, a node without an Animator and a state the animator lacks all end in nothing being
// played, so callers pass what they have.
void Play(Node* node, std::string_view state) {
  if (Animator* animator = node ? node->GetComponent<Animator>() : nullptr;
      animator && animator->HasState(state))
    animator->Play(state);
}

}  // namespace

// Finds the segment that holds t and blends its end values and slopes with the Hermite basis. For
// t = 0.45 the segment runs from 0.2 to 0.7, s is 0.5, the two slopes of 1.3 cancel out, and the
// result is 0.5 * 0.1 + 0.5 * 0.9 = 0.5.
float FennowCupRankUp2::RankMoveCurve(float t) {
  // (time, value, in-tangent, out-tangent), joined by cubic Hermite segments.
  struct Key {
    float time, value, in, out;
  };
  static constexpr Key kKeys[] = {
      {0, 0, 0, 0}, {0.2f, 0.1f, 1.3f, 1.3f}, {0.7f, 0.9f, 1.3f, 0.9f}, {1, 1, 0, 0}};
  t = std::clamp(t, 0.0f, 1.0f);
  // k stops at 2 so that kKeys[k + 1] stays inside the four keys. A t equal to a key's time falls
  // in the segment that ends there: 0.2 gives k = 0 and s = 1.
  int k = 0;
  while (k < 2 && t > kKeys[k + 1].time) ++k;
  const Key& a = kKeys[k];
  const Key& b = kKeys[k + 1];
  const float span = b.time - a.time;
  const float s = (t - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  // The tangents are slopes per unit of t while s runs from 0 to 1 over the segment, so each is
  // scaled by span.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.out + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * span * b.in;
}

void FennowCupRankUp2::GetComponent() {
  content_ = Find("Content");
  common_ = Find("Common");
  Node* area = Find("ListArea").Get();
  scroll_ = area ? area->FindDeep("ScrollView") : nullptr;
  list_ = scroll_ ? Ref<RecyclingList>(scroll_->GetComponent<RecyclingList>()) : nullptr;
  Node* bottom = League() ? Find("MaskBottom").Get() : common_.Get();
  if (Node* button = bottom ? bottom->FindDeep("BtnContinue") : nullptr)
    continue_ = button->GetComponent<Button>();
  // Index i stands for rank i + 1. All three start hidden; OnOpenFinish shows the one for the
  // player's new rank.
  for (int i = 0; i < 3; ++i) {
    celebrations_[i] = common_ ? common_->FindDeep(Format("Top{0}", i + 1)) : nullptr;
    UGUIUtil::SetActive(celebrations_[i], false);
  }
  if (Node* bubble = common_ ? common_->FindDeep("ChestBubble") : nullptr)
    bubble_ = std::make_unique<FennowCupChestBubble>(*bubble, *this);
  // The callback tests bubble_ at the tap, so a layout without a ChestBubble node ignores it.
  widgets_ = std::make_unique<CupListWidgets>(*this, [this](int rank, Node& chest) {
    if (bubble_) bubble_->OpenChestBubble(rank, chest);
  });
  if (!League()) {
    Node* time = common_ ? common_->FindDeep("Time") : nullptr;
    Node* text = time ? time->FindDeep("TimeTxt") : nullptr;
    countdown_.Bind(text ? Ref<Label>(text->GetComponent<Label>()) : nullptr);
  }
  // The floating row is given no chest callback, and RefreshChest keeps the chest hidden on such a
  // row. It stays off until OnOpenFinish lays it over the old row.
  if (Node* mine = scroll_ ? scroll_->FindDeep("myRankItem") : nullptr) {
    my_rank_item_ = std::make_unique<FennowCupListItem>(*mine, *this, nullptr);
    my_rank_item_->SetActive(false);
  }
}

void FennowCupRankUp2::RegisterUIEvent() {
  UGUIUtil::BindButton(continue_, this, [] {
    if (auto* logic = LogicManager::Find<FennowCupUILogic>()) logic->CloseRankUpUI();
  });
}

void FennowCupRankUp2::UnRegisterUIEvent() { UGUIUtil::UnbindButton(continue_, this); }

// Rebuilds the old order from the current one by taking the player out and numbering the others
// afresh. With five rows and a climb from 4 to 2, position 2 is skipped, positions 1, 3 and 4
// become ranks 1, 2 and 3, the player is put in at 4, and position 5 keeps rank 5.
void FennowCupRankUp2::FillTempList() {
  FennowCupDataManager* cup = Cup();
  temp_list_.clear();
  if (!cup) return;
  const RankListData& list = cup->CurRankList();
  const RankData& me = list.myData;
  my_temp_data_ = me;
  my_temp_data_.rank = me.prevRank;
  prev_rank_ = me.prevRank;
  const int new_rank = me.rank;
  // The old rank is copied out before this call; the rest of the popup reads prev_rank_ and
  // my_temp_data_, not the manager's prevRank.
  cup->SyncMyPrevRank();
  // The others keep their order; the player goes back to the old place.
  for (int position = 1; position <= static_cast<int>(list.dataList.size()); ++position) {
    if (position == new_rank) continue;
    RankData row = list.dataList[position - 1];
    row.rank = static_cast<int>(temp_list_.size()) + 1;
    temp_list_.push_back(row);
    // size + 1 is the rank the next row would get; when that is the player's old rank, the player
    // takes it and the following row moves one further.
    if (static_cast<int>(temp_list_.size()) + 1 == my_temp_data_.rank) temp_list_.push_back(my_temp_data_);
  }
  // An old rank beyond the end puts the player last, still carrying that rank, so the lookup by
  // prev_rank_ finds the row.
  if (my_temp_data_.rank > static_cast<int>(temp_list_.size())) temp_list_.push_back(my_temp_data_);
}

// A rank missing from the plan stays -1 instead of becoming item 0; MoveItemToCenter ignores it.
int FennowCupRankUp2::ItemOfRank(const CupRowPlan& plan, int rank) const {
  const int index = plan.IndexOf(rank);
  return index < 0 ? -1 : index + 1;
}

int FennowCupRankUp2::ItemCount(const CupRowPlan& plan) const {
  return static_cast<int>(plan.rows.size()) + (League() ? 2 : 1);
}

void FennowCupRankUp2::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  data_ = std::dynamic_pointer_cast<FennowCupRankUpData>(data);
  if (!data_) data_ = std::make_shared<FennowCupRankUpData>();
  if (Ref<Node> top = Find("Top"); top && League()) CupLeagueHeader::RefreshTrophies(*this, *top);
  // Both flags are set before list_->Init, because the provider consults them for the items it
  // serves.
  rank_up_ = true;
  hide_myself_ = false;
  FillTempList();
  if (League()) {
    temp_plan_.Build(temp_list_);
  } else {
    temp_plan_.BuildWithoutLines(temp_list_);
  }
  if (list_) {
    list_->Init(this, ItemCount(temp_plan_), [this](int index) { return ProvideItem(index); });
    list_->RefreshShownItems();
    MoveItemToCenter(ItemOfRank(temp_plan_, prev_rank_));
  }
  if (League()) {
    CupLeagueHeader::RefreshLeagueTip(Find<Label>("KeepTxt"));
  } else {
    countdown_.Restart();
  }
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum("rank_main"),
                                         analyze::DlgShow::SourceEnum("game_end_scr"));
}

Node* FennowCupRankUp2::ProvideItem(int index) {
  const CupRowPlan& plan = Plan();
  const char* row_template = League() ? "FennowCupMainItem2" : "FennowCupMainItem";
  if (index == 0 && !League()) {
    Node& item = list_->NewItem("FennowCupTop3Item");
    // The recycler may serve the podium on another node than before; the widget is then built anew
    // for that node.
    if (!podium_ || !podium_->IsOn(item)) podium_ = std::make_unique<FennowCupTop3Item>(item, *this);
    const FennowCupDataManager* cup = Cup();
    podium_->Refresh(rank_up_ || !cup ? temp_list_ : cup->CurRankList().dataList);
    return &item;
  }
  // Reached by a league list's first and last items, which are spacers. A classic list that asks
  // past its end gets a row with its content off.
  if (index <= 0 || index > static_cast<int>(plan.rows.size()))
    return League() ? &list_->NewItem("EmptyItem") : &widgets_->DataRow(*list_, row_template, nullptr);
  const CupRowPlan::Row& row = plan.rows[index - 1];
  // Lines served while move_ is set come without content, matching the ones OnOpenFinish has
  // already blanked, so no line pops up under the floating row.
  if (row.type == Type::PROMOTE_LINE || row.type == Type::DEMOTE_LINE)
    return &widgets_->Line(*list_, row.type, !move_);
  // The player's own row keeps its place but stays blank during the travel; it is the gap the
  // floating row lands on.
  const bool blank = row.data.isSelf && hide_myself_;
  return &widgets_->DataRow(*list_, row_template, blank ? nullptr : &row.data);
}

void FennowCupRankUp2::MoveItemToCenter(int index) {
  if (index < 0 || !list_) return;
  // The first jump brings the item into view so that it has a node to measure. The second passes
  // half the free height as offset: a 900 viewport and a 100 item give 400, and an item taller
  // than the viewport gives 0.
  list_->MoveToItem(index, 0);
  if (const Node* item = list_->ShownItem(index))
    list_->MoveToItem(index, std::max((list_->ViewportSize() - list_->ItemSize(*item)) * 0.5f, 0.0f));
}

void FennowCupRankUp2::ForEachShown(const CupListWidgets::Visit& visit) const {
  if (list_) widgets_->ForEachShown(*list_, visit);
}

void FennowCupRankUp2::SetScrollEnabled(bool on) {
  if (ScrollView* scroll = scroll_ ? scroll_->GetComponent<ScrollView>() : nullptr) {
    // Movement left over from a drag would otherwise add to what the tween does to the content.
    scroll->StopMovement();
    scroll->SetEnabled(on);
  }
}

void FennowCupRankUp2::DoShowAnimation(const std::string&) {
  SetMaskVisible(PopupMaskColor().a);
  // The mask stays up through the whole climb and is hidden by the landing's last callback, or by
  // the close.
  ShowTouchMask();
  sequence_.Kill();
  sequence_ = Tween::Sequence(this);
  Play(content_.Get(), "RankUp_come");
  // Continue is shrunk to nothing here and grows back in OnRankMoveComplete, so each way out of
  // the climb has to pass through there.
  if (continue_) continue_->GetNode().SetLocalScale(0);
  if (list_) widgets_->AppendComeIn(sequence_, *list_);
  sequence_.AppendInterval(0.15f);
  sequence_.AppendCallback([this] { OnOpenFinish(); });
}

void FennowCupRankUp2::OnOpenFinish() {
  PopupBase::OnOpenFinish();
  FennowCupDataManager* cup = Cup();
  // Without the pieces for a climb the popup goes straight to the landing, which shows Continue
  // and lifts the touch mask.
  if (!cup || !list_ || !my_rank_item_) return OnRankMoveComplete();
  const int rank = cup->MyRank();
  if (rank >= 1 && rank <= 3) UGUIUtil::SetActive(celebrations_[rank - 1], true);
  const int from = ItemOfRank(temp_plan_, prev_rank_);
  my_rank_item_->SetActive(true);
  my_rank_item_->Refresh(my_temp_data_);
  if (Node* start = list_->ShownItem(from); start && my_rank_item_->GetNode())
    my_rank_item_->GetNode()->SetPosition(start->WorldRect().Center());
  SetScrollEnabled(false);
  // Runs at 0.55 seconds, ahead of the 0.7 second scale below that swaps the plans, so Plan()
  // still gives the old order here.
  Tween::DelayedCall(this, 0.55f, [this, rank] {
    ForEachShown([](FennowCupListItem*, FennowCupRankLineItem* line) {
      if (line) line->SetContentActive(false);
    });
    list_->ForEachShownItem([this, rank](int index, Node& item) {
      const CupRowPlan& plan = Plan();
      if (index < 1 || index > static_cast<int>(plan.rows.size())) return;
      const CupRowPlan::Row& row = plan.rows[index - 1];
      // Old ranks from the new place onward make room. In a climb from 5 to 3 the shown rows of
      // old rank 3, 4, 6 and beyond slide down by one row height.
      if (row.type != Type::DATA || row.data.isSelf || row.data.rank < rank) return;
      if (FennowCupListItem* widget = widgets_->RowOf(item)) widget->DoLocalMoveY();
    });
  });
  Node* floating = my_rank_item_->GetNode();
  Tween::Scale(floating, 1.04f, 0.7f).SetEase(Ease::OutBack).OnComplete([this, rank, from] {
    FennowCupDataManager* now = Cup();
    if (!now) return OnRankMoveComplete();
    // From here ProvideItem serves plan_. The refresh below also puts rows that slid down back to
    // offset zero, now holding the data of the new order.
    rank_up_ = false;
    hide_myself_ = true;
    if (League()) {
      plan_.Build(now->CurRankList().dataList);
    } else {
      plan_.BuildWithoutLines(now->CurRankList().dataList);
    }
    list_->SetItemCount(ItemCount(plan_), false);
    list_->RefreshShownItems();
    my_temp_data_.rank = rank;
    my_rank_item_->Refresh(my_temp_data_);
    PlayRankMove(from, ItemOfRank(plan_, rank));
  });
}

float FennowCupRankUp2::TemplateSize(std::string_view name) const {
  const RecyclingList::ItemTemplate* item = list_ ? list_->FindTemplate(name) : nullptr;
  return item && item->node ? item->node->Size().y + item->padding : 0;
}

// Prefers the measured size of an item in view. Items out of view fall back to their template, and
// rows to start_size, so the result is an estimate for those.
float FennowCupRankUp2::ItemHeight(int index, float start_size) const {
  if (const Node* item = list_->ShownItem(index); item && list_->ItemSizeWithPadding(*item) > 0)
    return list_->ItemSizeWithPadding(*item);
  const int at = index - 1;
  if (index == 0 && !League()) return TemplateSize("FennowCupTop3Item");
  // The test for index 0 has to come before the plan is read, as at would be -1.
  if (index == 0 || at >= static_cast<int>(plan_.rows.size())) return TemplateSize("EmptyItem");
  switch (plan_.rows[at].type) {
    case Type::DEMOTE_LINE: return TemplateSize("DemoteLine");
    case Type::PROMOTE_LINE: return TemplateSize("PromoteLine");
    default: return start_size;
  }
}

void FennowCupRankUp2::PlayRankMove(int from, int to) {
  Node* floating = my_rank_item_ ? my_rank_item_->GetNode() : nullptr;
  if (from == to || !list_ || !floating) {
    SetScrollEnabled(false);
    return OnRankMoveComplete();
  }
  const Node* start = list_->ShownItem(from);
  const float start_size = start ? list_->ItemSizeWithPadding(*start) : 0;
  // The old row's size is the unit for all rows out of view, so without it no distance can be
  // worked out.
  if (start_size <= 0) {
    DebugUtility::LogError("FennowCup", Format("无法获取排名列表项尺寸: {0}", from));
    // The landing restores the list and the buttons, so the win goes on.
    return OnRankMoveComplete();
  }
  move_.Kill();
  SetScrollEnabled(false);
  const float direction = to >= from ? 1.0f : -1.0f;
  // Classic rows are all one size; a league list also passes its lines.
  float distance = 0;
  if (League()) {
    // Adds the items from the upper place up to, but not including, the lower one. Going from item
    // 12 to item 5 sums items 5 to 11, which is the gap between the tops of both.
    for (int index = std::min(from, to); index < std::max(from, to); ++index)
      distance += ItemHeight(index, start_size);
  } else {
    distance = start_size * static_cast<float>(std::abs(to - from));
  }
  // Also guards the divisions by distance in the tween below.
  if (distance <= 0) return OnRankMoveComplete();
  float list_move = distance;
  std::optional<std::pair<Vec2, Vec2>> rise;
  const Node* viewport = scroll_ ? scroll_->Find("Viewport") : nullptr;
  if (direction < 0 && viewport && floating->Parent() && list_->Content().Parent()) {
    // A target within the first screenful cannot be brought under the row: the row rises to it instead.
    float above = 0;
    // Works out where the target row rests when the list is scrolled to its top. With 140 above it
    // and a height of 100, its centre lies 190 below the viewport's upper edge.
    for (int index = 0; index < to; ++index) above += ItemHeight(index, start_size);
    const float height = list_->ItemSize(*start);
    if (above + height <= list_->ViewportSize()) {
      const Vec2 target = viewport->TransformPoint(
          {viewport->LocalRect().Center().x, viewport->LocalRect().Max().y - above - height / 2});
      const Vec2 row = floating->WorldRect().Center();
      // The same gap is measured twice because the floating row and the list content have
      // different parents, whose scales may differ.
      const float up = floating->Parent()->InverseTransformPoint(target).y -
                       floating->Parent()->InverseTransformPoint(row).y;
      const float gap = list_->Content().Parent()->InverseTransformPoint(target).y -
                        list_->Content().Parent()->InverseTransformPoint(row).y;
      if (up > 0 && gap > 0) {
        const Vec2 at = floating->AnchoredPosition();
        rise = std::pair{at, at + Vec2{0, up}};
        // The list covers what the row does not: with a distance of 1000 and a gap of 300, the
        // list slides 700 while the row rises the rest.
        list_move = std::max(distance - gap, 0.0f);
      }
    }
  }
  // Longer trips run faster. A distance of 1000 gives t = 0.5, a speed of 1200 and about 0.83
  // seconds; a distance of 100 would take 0.15 seconds and is held at the 0.25 minimum.
  const float t = std::clamp(distance / RankMoveDistanceForMaxSpeed, 0.0f, 1.0f);
  const float speed = RankMoveSpeed * (1 + (RankMoveMaxSpeedMultiplier - 1) * t);
  const float duration = std::max(distance / std::max(speed, 1.0f), RankMoveMinDuration);
  if (AudioManager::HasInstance()) {
    AudioManager::Instance().PlayLoopSound(AudioConst::RANK_UP);
    // Records that this popup started the loop, so the landing, the close or the deletion stops it
    // once.
    loop_sound_ = true;
  }
  // Each step moves the list by what the curve moved since the last one, so rows that turn out another size
  // than the list guessed, as they come into view, keep their places on screen.
  Ref<Node> content = &list_->Content(), row = floating;
  // Shared so that the last value survives between calls, and copies of the callback go on from
  // the same one.
  auto last = std::make_shared<float>(0.0f);
  move_ = Tween::Value(this, 0, 1, duration,
                       [content, row, last, distance, list_move, direction, rise](float v) {
                         const float value = RankMoveCurve(v) * distance;
                         const float step = value - std::exchange(*last, value);
                         if (content) {
                           // The step's share of the whole trip is applied to list_move. With a
                           // distance of 1000, a list_move of 700 and a step of 50, a climb moves
                           // the content by -35.
                           const float by = direction * (step / distance) * list_move;
                           content->SetAnchoredPosition(
                               {content->AnchoredPosition().x, content->AnchoredPosition().y + by});
                         }
                         if (rise && row) {
                           // The row is placed between its two end points outright, not by steps,
                           // since nothing else moves it meanwhile.
                           const float share = std::clamp(value / distance, 0.0f, 1.0f);
                           row->SetAnchoredPosition(rise->first + (rise->second - rise->first) * share);
                         }
                       })
              .SetEase(Ease::Linear)
              .OnComplete([this] { OnRankMoveComplete(); });
}

// The common end of the climb, reached by the finished tween and by the early exits. It must work
// with no list, floating row or manager.
void FennowCupRankUp2::OnRankMoveComplete() {
  if (std::exchange(loop_sound_, false) && AudioManager::HasInstance())
    AudioManager::Instance().StopLoopSound();
  sequence_.Kill();
  sequence_ = Tween::Sequence(this);
  if (Node* floating = my_rank_item_ ? my_rank_item_->GetNode() : nullptr)
    Tween::Scale(floating, 1, 0.35f).SetEase(Ease::OutBack, 5);
  if (AudioManager::HasInstance()) AudioManager::Instance().PlaySound(AudioConst::RANK_FIRE_WORK);
  Play(content_.Get(), "RankUp_effect");
  ForEachShown([](FennowCupListItem*, FennowCupRankLineItem* line) {
    if (line) line->SetContentActive(true);
  });
  if (continue_) Tween::Scale(&continue_->GetNode(), 1, 0.5f).SetEase(Ease::OutBack);
  sequence_.AppendInterval(0.2f);
  sequence_.AppendInterval(0.3f);
  sequence_.AppendCallback([this] {
    // The flags are reset before the refresh, so the real row is back in the list before the
    // floating one on top of it is switched off.
    hide_myself_ = false;
    rank_up_ = false;
    if (list_) {
      list_->SetItemCount(ItemCount(plan_), false);
      list_->RefreshShownItems();
    }
    if (my_rank_item_) my_rank_item_->SetActive(false);
    move_ = {};
    SetScrollEnabled(true);
    const FennowCupDataManager* cup = Cup();
    const int rank = cup ? cup->MyRank() : 0;
    if (rank >= 1 && rank <= 3) UGUIUtil::SetActive(celebrations_[rank - 1], false);
    HideTouchMask();
  });
}

void FennowCupRankUp2::DoHideAnimation(const std::string&) {
  ShowTouchMask();
  // A climb still running would end in OnRankMoveComplete, which starts a sequence of its own in place of the
  // close's, and the popup would never go.
  move_.Kill();
  move_ = {};
  if (std::exchange(loop_sound_, false) && AudioManager::HasInstance())
    AudioManager::Instance().StopLoopSound();
  sequence_.Kill();
  sequence_ = Tween::Sequence(this);
  widgets_->AppendOut(sequence_, list_, content_, "RankUp_out");
  sequence_.AppendCallback([this] {
    HideTouchMask();
    OnCloseFinish();
  });
}

void FennowCupRankUp2::OnCloseFinish() {
  // The callback is moved out before it runs, so a second close, even one started from inside it,
  // finds it empty.
  if (data_ && data_->OnClose) std::exchange(data_->OnClose, nullptr)();
  PopupBase::OnCloseFinish();
}

void FennowCupRankUp2::OnUpdate() {
  PopupBase::OnUpdate();
  if (!League()) countdown_.Tick();
}

void FennowCupRankUp2::OnDelete() {
  // Deletion can come in the middle of a climb, without the hide animation, so the sound, the
  // tweens and the scroll lock are released here too.
  if (std::exchange(loop_sound_, false) && AudioManager::HasInstance())
    AudioManager::Instance().StopLoopSound();
  move_.Kill();
  move_ = {};
  sequence_.Kill();
  SetScrollEnabled(true);
  PopupBase::OnDelete();
}

}  // namespace purlwick
