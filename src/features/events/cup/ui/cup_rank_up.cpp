#include "features/events/cup/ui/cup_rank_up.h"

#include <algorithm>
#include <cmath>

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

FennowCupDataManager* Cup() {
  FennowCupDataManager* cup = FennowCupDataManager::InstanceOrNull();
  return cup && cup->IsBound() ? cup : nullptr;
}

void Play(Node* node, std::string_view state) {
  if (Animator* animator = node ? node->GetComponent<Animator>() : nullptr;
      animator && animator->HasState(state))
    animator->Play(state);
}

void PlainPlan(CupRowPlan& plan, const std::vector<RankData>& rows) {
  plan = {};
  for (const RankData& row : rows) {
    plan.index_of_rank[row.rank] = static_cast<int>(plan.rows.size());
    plan.rows.push_back({Type::DATA, row});
  }
}

}  // namespace

float FennowCupRankUp2::RankMoveCurve(float t) {
  // (time, value, in-tangent, out-tangent), joined by cubic Hermite segments.
  struct Key {
    float time, value, in, out;
  };
  static constexpr Key kKeys[] = {
      {0, 0, 0, 0}, {0.2f, 0.1f, 1.3f, 1.3f}, {0.7f, 0.9f, 1.3f, 0.9f}, {1, 1, 0, 0}};
  t = std::clamp(t, 0.0f, 1.0f);
  int k = 0;
  while (k < 2 && t > kKeys[k + 1].time) ++k;
  const Key& a = kKeys[k];
  const Key& b = kKeys[k + 1];
  const float span = b.time - a.time;
  const float s = (t - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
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
  for (int i = 0; i < 3; ++i) {
    celebrations_[i] = common_ ? common_->FindDeep(Format("Top{0}", i + 1)) : nullptr;
    UGUIUtil::SetActive(celebrations_[i], false);
  }
  if (Node* bubble = common_ ? common_->FindDeep("ChestBubble") : nullptr)
    bubble_ = std::make_unique<FennowCupChestBubble>(*bubble, *this);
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
  cup->SyncMyPrevRank();
  // The others keep their order; the player goes back to the old place.
  for (int position = 1; position <= static_cast<int>(list.dataList.size()); ++position) {
    if (position == new_rank) continue;
    RankData row = list.dataList[position - 1];
    row.rank = static_cast<int>(temp_list_.size()) + 1;
    temp_list_.push_back(row);
    if (static_cast<int>(temp_list_.size()) + 1 == my_temp_data_.rank) temp_list_.push_back(my_temp_data_);
  }
  if (my_temp_data_.rank > static_cast<int>(temp_list_.size())) temp_list_.push_back(my_temp_data_);
}

int FennowCupRankUp2::ItemOfRank(const CupRowPlan& plan, int rank) const {
  const int index = plan.IndexOf(rank);
  return index < 0 ? -1 : index + 1;
}

void FennowCupRankUp2::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  data_ = std::dynamic_pointer_cast<FennowCupRankUpData>(data);
  if (!data_) data_ = std::make_shared<FennowCupRankUpData>();
  if (Ref<Node> top = Find("Top"); top && League()) CupLeagueHeader::RefreshTrophies(*this, *top);
  rank_up_ = true;
  hide_myself_ = false;
  FillTempList();
  if (League()) {
    temp_plan_.Build(temp_list_);
  } else {
    PlainPlan(temp_plan_, temp_list_);
  }
  if (list_) {
    list_->Init(this, static_cast<int>(temp_plan_.rows.size()) + 2,
                [this](int index) { return ProvideItem(index); });
    list_->RefreshShownItems();
    MoveItemToCenter(ItemOfRank(temp_plan_, prev_rank_));
  }
  if (League()) CupLeagueHeader::RefreshLeagueTip(Find<Label>("KeepTxt"));
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum("rank_main"),
                                         analyze::DlgShow::SourceEnum("game_end_scr"));
}

Node* FennowCupRankUp2::ProvideItem(int index) {
  const CupRowPlan& plan = Plan();
  if (index <= 0 || index > static_cast<int>(plan.rows.size())) return &list_->NewItem("EmptyItem");
  const CupRowPlan::Row& row = plan.rows[index - 1];
  if (row.type == Type::PROMOTE_LINE || row.type == Type::DEMOTE_LINE) {
    Node& item = list_->NewItem(row.type == Type::PROMOTE_LINE ? "PromoteLine" : "DemoteLine");
    auto& line = lines_[item.Id()];
    if (!line) line = std::make_unique<FennowCupRankLineItem>(item);
    line->SetContentActive(!move_);
    return &item;
  }
  Node& item = list_->NewItem(League() ? "FennowCupMainItem2" : "FennowCupMainItem");
  auto& widget = rows_[item.Id()];
  if (!widget)
    widget = std::make_unique<FennowCupListItem>(item, *this, [this](int rank, Node& chest) {
      if (bubble_) bubble_->OpenChestBubble(rank, chest);
    });
  const bool blank = row.data.isEmpty || (row.data.isSelf && hide_myself_);
  widget->SetContentActive(!blank);
  if (!blank) widget->Refresh(row.data);
  return &item;
}

