// What the host draws over the game: the placeholder ad, the banner and the permission dialog. The game is
// halted beneath two of them, so they are moved and touched from here, not by the scene's own updates.
#pragma once

#include "base/ref.h"

namespace purlwick {

class AdPlayer;
class DesktopNotifications;
class Node;

class HostScreens : public Tracked {
 public:
  HostScreens(AdPlayer& ads, DesktopNotifications& notifications)
      : ads_(ads), notifications_(notifications) {}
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

  AdPlayer& ads_;
  DesktopNotifications& notifications_;
  bool requested_ = false;
  bool answered_ = false;
  Ref<Node> root_;
  Ref<Node> pressed_;
};

}  // namespace purlwick
