// The strip that presents a won level's chips over the win screen: the chip, the progress toward the current
// reward, filled with the chips just gained, a claim for each reward reached on the way while the next one
// comes in, and the rest filled toward that; then it slides out and calls back, and the reward popups follow.
// It never takes a touch, and every wait is in real time, so a sped-up win screen does not hurry it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/ref.h"
#include "base/task.h"
#include "engine/scene/component.h"

namespace purlwick {

class Animator;
class AssetScope;
class CanvasGroup;
class Image;
class Label;
class Node;
class Slider;
struct CollectRewardData;
struct CollectSettleData;

// Runs the bar's routines on its root; it has no behaviour of its own.
class CollectChipTopBarRunner : public Component {};

class CollectChipTopBar : public Tracked {
 public:
  static constexpr char BarComeAnimation[] = "come";
  static constexpr char BarOutAnimation[] = "out";
  static constexpr char BarComeGiftAnimation[] = "come_gift";
  static constexpr float BarComeDuration = 0.35f;
  static constexpr float BarOutDuration = 0.3f;
  static constexpr float BarComeGiftDuration = 0.35f;
  static constexpr float ProgressDuration = 0.55f;
  static constexpr float RewardClaimFeedbackDuration = 0.35f;
  static constexpr float FinishDelay = 0.25f;
  static constexpr float IconWaitLimit = 1.5f;

  CollectChipTopBar(CollectChipTopBarRunner* runner, Ref<Node> root, std::shared_ptr<AssetScope> scope,
                    std::function<void()> close_self);
  ~CollectChipTopBar();

  void Init();
  void RestartPlay();
  void Dispose();

  static bool CanPlay(const CollectSettleData* settle);
  // The whole chips shown, of the need (at least 1).
  void RefreshProgress(int chip, int need_chip);
  void RefreshReward(const CollectRewardData* reward) { RefreshReward(reward, true, nullptr); }

  // The reward the bar opens on, the step with that index, and the need of the step after the level.
  static const CollectRewardData* GetInitialReward(const CollectSettleData& settle);
  static const CollectRewardData* GetRewardByIndex(const CollectSettleData& settle, int index);
  static int GetCurrentNeedChip(const CollectSettleData& settle);

 private:
  Task<> PlayCollectProgress();
  Task<> AnimateProgress(int start_chip, int end_chip, int need_chip);
  Task<> PlayRewardClaim(const CollectRewardData* reward, const CollectRewardData* next);
  Task<> PlayBarAnimation(const char* state, float fallback_duration);
  Task<> WaitIconReady(std::shared_ptr<bool> ready, float limit);
  void PrepareView(const CollectSettleData& settle);
  void ShowProgress(float slider_chip, int text_chip, int need_chip);
  void RefreshReward(const CollectRewardData* reward, bool show_gift, std::function<void()> on_icon_ready);
  void RefreshCollectTargetIcon(const CollectSettleData& settle);
  void SetGiftVisible(bool visible);
  void ClearReward();
  void KillTweens();

  Ref<CollectChipTopBarRunner> runner_;
  Ref<Node> root_;
  std::shared_ptr<AssetScope> scope_;
  std::function<void()> close_self_;
  Routine sequence_;
  int reward_load_serial_ = 0;

  Ref<Animator> animator_;
  Ref<CanvasGroup> fade_;
  Ref<Slider> slider_;
  Ref<Label> progress_text_;
  Ref<Node> time_node_;
  Ref<Node> gift_;
  Ref<Node> finish_;
  Ref<Label> reward_count_text_;
  Ref<Label> reward_text_;
  Ref<Node> lock_;
  Ref<Node> unlock_text_;
  Ref<Node> next_challenge_text_;
  Ref<Image> chip_icon_;
  Ref<Image> reward_icon_;
  Ref<Node> effect_;
};

}  // namespace purlwick