void FennowCupRankUp2::MoveItemToCenter(int index) {
  if (index < 0 || !list_) return;
  list_->MoveToItem(index, 0);
  if (const Node* item = list_->ShownItem(index))
    list_->MoveToItem(index, std::max((list_->ViewportSize() - list_->ItemSize(*item)) * 0.5f, 0.0f));
}

void FennowCupRankUp2::ForEachShown(
    const std::function<void(FennowCupListItem*, FennowCupRankLineItem*)>& visit) {
  if (!list_) return;
  list_->ForEachShownItem([&](int, Node& item) {
    if (auto row = rows_.find(item.Id());
        row != rows_.end() && item.Find("Content") && item.Find("Content")->ActiveSelf())
      visit(row->second.get(), nullptr);
    if (auto line = lines_.find(item.Id()); line != lines_.end()) visit(nullptr, line->second.get());
  });
}

void FennowCupRankUp2::SetScrollEnabled(bool on) {
  if (ScrollView* scroll = scroll_ ? scroll_->GetComponent<ScrollView>() : nullptr) {
    scroll->StopMovement();
    scroll->SetEnabled(on);
  }
}

void FennowCupRankUp2::DoShowAnimation(const std::string&) {
  SetMaskVisible(PopupMaskColor().a);
  ShowTouchMask();
  sequence_.Kill();
  sequence_ = Tween::Sequence(this);
  Play(content_.Get(), "RankUp_come");
  if (continue_) continue_->GetNode().SetLocalScale(0);
  ForEachShown([this](FennowCupListItem* row, FennowCupRankLineItem* line) {
    if (row) {
      row->SetContentActive(false);
      sequence_.AppendCallback([row] {
        row->SetContentActive(true);
        row->PlayAnim("MainItem_come");
      });
    } else {
      line->SetContentActive(false);
      sequence_.AppendCallback([line] {
        line->SetContentActive(true);
        line->PlayAnimCome();
      });
    }
    sequence_.AppendInterval(0.03f);
  });
  sequence_.AppendInterval(0.15f);
  sequence_.AppendCallback([this] { OnOpenFinish(); });
}

void FennowCupRankUp2::OnOpenFinish() {
  PopupBase::OnOpenFinish();
  FennowCupDataManager* cup = Cup();
  if (!cup || !list_ || !my_rank_item_) return OnRankMoveComplete();
  const int rank = cup->MyRank();
  if (rank >= 1 && rank <= 3) UGUIUtil::SetActive(celebrations_[rank - 1], true);
  const int from = ItemOfRank(temp_plan_, prev_rank_);
  my_rank_item_->SetActive(true);
  my_rank_item_->Refresh(my_temp_data_);
  if (Node* start = list_->ShownItem(from); start && my_rank_item_->GetNode())
    my_rank_item_->GetNode()->SetPosition(start->WorldRect().Center());
  SetScrollEnabled(false);
  Tween::DelayedCall(this, 0.55f, [this, rank] {
    ForEachShown([](FennowCupListItem*, FennowCupRankLineItem* line) {
      if (line) line->SetContentActive(false);
    });
    list_->ForEachShownItem([this, rank](int index, Node& item) {
      const CupRowPlan& plan = Plan();
      if (index < 1 || index > static_cast<int>(plan.rows.size())) return;
      const CupRowPlan::Row& row = plan.rows[index - 1];
      if (row.type != Type::DATA || row.data.isSelf) return;
      if (auto widget = rows_.find(item.Id()); widget != rows_.end() && row.data.rank >= rank)
        widget->second->DoLocalMoveY();
    });
  });
  Node* floating = my_rank_item_->GetNode();
  Tween::Scale(floating, 1.04f, 0.7f).SetEase(Ease::OutBack).OnComplete([this, rank, from] {
    FennowCupDataManager* now = Cup();
    if (!now) return OnRankMoveComplete();
    rank_up_ = false;
    hide_myself_ = true;
    if (League()) {
      plan_.Build(now->CurRankList().dataList);
    } else {
      PlainPlan(plan_, now->CurRankList().dataList);
    }
    list_->SetItemCount(static_cast<int>(plan_.rows.size()) + 2, false);
    list_->RefreshShownItems();
    my_temp_data_.rank = rank;
    my_rank_item_->Refresh(my_temp_data_);
    PlayRankMove(from, ItemOfRank(plan_, rank));
  });
}

