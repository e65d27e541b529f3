/*
 * Supplies the parts of a cup list screen: the row plan, the row and line widgets, the reward
 * bubble, the podium, the countdown and the league header. CupRowPlan turns ranked data into rows
 * and lines; CupListWidgets fetches an item from the recycling list for an entry and keeps one
 * widget per item id, so a recycled node gets new data without new lookups. A chest tap goes from
 * the row through a stored callback to the screen that owns the bubble. League, rewards and end
 * time are read from the shared data manager at each call; without a manager, lines, zone marks
 * and chests are left out.
 */
#include "features/events/cup/ui/cup_rows.h"

#include <algorithm>

#include "base/format.h"
#include "config/tables.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "features/events/cup/model/cup_hooks.h"
#include "framework/config/config_load_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/ui/ui_panel_base.h"
#include "framework/utility/ugui_util.h"
#include "player/player_row.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

// Both arrays are in rank order: index i belongs to rank i + 1, and the fourth chest serves all
// ranks past 3.
constexpr const char* kMedalNodes[] = {"Gold", "Silver", "Bronze"};
constexpr const char* kChests[] = {"chest1", "chest2", "chest3", "chestOther"};

FennowCupDataManager* Cup() { return FennowCupDataManager::BoundOrNull(); }

Ref<Animator> AnimatorOf(Node* node) {
  return node ? Ref<Animator>(node->GetComponent<Animator>()) : nullptr;
}

void Play(const Ref<Animator>& animator, std::string_view state) {
  // A state the clips lack does nothing.
  if (animator && animator->HasState(state)) animator->Play(state);
}

// A row's avatar and name: the player's own, or the opponent's from the name table.
void ShowWho(UIPanelBase* panel, const Ref<Image>& avatar_image, const Ref<Label>& name,
             const RankData& row) {
  // An opponent's picture and name come from two separate ids, botProfileID and botCfgID.
  const int avatar = row.isSelf ? PlayerRowAvatar() : row.botProfileID;
  if (avatar_image && panel && avatar > 0)
    panel->SetScopedSprite(TextureManager::UserProfileAvatarAtlasPath, CupHooks::AvatarSprite(avatar),
                           avatar_image);
  UGUIUtil::SetText(name, row.isSelf ? PlayerRowName() : FennowCupDataManager::BotName(row.botCfgID));
}

}  // namespace

// ---- The rank row

FennowCupListItem::FennowCupListItem(Node& row, UIPanelBase& panel, OpenChest open_chest)
    : node_(&row), panel_(&panel), open_chest_(std::move(open_chest)) {
  Node* content = row.Find("Content");
  content_ = content;
  animator_ = AnimatorOf(content);
  Bind(other_, content ? content->Find("Other") : nullptr);
  Bind(self_, content ? content->Find("Self") : nullptr);
  Node* chest = content ? content->FindDeep("BtnChest") : nullptr;
  chest_node_ = chest;
  if (chest) {
    chest_button_ = chest->GetComponent<Button>();
    for (int i = 0; i < 4; ++i) chests_[i] = chest->FindDeep(kChests[i]);
    // The callback holds this widget's address, so the widget must stay where it is while the
    // button is bound; CupListWidgets keeps it behind a unique_ptr for that. rank_ is read at the
    // tap, so a recycled row opens the chest of the rank it shows now.
    UGUIUtil::BindButton(chest_button_, &panel, [this] {
      if (open_chest_ && chest_node_) open_chest_(rank_, *chest_node_);
    });
  }
}

// Other and Self hold children of the same names, so one routine fills either layout. The medals
// are looked up below Top3, not below the root.
void FennowCupListItem::Bind(Layout& layout, Node* root) {
  layout.root = root;
  layout.rank = UGUIUtil::FindChildComponent<Label>(root, "RankTxt");
  layout.top3 = UGUIUtil::FindChildObject(root, "Top3");
  for (int i = 0; i < 3; ++i) layout.medals[i] = UGUIUtil::FindChildObject(layout.top3.Get(), kMedalNodes[i]);
  layout.top3_rank = UGUIUtil::FindChildComponent<Label>(root, "Top3RankTxt");
  layout.avatar = UGUIUtil::FindChildComponent<Image>(root, "AvatarImg");
  layout.name = UGUIUtil::FindChildComponent<Label>(root, "NameTxt");
  layout.value = UGUIUtil::FindChildComponent<Label>(root, "ValueTxt");
  layout.up = UGUIUtil::FindChildObject(root, "up");
  layout.down = UGUIUtil::FindChildObject(root, "down");
}

