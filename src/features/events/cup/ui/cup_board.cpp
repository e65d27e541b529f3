/*
 * Shows the leaderboard as a recycled list, with a countdown and a docked copy of the player's row
 * for when the real one is out of sight. OnInit turns the current list into a row plan, and
 * ProvideItem draws from that plan on demand. The league form has promotion and demotion lines;
 * the classic form has a top item in front instead, which shifts its item indices by one. Opening
 * and closing run as tween sequences under a touch mask.
 */
#include "features/events/cup/ui/cup_board.h"

#include <cmath>

#include "base/debug_utility.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "features/events/cup/model/cup_ui_logic.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"

namespace purlwick {
namespace {

using Type = CupRowPlan::Type;

FennowCupDataManager* Cup() { return FennowCupDataManager::BoundOrNull(); }

FennowCupUILogic* Logic() { return LogicManager::Find<FennowCupUILogic>(); }

void Play(Node* node, std::string_view state) {
  if (Animator* animator = node ? node->GetComponent<Animator>() : nullptr;
      animator && animator->HasState(state))
    animator->Play(state);
}

// Compares heights only, and touching edges count as outside. With a viewport from 0 to 100, an
// item from 90 to 120 is inside and one from 100 to 130 is not.
bool InViewport(const Node& item, const Node& viewport) {
  const Rect a = item.WorldRect(), b = viewport.WorldRect();
  return a.Max().y > b.Min().y && a.Min().y < b.Max().y;
}

}  // namespace

void FennowCupUIView2::GetComponent() {
  close_ = Find<Button>("BtnClose");
  help_ = Find<Button>("BtnHelp");
  scroll_ = Find("ScrollView");
  list_ = scroll_ ? Ref<RecyclingList>(scroll_->GetComponent<RecyclingList>()) : nullptr;
  content_ = Find("Content");
  Node* top = Find("Top").Get();
  Node* time = top ? top->FindDeep("Time") : nullptr;
  Node* time_text = time ? time->FindDeep("TimeTxt") : nullptr;
  countdown_.Bind(time_text ? Ref<Label>(time_text->GetComponent<Label>()) : nullptr);
  if (Ref<Node> bubble = Find("ChestBubble"))
    bubble_ = std::make_unique<FennowCupChestBubble>(*bubble, *this);
  widgets_ = std::make_unique<CupListWidgets>(*this, [this](int rank, Node& chest) {
    if (bubble_) bubble_->OpenChestBubble(rank, chest);
  });
  if (Node* mine = scroll_ ? scroll_->FindDeep("myRankItem") : nullptr) {
    // Gets no chest callback, unlike the list's rows, and stays hidden until RefreshMyRankItem
    // docks it.
    my_rank_item_ = std::make_unique<FennowCupListItem>(*mine, *this, nullptr);
    my_rank_item_->SetActive(false);
  }
}

void FennowCupUIView2::RegisterUIEvent() {
  UGUIUtil::BindButton(close_, this, [] {
    if (FennowCupUILogic* logic = Logic()) logic->CloseUI();
  });
  UGUIUtil::BindButton(help_, this, [] {
    if (FennowCupUILogic* logic = Logic()) logic->ShowHelp("rank_main");
  });
}

void FennowCupUIView2::UnRegisterUIEvent() {
  UGUIUtil::UnbindButton(close_, this);
  UGUIUtil::UnbindButton(help_, this);
  scrolled_ = {};
}

void FennowCupUIView2::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  data_ = std::dynamic_pointer_cast<FennowCupUIData>(data);
  if (!data_) data_ = std::make_shared<FennowCupUIData>();
  if (Ref<Node> top = Find("Top"); top && League()) {
    CupLeagueHeader::RefreshTrophies(*this, *top);
    CupLeagueHeader::RefreshLeagueTip(top->FindDeep("Tips") ? top->FindDeep("Tips")->GetComponent<Label>()
                                                            : nullptr);
  }
  FennowCupDataManager* cup = Cup();
  if (cup && list_) {
    if (League()) {
      plan_.Build(cup->CurRankList().dataList);
    } else {
      plan_.BuildWithoutLines(cup->CurRankList().dataList);
    }
    list_->Init(this, ItemCount(), [this](int index) { return ProvideItem(index); });
    // Centring comes before the placeholder check, which measures the player's row and so needs it
    // to be built.
    MoveRankToCenter(cup->MyRank());
    if (NeedTailPlaceholder()) {
      // The row goes into the plan before the count is updated, so ProvideItem finds a row for the
      // new last index.
      plan_.rows.push_back({Type::TAIL_PLACEHOLDER, {.isEmpty = true}});
      list_->SetItemCount(ItemCount(), false);
    }
    // `scroll_` needs no check here, because `list_` was taken from it.
    if (ScrollView* scroll = scroll_->GetComponent<ScrollView>())
      scrolled_ = scroll->onValueChanged.Connect([this](Vec2) { RefreshMyRankItem(); });
  }
  RefreshMyRankItem();
  countdown_.Restart();
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum("rank_main"),
                                         analyze::DlgShow::SourceEnum("homepage_scr"));
}

// Turns a rank into a list index. In the classic form plan row 4 is item 5, after the top item; a
// missing rank stays negative in both forms.
int FennowCupUIView2::ItemOfRank(int rank) const {
  const int index = plan_.IndexOf(rank);
  return index < 0 || League() ? index : index + 1;
}