void FennowCupRankUp2::PlayRankMove(int from, int to) {
  Node* floating = my_rank_item_ ? my_rank_item_->GetNode() : nullptr;
  Node* content = list_ ? &list_->Content() : nullptr;
  const Node* viewport = scroll_ ? scroll_->Find("Viewport") : nullptr;
  if (from == to || !floating || !content || !viewport) {
    SetScrollEnabled(false);
    return OnRankMoveComplete();
  }
  const Node* start = list_->ShownItem(from);
  if (!start || list_->ItemSizeWithPadding(*start) <= 0) {
    DebugUtility::LogError("FennowCup", Format("无法获取排名列表项尺寸: {0}", from));
    // The landing restores the list and the buttons, so the win goes on.
    return OnRankMoveComplete();
  }
  SetScrollEnabled(false);
  // Where the list must stand for the new place to sit under the lifted row, as far as its ends allow; what
  // the ends refuse, the row travels itself.
  const float scale = std::abs(content->LossyScale().y) > 1e-4f ? content->LossyScale().y : 1.0f;
  const float from_y = content->AnchoredPosition().y;
  const Rect lifted = floating->WorldRect();
  const float offset = (viewport->WorldRect().Max().y - lifted.Max().y) / scale;
  list_->MoveToItem(to, std::max(offset, 0.0f));
  const float to_y = content->AnchoredPosition().y;
  const Node* target = list_->ShownItem(to);
  const Vec2 row_from = floating->Position();
  const Vec2 row_to = target ? target->WorldRect().Center() : row_from;
  content->SetAnchoredPosition({content->AnchoredPosition().x, from_y});
  const float distance = std::abs(to_y - from_y);
  const float t = std::clamp(distance / RankMoveDistanceForMaxSpeed, 0.0f, 1.0f);
  const float speed = RankMoveSpeed * (1 + (RankMoveMaxSpeedMultiplier - 1) * t);
  const float duration = std::max(distance / std::max(speed, 1.0f), RankMoveMinDuration);
  if (AudioManager::HasInstance()) {
    AudioManager::Instance().PlayLoopSound(AudioConst::RANK_UP);
    loop_sound_ = true;
  }
  Ref<Node> content_ref = content, floating_ref = floating;
  move_ = Tween::Value(this, 0, 1, duration,
                       [content_ref, floating_ref, from_y, to_y, row_from, row_to](float v) {
                         const float eased = RankMoveCurve(v);
                         if (content_ref)
                           content_ref->SetAnchoredPosition(
                               {content_ref->AnchoredPosition().x, from_y + (to_y - from_y) * eased});
                         if (floating_ref) floating_ref->SetPosition(row_from + (row_to - row_from) * eased);
                       })
              .SetEase(Ease::Linear)
              .OnComplete([this] { OnRankMoveComplete(); });
}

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
    hide_myself_ = false;
    rank_up_ = false;
    if (list_) {
      list_->SetItemCount(static_cast<int>(plan_.rows.size()) + 2, false);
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
  sequence_.Kill();
  sequence_ = Tween::Sequence(this);
  sequence_.AppendCallback([this] {
    ForEachShown([](FennowCupListItem* row, FennowCupRankLineItem* line) {
      if (row) row->PlayAnim("MainItem_out");
      if (line) line->PlayAnimOut();
    });
  });
  sequence_.AppendCallback([this] { Play(content_.Get(), "RankUp_out"); });
  sequence_.AppendInterval(0.25f);
  sequence_.AppendCallback([this] {
    HideTouchMask();
    OnCloseFinish();
  });
}

void FennowCupRankUp2::OnCloseFinish() {
  if (data_ && data_->OnClose) std::exchange(data_->OnClose, nullptr)();
  PopupBase::OnCloseFinish();
}

void FennowCupRankUp2::OnDelete() {
  if (std::exchange(loop_sound_, false) && AudioManager::HasInstance())
    AudioManager::Instance().StopLoopSound();
  move_.Kill();
  move_ = {};
  sequence_.Kill();
  SetScrollEnabled(true);
  PopupBase::OnDelete();
}

}  // namespace purlwick
