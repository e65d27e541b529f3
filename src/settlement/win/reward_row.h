// One reward as the settlement shows it: the item's icon and "x" with a count.
#pragma once

#include "base/ref.h"

namespace purlwick {

class Image;
class Label;
class Node;
class UIPanelBase;

struct RewardRow {
  // The icon is loaded into the panel's scope.
  void Show(UIPanelBase& panel, int item, int count) const;
  void SetCount(int count) const;
  void Hide() const;

  Ref<Node> root;
  Ref<Image> icon;
  Ref<Label> count_text;
};

}  // namespace purlwick
