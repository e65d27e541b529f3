// What every cup board and rank-up popup is made of: the rank row, the promotion and demotion lines, the
// chest bubble with a rank's rewards, the row plan that puts the lines among the rows, and the league header
// (trophies, league name, tip). The screen that owns the nodes owns these objects.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/animation/tween.h"
#include "features/events/cup/model/cup_data.h"
#include "framework/utility/activity_countdown.h"

namespace purlwick {

class Animator;
class Button;
class Image;
class Label;
class Node;
class RecyclingList;
class UIPanelBase;

class FennowCupListItem {
 public:
  using OpenChest = std::function<void(int rank, Node& chest)>;
  static constexpr float MoveDownDuration = 0.28f;

  FennowCupListItem(Node& row, UIPanelBase& panel, OpenChest open_chest);

  void Refresh(const RankData& data);
  void RefreshChest(int rank);
  void SetActive(bool on);
  void SetContentActive(bool on);
  void PlayAnim(std::string_view state);
  // Slides the content down by one row.
  void DoLocalMoveY();
  Node* GetNode() const { return node_.Get(); }

 private:
  struct Layout {
    Ref<Node> root;
    Ref<Label> rank, top3_rank, name, value;
    Ref<Image> avatar;
    Ref<Node> top3, medals[3], up, down;
  };
  void Bind(Layout& layout, Node* root);
  void RefreshLayout(Layout& layout, const RankData& data);

  Ref<Node> node_;
  Ref<Node> content_;
  Ref<Animator> animator_;
  Layout other_, self_;
  Ref<Node> chest_node_;
  Ref<Button> chest_button_;
  Ref<Node> chests_[4];
  Ref<UIPanelBase> panel_;
  OpenChest open_chest_;
  int rank_ = 0;
  Tween move_;
};

// A promotion or demotion line between two rows.
class FennowCupRankLineItem {
 public:
  explicit FennowCupRankLineItem(Node& line);
  void SetActive(bool on);
  void SetContentActive(bool on);
  void PlayAnimCome();
  void PlayAnimOut();

 private:
  Ref<Node> node_, content_;
  Ref<Animator> animator_;
};

// Tapping a rank's chest shows that rank's rewards beside it.
class FennowCupChestBubble {
 public:
  FennowCupChestBubble(Node& root, UIPanelBase& panel);
  void OpenChestBubble(int rank, Node& chest);
  void OnClickBubbleClose();
  void SetActive(bool on);

 private:
  void Fill(const std::vector<cfg::AwardItem>& rewards);
  void AlignToChest(Node& chest);
  void TweenScale(bool show);

  Ref<Node> root_, bubble_node_, bubble_bg_, arrow_, award_;
  Ref<Button> close_;
  std::vector<Ref<Node>> items_;
  Ref<UIPanelBase> panel_;
  Tween closing_;
};

// The rows of a league board with its lines in place.
struct CupRowPlan {
  enum class Type { DATA = 0, PROMOTE_LINE = 1, DEMOTE_LINE = 2, TAIL_PLACEHOLDER = 3 };
  struct Row {
    Type type = Type::DATA;
    RankData data;
  };
  std::vector<Row> rows;
  // A row's rank to its index in `rows`.
  std::map<int, int> index_of_rank;

  // Lines follow the player's league: none without one.
  void Build(const std::vector<RankData>& data);
  // The rows alone, as a classic list shows them.
  void BuildWithoutLines(const std::vector<RankData>& data);
  int IndexOf(int rank) const;
};

// The widgets on the items of one recycling list: a row or line widget for each recycled item node, made on
// the node's first use and kept with it. Every cup board and rank-up popup fills its list through this.
class CupListWidgets {
 public:
  using Visit = std::function<void(FennowCupListItem*, FennowCupRankLineItem*)>;

  CupListWidgets(UIPanelBase& panel, FennowCupListItem::OpenChest open_chest);

  // An item of the row template showing `data`; blank, its content hidden, for none or an empty row.
  Node& DataRow(RecyclingList& list, std::string_view row_template, const RankData* data);
  // A promotion or demotion line, its content shown or hidden.
  Node& Line(RecyclingList& list, CupRowPlan::Type type, bool content_on);
  // Null for an item that is no row.
  FennowCupListItem* RowOf(const Node& item) const;
  // The shown items in view order that show something: every line, and the rows whose content is on.
  void ForEachShown(const RecyclingList& list, const Visit& visit) const;
  // The shown rows and lines drop in one after another from the top: each is hidden now and shown again, with
  // its "come" clip, by a step of the sequence, 0.03 s after the one before.
  void AppendComeIn(Tween& sequence, const RecyclingList& list) const;
  // The way out of a board or a climb: every shown row and line plays its "out" clip at once, then the
  // screen's `content` plays `state`, then 0.25 s.
  void AppendOut(Tween& sequence, const Ref<RecyclingList>& list, const Ref<Node>& content,
                 std::string state) const;

 private:
  Ref<UIPanelBase> panel_;
  FennowCupListItem::OpenChest open_chest_;
  std::map<int, std::unique_ptr<FennowCupListItem>> rows_;
  std::map<int, std::unique_ptr<FennowCupRankLineItem>> lines_;
};

// The podium at the head of a classic rank-up list: the first three places with their avatars, names and
// owls.
class FennowCupTop3Item {
 public:
  FennowCupTop3Item(Node& item, UIPanelBase& panel);
  // Rows 0, 1 and 2 fill the three places; a place without a row keeps what it showed.
  void Refresh(const std::vector<RankData>& rows);
  bool IsOn(const Node& item) const { return node_.Get() == &item; }

 private:
  struct RankNode {
    Ref<Node> root;
    Ref<Image> avatar;
    Ref<Label> name, value;
  };
  Ref<Node> node_;
  RankNode places_[3];
  Ref<UIPanelBase> panel_;
};

// The current list's time left in the text of a board, a rank-up or a welcome; nothing is written without a
// list.
class CupCountdown : public ActivityCountdown {
 public:
  void Bind(Ref<Label> text);
};

// The header of the league board and the league rank-up popup.
struct CupLeagueHeader {
  static int ClampedLeague();
  static std::string TrophyName(int league, bool big);
  // League name, the trophy and its neighbours.
  static void RefreshTrophies(UIPanelBase& panel, Node& header);
  // The promotion tip for the player's place; unchanged when it cannot be told.
  static void RefreshLeagueTip(Ref<Label> tip);
};

}  // namespace purlwick