int FennowCupUIView2::ItemCount() const { return static_cast<int>(plan_.rows.size()) + (League() ? 0 : 1); }

Node* FennowCupUIView2::ProvideItem(int index) {
  if (!League() && index == 0) return &list_->NewItem("topItem");
  const int at = League() ? index : index - 1;
  if (at < 0 || at >= static_cast<int>(plan_.rows.size())) return nullptr;
  const CupRowPlan::Row& row = plan_.rows[at];
  if (row.type == Type::PROMOTE_LINE || row.type == Type::DEMOTE_LINE)
    return &widgets_->Line(*list_, row.type, true);
  // The tail placeholder uses the ordinary row prefab with null data, so it takes up a row without
  // showing a player.
  const bool empty = row.type == Type::TAIL_PLACEHOLDER;
  return &widgets_->DataRow(*list_, League() ? "FennowCupMainItem2" : "FennowCupMainItem",
                            empty ? nullptr : &row.data);
}

void FennowCupUIView2::MoveRankToCenter(int rank) {
  const int index = ItemOfRank(rank);
  if (index < 0 || !list_) return;
  // The first move gets the row built so its size can be read; the second centres it. A row of 120
  // in a viewport of 1000 gets an offset of 440, and one taller than the viewport gets 0.
  list_->MoveToItem(index, 0);
  if (const Node* item = list_->ShownItem(index))
    list_->MoveToItem(index, std::max((list_->ViewportSize() - list_->ItemSize(*item)) * 0.5f, 0.0f));
}

bool FennowCupUIView2::NeedTailPlaceholder() const {
  const FennowCupDataManager* cup = Cup();
  if (!cup || !list_) return false;
  const int rank = cup->MyRank();
  const int index = ItemOfRank(rank);
  const Node* item = index >= 0 ? list_->ShownItem(index) : nullptr;
  if (rank <= 0 || !item) return false;
  const float size = list_->ItemSizeWithPadding(*item);
  if (size <= 0) return false;
  // Rounds up to count a partly visible row. A viewport of 1000 and rows of 130 give 8, so with 50
  // players the placeholder is added for ranks 1 to 42 and left out from 43 on.
  const int last_page = std::max(static_cast<int>(std::ceil(list_->ViewportSize() / size)), 1);
  DebugUtility::Log("FennowCup", Format("lastPageRowCount: {0}", last_page));
  return static_cast<int>(cup->CurRankList().dataList.size()) - last_page >= rank;
}

void FennowCupUIView2::RefreshMyRankItem() {
  if (!my_rank_item_) return;
  FennowCupDataManager* cup = Cup();
  const int index = cup ? ItemOfRank(cup->MyRank()) : -1;
  if (!cup || cup->MyRank() <= 0 || index < 0 || !list_) return my_rank_item_->SetActive(false);
  const Node* item = list_->ShownItem(index);
  const Node* viewport = scroll_ ? scroll_->Find("Viewport") : nullptr;
  // The list recycles its rows, so a missing item means the player's row is out of sight, just
  // like one outside the viewport.
  const bool docked = !item || (viewport && !InViewport(*item, *viewport));
  my_rank_item_->SetActive(docked);
  if (!docked) return;
  my_rank_item_->Refresh(cup->CurRankList().myData);
  // Half the height difference moves the copy to the lower edge if it is anchored and pivoted at
  // the centre: 120 in 1000 gives -440.
  if (Node* node = my_rank_item_->GetNode(); node && viewport)
    node->SetAnchoredPosition({node->AnchoredPosition().x, (node->Size().y - viewport->Size().y) * 0.5f});
}

void FennowCupUIView2::OnUpdate() {
  PopupBase::OnUpdate();
  countdown_.Tick();
}

void FennowCupUIView2::DoShowAnimation(const std::string&) {
  Node& root = ContentRoot();
  root.SetActive(false);
  ShowTouchMask();
  // Ends a sequence still running, so its callbacks don't interfere with the new one.
  sequence_.Kill();
  sequence_ = Tween::Sequence(this);
  const std::string come = League() ? "MainView2_come" : "MainView_come";
  // The content is activated first and its animation started after that, within one callback. The
  // rows follow, and touches are let through only once the last step has reported the popup open.
  sequence_.AppendCallback([this, come] {
    ContentRoot().SetActive(true);
    Play(content_.Get(), come);
  });
  if (list_) widgets_->AppendComeIn(sequence_, *list_);
  sequence_.AppendCallback([this] {
    PopupBase::OnOpenFinish();
    HideTouchMask();
  });
}

void FennowCupUIView2::DoHideAnimation(const std::string&) {
  ShowTouchMask();
  sequence_.Kill();
  sequence_ = Tween::Sequence(this);
  widgets_->AppendOut(sequence_, list_, content_, League() ? "MainView2_out" : "MainView_out");
  sequence_.AppendCallback([this] {
    HideTouchMask();
    OnCloseFinish();
  });
}

void FennowCupUIView2::OnCloseFinish() {
  sequence_.Kill();
  // Empties the callback before running it, so passing through here again, even from inside the
  // callback, doesn't call it twice.
  if (data_ && data_->OnClose) std::exchange(data_->OnClose, nullptr)();
  PopupBase::OnCloseFinish();
}

}  // namespace purlwick
