// The views of the pieces, cats, pinatas and dispensers, by id. Whatever lies under a crate has none.
#pragma once

#include <map>
#include <optional>

#include "puzzle/view/elements/cat_view.h"
#include "puzzle/view/elements/dispenser_view.h"
#include "puzzle/view/elements/piece_view.h"
#include "puzzle/view/elements/pinata_view.h"

namespace purlwick {

class BoardContext;
class Highlights;

template <class View>
class ViewsById {
 public:
  // Null unless it lives.
  View* Find(int id) const {
    const auto at = views_.find(id);
    return at == views_.end() ? nullptr : at->second.Get();
  }
  // The live ones, as a copy that may be walked while views come and go.
  std::vector<View*> All() const {
    std::vector<View*> all;
    for (const auto& [id, view] : views_) {
      if (view) all.push_back(view.Get());
    }
    return all;
  }
  void Add(int id, View& view) { views_[id] = view; }
  // The node becomes the caller's concern.
  View* Take(int id) {
    View* view = Find(id);
    views_.erase(id);
    return view;
  }

 private:
  std::map<int, Ref<View>> views_;
};

class EntityViews {
 public:
  // The layer of every piece's nodes, which the board's hit test looks for under a finger.
  static constexpr char kPieceLayer[] = "Piece";

  // The collaborators it works with.
  struct Uses {
    Highlights& highlights;
  };

  EntityViews(BoardContext& board, Uses uses) : board_(board), uses_(uses) {}

  // Nodes that the attempt before left under the board are found by name and reset; the rest are made.
  void Build();
  // Both do nothing when there is a view already. A cat may be a pinata.
  void Show(PieceModel& piece);
  void Show(CatModel& cat);
  void Rebind(MvpPieceView& view, PieceModel& piece) const;
  void OnCatChanged(CatModel& cat);
  // Takes a board cat's view out of play, without its outline. Null when there is none.
  MvpCatView* TakeCat(int id);

  // Without an order the connectors sort with their piece. Nothing for a piece outside a group.
  void RefreshGroupConnectors(const PieceModel& piece, std::optional<int> order) const;
  // The centre of one of the piece's cells as it is drawn now.
  Vec2 WorldOf(const PieceModel& piece, Cell local) const;

  std::optional<Rect> ContentBounds() const;
  std::optional<Rect> DispenserBounds() const;

  ViewsById<MvpPieceView> pieces;
  ViewsById<MvpCatView> cats;
  ViewsById<MvpPinataView> pinatas;
  ViewsById<MvpDispenserView> dispensers;

 private:
  void Show(DispenserModel& dispenser);
  // The view on the leftover node of that name, or else on a new one.
  template <class View>
  std::pair<View&, bool /*reused*/> Obtain(const Template& source, const std::string& name);

  BoardContext& board_;
  Uses uses_;
  std::map<std::string, Ref<Node>> leftovers_;
};

// Makes `bounds` take in `more`.
inline void Grow(std::optional<Rect>& bounds, const Rect& more) {
  bounds = bounds ? bounds->Union(more) : more;
}

}  // namespace purlwick
