// The shop's buttons on the home screen, made afresh at each visit to home and deleted with it: the piggy
// bank's, a child node of home (shown while a period runs, with its countdown and a red dot from the can-buy
// mark), and two entrance objects, the remove-ads offer's (shown once interstitials have reached the player,
// until no-ads is owned) and the three-in-one offer's (shown with its window's countdown).
#pragma once

#include "base/signal.h"
#include "home/screen/home_rows.h"

namespace purlwick {

class Button;
class Label;

class PiggyBankEntrance : public IHomeChildNode, public Tracked {
 public:
  static constexpr char RootPath[] = "Content/HomeCompatButtons/RightRoot/PiggyBank";

  void OnHomeInit(Node& home) override;
  void Init(Ref<Node> container);
  bool IsUnlock() const override { return true; }
  bool NeedUpdate() const override { return true; }
  void OnHomeRefresh() override { Refresh(); }
  void OnHomeDelete() override { Delete(); }
  void Refresh();
  void Delete();
  void ClearReferences();
  void OnClick();

 private:
  Ref<Node> node_;
  Ref<Button> button_;
  Ref<Node> tips_node_;
  Ref<Label> tips_text_;
  Ref<Node> red_dot_;
  Ref<Label> time_text_;
  bool is_init_ = false;
  bool is_deleted_ = false;
};

class MoveADSEntrance : public IHomeEntrance, public Tracked {
 public:
  // The icon's visibility is decided only when home builds its buttons, and a purchase of no-ads hides it:
  // home's refresh leaves it alone.
  void OnHomeInit(Node& home) override;
  void OnHomeDelete() override { OnDelete(); }

  void OnInit(Ref<Node> node);
  void OnShow();
  void OnClose() {}
  void OnDelete();
  void OnClickIcon();

 private:
  Ref<Node> ui_node_;
  Ref<Button> btn_;
  Ref<Node> red_dot_;
  Connection owned_;
  bool is_init_ = false;
  bool is_delete_ = false;
};

class IapBundle3In1Entrance : public IHomeEntrance, public Tracked {
 public:
  void OnHomeInit(Node& home) override;
  void OnHomeRefresh() override { UpdateState(); }
  void OnHomeDelete() override { OnDelete(); }

  void OnInit(Ref<Node> node);
  void OnShow() { UpdateState(); }
  void UpdateState();
  void OnClose() {}
  void OnDelete();
  void OnClickIcon();

 private:
  Ref<Node> ui_node_;
  Ref<Button> button_;
  Ref<Node> red_dot_;
  Ref<Label> txt_time_;
  Connection owned_;
  bool is_init_ = false;
  bool is_delete_ = false;
  bool count_down_ended_ = false;
};

}  // namespace purlwick
