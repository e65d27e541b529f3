// What the host draws over the game: the placeholder ad, the banner, the permission dialog and the store's
// confirmation card. The game is
// halted beneath two of them, so they are moved and touched from here, not by the scene's own updates.
#pragma once

#include "base/ref.h"

namespace purlwick {

class AdPlayer;
class DesktopNotifications;
class Node;
class SandboxStore;

class HostScreens : public Tracked {
 public:
  HostScreens(AdPlayer& ads, DesktopNotifications& notifications, SandboxStore& store)
      : ads_(ads), notifications_(notifications), store_(store) {}
  ~HostScreens();

  // Takes this frame's input, and makes the screens show the state of the ads and the permission.
  void Refresh();
  // Loading needs the game's frames, so the game must not be halted meanwhile.
  bool IsLoading() const { return requested_ && !answered_; }

 private:
  void Load();
  void TakeInput();
  // Answers whether the button was tapped in this frame.
  bool TrackPress(Node& button);
  void ShowAd(Node& screen) const;
  void ShowStore(Node& screen, int product_key);

  AdPlayer& ads_;
  DesktopNotifications& notifications_;
  SandboxStore& store_;
  // The product whose card is filled in.
  int shown_product_ = 0;
  bool requested_ = false;
  bool answered_ = false;
  Ref<Node> root_;
  Ref<Node> pressed_;
};

}  // namespace purlwick