void FennowCupListItem::Refresh(const RankData& data) {
  rank_ = data.rank;
  // Undoes DoLocalMoveY: a slide still running would carry the reused row away from its place, and
  // a finished one would leave it a row too low.
  move_.Kill();
  if (content_) content_->SetAnchoredPosition({0, 0});
  UGUIUtil::SetActive(self_.root, data.isSelf);
  UGUIUtil::SetActive(other_.root, !data.isSelf);
  // Just the layout that was switched on is filled; the hidden one keeps old texts until a refresh
  // turns to it.
  RefreshLayout(data.isSelf ? self_ : other_, data);
  RefreshChest(data.rank);
}

void FennowCupListItem::RefreshLayout(Layout& layout, const RankData& data) {
  // Every field is written, an opponent without a name included, so a recycled row never keeps another's.
  const std::string rank = std::to_string(data.rank);
  UGUIUtil::SetText(layout.rank, rank);
  UGUIUtil::SetText(layout.top3_rank, rank);
  const bool top3 = data.rank >= 1 && data.rank <= 3;
  UGUIUtil::SetActive(layout.top3, top3);
  // The plain rank label and the Top3 group exclude each other, though both labels were given the
  // same number.
  UGUIUtil::SetActive(layout.rank, !top3);
  // The three medals are drawn in the row; a recycled row only switches between them.
  for (int i = 0; i < 3; ++i) UGUIUtil::SetActive(layout.medals[i], top3 && data.rank == i + 1);
  ShowWho(panel_.Get(), layout.avatar, layout.name, data);
  UGUIUtil::SetText(layout.value, std::to_string(data.value));
  // Outside a league, or with no rule for it, both marks stay off. With a PromoteRank of 5 and a
  // DemoteRank of 16, ranks 1 to 5 show up, ranks 6 to 15 show neither, and 16 onward show down.
  bool up = false, down = false;
  if (const FennowCupDataManager* cup = Cup(); cup && cup->CurLeague() > 0) {
    const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
    if (const auto* rule = tables ? tables->TbrankLeague.GetOrDefault(cup->CurLeague()) : nullptr) {
      up = data.rank >= 1 && data.rank <= rule->PromoteRank;
      down = data.rank >= 1 && data.rank >= rule->DemoteRank;
    }
  }
  UGUIUtil::SetActive(layout.up, up);
  UGUIUtil::SetActive(layout.down, down);
}

void FennowCupListItem::RefreshChest(int rank) {
  // Stored before the early return, so that rank_ is right even for a row without a chest node.
  rank_ = rank;
  if (!chest_node_) return;
  FennowCupDataManager* cup = Cup();
  // A row made without a callback shows no chest, since a tap on it could open nothing. The
  // popup's floating row relies on this.
  const bool has = open_chest_ && cup && rank > 0 && !cup->GetRewards(rank).empty();
  chest_node_->SetActive(has);
  // Rank 2 lights the second picture alone; rank 7 lights the last. With has false all four go
  // off.
  for (int i = 0; i < 4; ++i) UGUIUtil::SetActive(chests_[i], has && (i < 3 ? rank == i + 1 : rank > 3));
}

void FennowCupListItem::SetActive(bool on) { UGUIUtil::SetActive(node_, on); }
void FennowCupListItem::SetContentActive(bool on) { UGUIUtil::SetActive(content_, on); }
void FennowCupListItem::PlayAnim(std::string_view state) { Play(animator_, state); }

void FennowCupListItem::DoLocalMoveY() {
  if (!content_ || !node_) return;
  move_.Kill();
  // Moves the content by one row height and leaves the item node alone, so the list's own layout
  // is not disturbed. The move is relative, so an earlier slide is killed first and the new one
  // starts from where the content stands.
  move_ = Tween::MoveAnchoredY(content_, -node_->Size().y, MoveDownDuration).SetRelative();
}

// ---- Lines

