// The collect event's bar on home: locked below the event's level, running (time left, the chips toward the
// current reward and the reward), or done for this period (the time to the next). It shows only with home's
// entrance animation, and a tap opens the collect page or says why not.
#pragma once

#include <memory>
#include <string_view>

#include "base/ref.h"
#include "home/screen/home_rows.h"

namespace purlwick {

class AssetScope;
class Image;
class Label;
class Slider;

class CollectEntrance : public IHomeEntrance, public Tracked {
 public:
  enum class IconState { Lock = 0, UnLock = 1, Runing = 2, Finish = 3 };
  static constexpr char NodeName[] = "CollectBar";
  static constexpr char HomeEnterState[] = "homeroot_come";

  // ---- As an entrance of home

  void OnHomeInit(Node& home) override;
  void OnHomeRefresh() override { RefreshState(); }
  void OnHomeDelete() override { OnDelete(); }
  void OnHomeAnimation(std::string_view state) override;

  void OnInit(Node* node, std::shared_ptr<AssetScope> scope);
  void RefreshState();
  void PlayEnternceAnim(bool is_show);
  void OnClickIcon();
  void OnDelete();

 private:
  void SetLook(IconState look);
  void ShowLocked();
  void ShowNextChallenge();
  void ShowRunning();
  void ShowReward();

  Ref<Node> node_;
  std::shared_ptr<AssetScope> scope_;
  bool is_init_ = false;
  bool is_delete_ = false;
  IconState icon_state_ = IconState::Lock;
  bool is_show_entrance_ = false;
  bool resource_ready_at_init_ = false;

  Ref<Button> button_;
  Ref<Node> time_node_;
  Ref<Label> time_text_;
  Ref<Node> lock_image_;
  Ref<Label> unlock_text_;
  Ref<Image> reward_icon_;
  Ref<Image> chip_icon_;
  Ref<Node> finish_;
  Ref<Label> reward_count_text_;
  Ref<Label> progress_text_;
  Ref<Label> next_challenge_text_;
  Ref<Label> reward_text_;
  Ref<Slider> slider_;
  Ref<Node> slider_node_;
  Ref<Node> slider_background_;
  Ref<Node> gift_;
};

}  // namespace purlwick
