// The win screen of a main-line level: the cheering cats, what was earned, a step toward the chest and
// perhaps the chest itself, in the course that both win pages share (`WinScreen::Present`).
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
  float SecondsBeforeContent() const override;
  void ShowContent() override;
  float PlayContentClip() override;
  // The bar's step toward the chest, and the chest when this level fills it.
  Task<> Settle() override;
  bool QueuesLevelButton() const override;
  bool IsAlternativePage() const override { return false; }

 private:
  void SetContentVisible(bool visible);
  void FillChest(Node& popup);
  Task<> OpenChest(Ref<Node> popup);

  // May be null.
  std::shared_ptr<LevelCompleteData> settlement_;
  ChestProgressBar bar_;
  bool chest_claimed_ = false;
};

}  // namespace purlwick