FennowCupRankLineItem::FennowCupRankLineItem(Node& line) : node_(&line) {
  content_ = line.Find("Content");
  // The animator sits on the line itself and not on Content as it does in a row, so blanking the
  // content leaves the animator's node active.
  animator_ = AnimatorOf(&line);
}
void FennowCupRankLineItem::SetActive(bool on) { UGUIUtil::SetActive(node_, on); }
void FennowCupRankLineItem::SetContentActive(bool on) { UGUIUtil::SetActive(content_, on); }
void FennowCupRankLineItem::PlayAnimCome() { Play(animator_, "RankLine_come"); }
void FennowCupRankLineItem::PlayAnimOut() { Play(animator_, "RankLine_out"); }

// ---- The chest bubble

FennowCupChestBubble::FennowCupChestBubble(Node& root, UIPanelBase& panel) : root_(&root), panel_(&panel) {
  close_ = UGUIUtil::FindChildComponent<Button>(&root, "ChestBubbleBtn");
  bubble_node_ = root.FindDeep("BubbleNode");
  bubble_bg_ = UGUIUtil::FindChildObject(bubble_node_.Get(), "BubbleBg");
  arrow_ = UGUIUtil::FindChildObject(bubble_bg_.Get(), "BubbleBgArrow");
  award_ = UGUIUtil::FindChildObject(bubble_bg_.Get(), "BubbleAward");
  // The award node from the layout is both the first entry of the pool and the model that Fill
  // clones.
  if (award_) items_.push_back(award_);
  UGUIUtil::BindButton(close_, &panel, [this] { OnClickBubbleClose(); });
  SetActive(false);
}

void FennowCupChestBubble::SetActive(bool on) {
  if (!root_) return;
  // A finished close leaves the scale at 0, so it is put back to full size here whether the bubble
  // is being shown or hidden.
  root_->SetLocalScale(1);
  root_->SetActive(on);
}

// The order matters: the bubble is switched on at full scale, filled so that its width is known,
// aligned by that width, and then shrunk to 0 for the opening tween. Measured after the shrink,
// its rectangle would have no size. A rank without rewards leaves the bubble as it was.
void FennowCupChestBubble::OpenChestBubble(int rank, Node& chest) {
  FennowCupDataManager* cup = Cup();
  if (!cup || !bubble_bg_ || !award_) return;
  const std::vector<cfg::AwardItem> rewards = cup->GetRewards(rank);
  if (rewards.empty()) return;
  SetActive(true);
  Fill(rewards);
  AlignToChest(chest);
  TweenScale(true);
}

void FennowCupChestBubble::Fill(const std::vector<cfg::AwardItem>& rewards) {
  while (items_.size() < rewards.size()) items_.push_back(&Cloner::Clone(*award_, bubble_bg_.Get()));
  // Walks the whole pool and not just the rewards, so leftovers go off. After a chest of four
  // rewards, one of two reuses the first two items and hides the others.
  for (size_t i = 0; i < items_.size(); ++i) {
    Node* item = items_[i].Get();
    if (!item) continue;
    const bool on = i < rewards.size();
    item->SetActive(on);
    if (!on) continue;
    const std::string sprite = UserPropDataManager::GetPropPicname(rewards[i].ItemID);
    if (!sprite.empty() && panel_)
      panel_->SetScopedSprite(TextureManager::CommonSpritePath, sprite, item->GetComponent<Image>());
    UGUIUtil::SetText(UGUIUtil::FindChildComponent<Label>(item, "BubbleAwardText"),
                      Format("x{0}", rewards[i].ItemCnt));
  }
  // The background has to take its new width now, because AlignToChest measures it in the same
  // call.
  UGUIUtil::RebuildLayout(bubble_bg_);
}

void FennowCupChestBubble::AlignToChest(Node& chest) {
  root_->SetPosition(chest.Position());
  if (!bubble_node_ || !bubble_bg_ || !panel_) return;
  const Vec2 at = bubble_node_->AnchoredPosition();
  // Takes back the shift of an earlier opening, which would otherwise be counted in the overflow
  // measured below.
  bubble_node_->SetAnchoredPosition({0, at.y});
  UGUIUtil::RebuildLayout(bubble_bg_);
  // Positive when the background sticks out past the panel's right edge, in world units.
  const float overflow = bubble_bg_->WorldRect().Max().x - panel_->GetNode().WorldRect().Max().x;
  const Node* parent = bubble_node_->Parent();
  float scale = parent ? parent->LossyScale().x : 1;
  // Keeps the division below away from a parent scaled to nearly nothing.
  if (std::abs(scale) < 1e-4f) scale = 1;
  // World units become the parent's local units: an overflow of 30 under a scale of 0.5 is a shift
  // of 60. The bubble then goes to x = -60 and the arrow to +60, which keeps the arrow over the
  // chest. Without overflow both return to 0.
  const float shift = overflow > 0 ? overflow / scale : 0;
  bubble_node_->SetAnchoredPosition({-shift, at.y});
  if (arrow_) arrow_->SetAnchoredPosition({shift, arrow_->AnchoredPosition().y});
}

