// A list of any length in the ScrollView on its node, with only the rows in view alive. Rows come from
// named templates of different sizes, and run from the top, or from the left if the view goes sideways.
//
//   list.Init(this, count, [this](int index) {
//     Node& row = list_->NewItem("Row");
//     if (list_->IsFirstUse(row)) Bind(row);
//     Fill(row, index);
//     if (index == last) list_->SetItemPadding(row, 140);
//     return &row;
//   });
//
// Each template is a pool of copies, some made in advance; a copy handed out again is the same node, so a
// widget bound to it on its first use stays with it.
#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace purlwick {

class ScrollView;

class RecyclingList : public Component {
 public:
  struct ItemTemplate {
    // A node of the same template, known by its name. The list keeps it switched off.
    Ref<Node> node;
    // The gap after each such item.
    float padding = 0;
    // Copies made when the list starts, so that the first items need not be copied while it scrolls.
    int preload = 0;
    PURLWICK_FIELDS(ItemTemplate, node, padding, preload)
  };
  // Called for each index that comes into view. Answers a node from NewItem, or null for no item.
  using Provider = std::function<Node*(int index)>;

  void Init(Owner owner, int count, Provider provider);
  // A pooled or new copy of the named template, active, with its template's padding. Throws when there is no
  // such template.
  Node& NewItem(std::string_view templateName);
  // True while the provider call that first handed out this copy runs: the moment to bind a widget to it.
  bool IsFirstUse(const Node& item) const;
  // The gap after this item until it is handed out again; for the provider, which knows where an item stands.
  void SetItemPadding(const Node& item, float padding);
  int ItemCount() const { return static_cast<int>(extents_.size()); }
  void SetItemCount(int count, bool backToStart = true);
  // Asks the provider again for every item in view.
  void RefreshShownItems();
  // Puts the item's leading edge `offset` inside the viewport's, as far as the list's ends allow.
  void MoveToItem(int index, float offset = 0);

  // Null when the index is out of view.
  Node* ShownItem(int index) const;
  // In index order.
  void ForEachShownItem(const std::function<void(int index, Node& item)>& visit) const;

  // Lengths along the list.
  float ViewportSize() const;
  float ItemSize(const Node& item) const { return item.Size()[Axis()]; }
  float ItemSizeWithPadding(const Node& item) const;
  // Null when there is none of that name.
  const ItemTemplate* FindTemplate(std::string_view name) const;
  ScrollView& Scroll() const;
  // Moving its anchored position scrolls the list.
  Node& Content() const;

  void LateUpdate() override { Fill(); }

  std::vector<ItemTemplate> items;
  // How far beyond the viewport items are kept alive.
  float margin = 100;
  PURLWICK_FIELDS(RecyclingList, items, margin)

 protected:
  void Awake() override;

 private:
  struct Instance {
    Ref<Node> node;
    size_t kind;
    bool inUse;
    float padding = 0;
    bool used = false;
  };

  int Axis() const;
  float ScrollPosition() const;
  void ScrollBy(float distance);
  void SumExtents();
  void Fill(int pinned = -1);
  void Show(int index, int pinned);
  void Place(int index, Node& item) const;
  void Recycle(int keepFrom, int keepTo);
  Instance& Copy(size_t kind);
  Instance* FindInstance(const Node& item);
  const Instance* FindInstance(const Node& item) const;

  Owner owner_;
  Provider provider_;
  // Size plus padding: a guess until the item has been shown. `starts_` is their running sum.
  std::vector<float> extents_;
  std::vector<float> starts_{0};
  std::map<int, Ref<Node>> shown_;
  std::vector<Instance> instances_;
  bool filling_ = false;
};

}  // namespace purlwick
