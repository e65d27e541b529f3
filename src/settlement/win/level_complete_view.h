// The win screen of a main-line level. Present() is its whole course: the cheering cats, what was earned, a
// step toward the chest and perhaps the chest itself, the features' popups, and last the level button.
#pragma once

#include "settlement/win/chest_progress_bar.h"
#include "settlement/win/win_screen.h"

namespace purlwick {

class LevelCompleteUIView : public WinScreen {
 public:
  void OnInit(UIDataPtr data) override;
  void OnOpen(const std::string& open_ani) override;
  void OnUpdate() override;
  void OnDelete() override;

 protected:
  bool IsWinTextOn() const override;
  void OnClickContinue() override;
  float PlayCloseAnimation() override;

 private:
  Task<> Present();
  void SetContentVisible(bool visible);
  void FillChest(Node& popup);
  Task<> OpenChest(Ref<Node> popup);
  Task<> RunPopupChain();

  // May be null.
  std::shared_ptr<LevelCompleteData> settlement_;
  ChestProgressBar bar_;
  bool chest_claimed_ = false;
  // A feature's detour home, taken by the level button.
  std::function<void()> detour_;
};

}  // namespace purlwick
