// A win screen's coin counter. Everything was granted before the screen opened, so the counter holds a
// chosen count, to keep the chest a surprise, until it is released to follow the inventory.
#pragma once

#include "base/ref.h"

namespace purlwick {

class Label;
class Node;

class DeferredCoinDisplay : public Tracked {
 public:
  // Starts at the live count, held.
  void Bind(Node& screen);
  void Hold(int count);
  void Release();

 private:
  void OnItemChanged(int item);
  void ShowLiveCount();

  Ref<Label> label_;
  bool deferred_ = true;
};

}  // namespace purlwick