// A close once begun runs to its end: begun again from where it stands, the curve's first swell would grow
// the bubble with every tap and never let it shrink. An opening stops a close that has not ended.
void FennowCupChestBubble::TweenScale(bool show) {
  if (!root_) return;
  if (show) {
    Tween::KillAll(root_);
    root_->SetLocalScale(0);
    Tween::Scale(root_, 1, 0.2f).SetEase(Ease::OutBack);
    return;
  }
  // Ignores a tap while a close is running or when the bubble is already off.
  if (closing_ || !root_->ActiveSelf()) return;
  Tween::KillAll(root_);
  // Deactivation waits for the shrink to end; SetActive then also restores the scale.
  closing_ = Tween::Scale(root_, 0, 0.2f).SetEase(Ease::InBack).OnComplete([this] { SetActive(false); });
}

void FennowCupChestBubble::OnClickBubbleClose() { TweenScale(false); }

// ---- The row plan

void CupRowPlan::Build(const std::vector<RankData>& data) {
  rows.clear();
  index_of_rank.clear();
  // 0 means no line. A line is left out when the list is too short to reach its rank.
  int promote = 0, demote = 0;
  if (const FennowCupDataManager* cup = Cup(); cup && cup->CurLeague() > 0) {
    const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
    if (const auto* rule = tables ? tables->TbrankLeague.GetOrDefault(cup->CurLeague()) : nullptr) {
      const int count = static_cast<int>(data.size());
      if (rule->PromoteRank >= 1 && count >= rule->PromoteRank) promote = rule->PromoteRank;
      if (rule->DemoteRank >= 1 && count >= rule->DemoteRank) demote = rule->DemoteRank;
    }
  }
  for (const RankData& row : data) {
    // The demotion line goes above its rank and the promotion line below its own. With 20 rows,
    // promotion at 5 and demotion at 16, ranks 1 to 5 take entries 0 to 4, the line entry 5, ranks
    // 6 to 15 entries 6 to 15, the other line entry 16, and rank 16 entry 17.
    if (demote > 0 && row.rank == demote) rows.push_back({Type::DEMOTE_LINE, {}});
    // Taken after the demotion line is pushed, so the rank points at its row and not at the line
    // above it.
    index_of_rank[row.rank] = static_cast<int>(rows.size());
    rows.push_back({Type::DATA, row});
    if (promote > 0 && row.rank == promote) rows.push_back({Type::PROMOTE_LINE, {}});
  }
}

// Clears and fills the same two members as Build, so IndexOf works alike for both kinds; here rank
// r of an unbroken list sits at entry r - 1.
void CupRowPlan::BuildWithoutLines(const std::vector<RankData>& data) {
  rows.clear();
  index_of_rank.clear();
  for (const RankData& row : data) {
    index_of_rank[row.rank] = static_cast<int>(rows.size());
    rows.push_back({Type::DATA, row});
  }
}

int CupRowPlan::IndexOf(int rank) const {
  const auto found = index_of_rank.find(rank);
  return found == index_of_rank.end() ? -1 : found->second;
}

// ---- The widgets of a list

CupListWidgets::CupListWidgets(UIPanelBase& panel, FennowCupListItem::OpenChest open_chest)
    : panel_(&panel), open_chest_(std::move(open_chest)) {}

Node& CupListWidgets::DataRow(RecyclingList& list, std::string_view row_template, const RankData* data) {
  Node& item = list.NewItem(row_template);
  // Keyed by the item's id: the first use of a node builds its widget, and later uses find the
  // same one again.
  auto& widget = rows_[item.Id()];
  if (!widget) widget = std::make_unique<FennowCupListItem>(item, *panel_, open_chest_);
  // A blank row hides its content but still returns its item, so it takes up its usual height in
  // the list. Refresh is skipped because there may be no data to read.
  const bool blank = !data || data->isEmpty;
  widget->SetContentActive(!blank);
  if (!blank) widget->Refresh(*data);
  return item;
}

