// What every cup board and rank-up popup is made of: the rank row, the promotion and demotion lines, the
// chest bubble with a rank's rewards, the row plan that puts the lines among the rows, and the league header
// (trophies, league name, tip). The screen that owns the nodes owns these objects.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/animation/tween.h"
#include "features/events/cup/model/cup_data.h"

namespace purlwick {

class Animator;
class Button;
class Image;
class Label;
class Node;
class UIPanelBase;

// "1st", "2nd", "3rd", "4th", "11th" ... "-" below 1.
std::string CupOrdinal(int place);

// Where the i-th of n reward icons sits: one, a pair, or a 2 × 2 grid.
Vec2 CupRewardGridPosition(int index, int count);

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
  int IndexOf(int rank) const;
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