Node& CupListWidgets::Line(RecyclingList& list, CupRowPlan::Type type, bool content_on) {
  Node& item = list.NewItem(type == CupRowPlan::Type::PROMOTE_LINE ? "PromoteLine" : "DemoteLine");
  // Works like the widget lookup in DataRow, with a separate map for lines.
  auto& line = lines_[item.Id()];
  if (!line) line = std::make_unique<FennowCupRankLineItem>(item);
  line->SetContentActive(content_on);
  return item;
}

// Null for items that were not served as data rows, such as lines, spacers and the podium.
FennowCupListItem* CupListWidgets::RowOf(const Node& item) const {
  const auto row = rows_.find(item.Id());
  return row == rows_.end() ? nullptr : row->second.get();
}

// Passes a row or a line to each visit, with the other argument null. Rows with hidden content are
// skipped, so a blank row is not animated into view. Lines are visited even when blank, which the
// rank-up landing needs to turn them on again.
void CupListWidgets::ForEachShown(const RecyclingList& list, const Visit& visit) const {
  list.ForEachShownItem([&](int, Node& item) {
    if (auto row = rows_.find(item.Id());
        row != rows_.end() && item.Find("Content") && item.Find("Content")->ActiveSelf())
      visit(row->second.get(), nullptr);
    if (auto line = lines_.find(item.Id()); line != lines_.end()) visit(nullptr, line->second.get());
  });
}

// Hides everything at once while the sequence is being built, then reveals the entries one by one
// 0.03 seconds apart, so ten of them take 0.3 seconds. The callbacks keep plain widget pointers,
// which stay good as long as the widgets remain in their maps.
void CupListWidgets::AppendComeIn(Tween& sequence, const RecyclingList& list) const {
  ForEachShown(list, [&sequence](FennowCupListItem* row, FennowCupRankLineItem* line) {
    if (row) {
      row->SetContentActive(false);
      sequence.AppendCallback([row] {
        row->SetContentActive(true);
        row->PlayAnim("MainItem_come");
      });
    } else {
      line->SetContentActive(false);
      sequence.AppendCallback([line] {
        line->SetContentActive(true);
        line->PlayAnimCome();
      });
    }
    sequence.AppendInterval(0.03f);
  });
}

void CupListWidgets::AppendOut(Tween& sequence, const Ref<RecyclingList>& list, const Ref<Node>& content,
                               std::string state) const {
  // The shown items are gathered when the callback fires, not when it is appended, so rows
  // scrolled in since then leave too. It uses this object, which therefore has to outlive the
  // sequence.
  sequence.AppendCallback([this, list] {
    if (!list) return;
    ForEachShown(*list, [](FennowCupListItem* row, FennowCupRankLineItem* line) {
      if (row) row->PlayAnim("MainItem_out");
      if (line) line->PlayAnimOut();
    });
  });
  sequence.AppendCallback([content, state = std::move(state)] { Play(AnimatorOf(content.Get()), state); });
  // Leaves the clips time to play before whatever the caller appends next, such as finishing the
  // close.
  sequence.AppendInterval(0.25f);
}

// ---- The countdown

void CupCountdown::Bind(Ref<Label> text) {
  // The end time is fetched through the manager whenever the countdown asks, so a changed list is
  // picked up without binding again. No manager or an end time below 1 counts as no end time.
  ActivityCountdown::Bind(text, []() -> std::optional<int64_t> {
    const FennowCupDataManager* cup = Cup();
    if (!cup || cup->CurRankList().endTime < 1) return std::nullopt;
    return cup->CurRankList().endTime;
  });
}

// ---- The podium

FennowCupTop3Item::FennowCupTop3Item(Node& item, UIPanelBase& panel) : node_(&item), panel_(&panel) {
  for (int i = 0; i < 3; ++i) {
    Node* place = item.FindDeep(Format("Rank{0}", i + 1));
    places_[i] = {place, UGUIUtil::FindChildComponent<Image>(place, "AvatarImg"),
                  UGUIUtil::FindChildComponent<Label>(place, "NameTxt"),
                  UGUIUtil::FindChildComponent<Label>(place, "ValueTxt")};
  }
}

void FennowCupTop3Item::Refresh(const std::vector<RankData>& rows) {
  // Goes by position and not by the rank field, so the rows have to arrive in rank order. Fewer
  // than three rows fill just the first places.
  for (size_t i = 0; i < 3 && i < rows.size(); ++i) {
    const RankNode& place = places_[i];
    if (!place.root) continue;
    const RankData& row = rows[i];
    ShowWho(panel_.Get(), place.avatar, place.name, row);
    UGUIUtil::SetText(place.value, std::to_string(row.value));
  }
}

// ---- The league header

int CupLeagueHeader::ClampedLeague() {
  const FennowCupDataManager* cup = Cup();
  // Without a manager the league counts as 1, and the clamp makes the result usable where a league
  // within the range is required.
  return std::clamp(cup ? cup->CurLeague() : 1, FennowCupDataManager::LEAGUE_MIN,
                    FennowCupDataManager::LEAGUE_MAX);
}

// The league itself gets the big picture and its neighbours the small one; see RefreshTrophies.
std::string CupLeagueHeader::TrophyName(int league, bool big) {
  return Format(big ? "FennowCup_Trophy_big{0:00}" : "FennowCup_Trophy_Small{0:00}", league);
}

void CupLeagueHeader::RefreshTrophies(UIPanelBase& panel, Node& header) {
  const FennowCupDataManager* cup = Cup();
  const int league = cup ? cup->CurLeague() : 0;
  // A league outside the range gets no name or trophy, and the header ends up with both neighbours
  // hidden.
  const bool known = league >= FennowCupDataManager::LEAGUE_MIN && league <= FennowCupDataManager::LEAGUE_MAX;
  if (known)
    UGUIUtil::SetTerm(UGUIUtil::FindChildComponent<Label>(&header, "CurLeagueTxt"),
                      Format("rank_league_name_{0}", league));
  // Everything beside the trophy is switched off first, so the lowest league shows no left side
  // and the highest no right side, whatever the header showed before.
  for (const char* name : {"TrophyPrev", "TrophyNext", "Left", "Right"})
    UGUIUtil::SetActive(header.FindDeep(name), false);
  if (!known) return;
  panel.SetScopedSprite(TextureManager::FennowCupSpriteAtlasPath, TrophyName(league, true),
                        UGUIUtil::FindChildComponent<Image>(&header, "Trophy"), true);
  // Does nothing for a league beyond either end or a header without that image, so the background
  // is not lit for a missing trophy.
  auto neighbour = [&](const char* image, const char* background, int other) {
    if (other < FennowCupDataManager::LEAGUE_MIN || other > FennowCupDataManager::LEAGUE_MAX) return;
    Ref<Image> trophy = UGUIUtil::FindChildComponent<Image>(&header, image);
    if (!trophy) return;
    panel.SetScopedSprite(TextureManager::FennowCupSpriteAtlasPath, TrophyName(other, false), trophy, true);
    UGUIUtil::SetActive(header.FindDeep(background), true);
  };
  neighbour("TrophyPrev", "Left", league - 1);
  neighbour("TrophyNext", "Right", league + 1);
}

void CupLeagueHeader::RefreshLeagueTip(Ref<Label> tip) {
  const FennowCupDataManager* cup = Cup();
  if (!tip || !cup) return;
  const int league = cup->CurLeague();
  // The highest league has its own tip and is settled before the rule and the rank are needed.
  if (league == FennowCupDataManager::LEAGUE_MAX) return UGUIUtil::SetTerm(tip, "rank_league_tip_max");
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  const auto* rule = league >= 1 && tables ? tables->TbrankLeague.GetOrDefault(league) : nullptr;
  const int rank = cup->MyRank();
  // With no rule, list or rank the label keeps the text it has.
  if (!rule || !cup->HasCurRankList() || rank < 1) return;
  // With a PromoteRank of 5, rank 8 is told the rank to reach, 5, while rank 5 itself falls
  // through to the hold tip.
  if (rule->PromoteRank < rank) return UGUIUtil::SetTerm(tip, "rank_league_tip_target", rule->PromoteRank);
  UGUIUtil::SetTerm(tip, "rank_league_tip_hold");
}

}  // namespace purlwick
