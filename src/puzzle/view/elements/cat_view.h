// One cat: on the board, in flight or waiting in a dispenser. It never changes its model.
#pragma once

#include "puzzle/view/elements/cat_animation.h"
#include "puzzle/view/elements/cat_animation_state.h"
#include "puzzle/view/elements/cat_body.h"
#include "puzzle/view/elements/cat_outline.h"
#include "puzzle/view/sorting_order.h"

namespace purlwick {

class MvpCatView : public Component {
 public:
  // Shows the cat on its cell, facing the player, at scale 1. Throws BoardTemplateError.
  void Bind(CatModel& model, float cell_size, Vec2 origin);
  CatModel* Model() const { return model_; }
  void SyncPosition(float cell_size, Vec2 origin);

  // --- Facing and idling. Ambient idles also need the quality policy's consent.

  void ConfigureSpinPresentation(CatSpinFacingDirection facing, bool enable_ambient_idle,
                                 bool use_dispenser_preview_idle, bool refresh_current_skin);
  void ConfigureSpinFacingPreserveCurrentSkin(CatSpinFacingDirection facing, bool enable_ambient_idle) {
    ConfigureSpinPresentation(facing, enable_ambient_idle, false, true);
  }
  void SetAmbientIdleAnimationEnabled(bool requested);
  CatSpinFacingDirection CurrentSpinFacingDirection() const { return presentation_.facing; }
  CatSpinAnimationState CurrentAnimationState() const { return animation_.CurrentState(); }

  // --- Drawing.

  void SetBodyVisible(bool visible);
  // The outline goes one above the body, and a countdown two.
  void SetBodySortingOrder(int order);
  void SetAllSortingOrders(int body) { SetAllSortingOrders(body, body + 1); }
  void SetAllSortingOrders(int body, int markers);
  void SetKeyMarkerSortingOrder(int order);
  void SetBodyTint(Color tint);
  void SetKeyMarkerTint(Color tint);
  void SetStarMarkerTint(Color tint);
  void SetHandMarkerTint(Color tint);
  // The body and all its markers, untinted.
  void ClearTints();
  // The skeleton that faces the right way, or the sprite body. Null when there is neither.
  Renderer* GetBodySortingRenderer();
  // The still picture's renderer, and the sprites it and its markers wear for a colour.
  SpriteRenderer* GetBodyRenderer();
  std::shared_ptr<Sprite> GetDisplaySprite(ElementColor color);
  std::shared_ptr<Sprite> GetKeySprite(ElementColor color);
  std::shared_ptr<Sprite> GetStarSprite(ElementColor color);
  // Leaves nothing but a key.
  void PrepareKeyOnlyFlyVisual(ElementColor key_color);

  // --- Highlights.

  void SetToolHighlight(bool active);
  void SetPressed(bool pressed);
  void SetSelectionHighlight(bool active, Color outline_color = {}, float scale = 1,
                             bool update_scale = false);
  void SetLightHintOutline(bool active);

  // --- Popping in from half size.

  void PlaySpinBallAppearScale();
  // The next showing starts small.
  void PrepareSpinBallAppearScaleStart();
  void CancelSpinBallAppearScale();

  // --- As a dispenser's preview. A null cat empties it.

  void RefreshPreview(CatModel* cat, int order) { ShowPreview(cat, order, Showing::Afresh); }
  void RefreshPreviewHidden(CatModel* cat, int order) { ShowPreview(cat, order, Showing::Hidden); }
  void RefreshPreviewPreserveAnimation(CatModel* cat, int order) {
    ShowPreview(cat, order, Showing::AsBefore);
  }
  // Answers its length.
  float PlayPreviewWalkAnimation(const CatModel& cat);

  // --- Being eaten. Without a skeleton the lengths are 0 and the callback comes at once.

  void PlayConsumeAnimation(bool completes_level_objective);
  float PlayConsumeDropAnimation(int drop_cell_count);
  float GetConsumeAnimationDurationSeconds();
  // Its collect chip vanishes. Calls back once, also when interrupted or destroyed.
  void PlayDestoryYsAnimation(std::function<void()> on_complete);

  void LateUpdate() override;

  CatSkeletonBody::Templates bodies;
  CatSpriteBody::Sprites sprites;
  PURLWICK_FIELDS(MvpCatView, bodies, sprites)

 protected:
  void OnEnable() override;
  void OnDestroy() override { animation_.Stop(); }

 private:
  enum class Showing { Afresh, Hidden, AsBefore };

  void ResolveParts();
  void SetModel(CatModel* cat);
  void ShowPreview(CatModel* cat, int order, Showing showing);
  void ApplyVisualState(int order, Showing showing);
  Node* EnsureBodyRoot();
  // Null unless there is a model too.
  SkeletonRenderer* DressedSkeleton();
  bool HoldsTool() const { return model_ && HasToolPresentation(*model_); }
  void RefreshOutline();
  void RefreshScale();

  CatModel* model_ = nullptr;
  bool resolved_ = false;
  CatPresentation presentation_;
  CatSkeletonBody skeleton_body_;
  CatSpriteBody sprite_body_;
  Ref<CatOutline> outline_;
  MvpBombTimerView countdown_;
  MvpCatSkeletonAnimationState animation_{*this, presentation_};
  MvpCatAnimation scaling_;

  bool tool_highlight_ = false;
  bool pressed_ = false;
  bool light_hint_ = false;
  std::optional<Color> selection_;
  float selection_scale_ = 1;
  bool appear_on_next_show_ = false;

  // On a slow device: the time that the skeleton has yet to be given, and whether it showed last frame.
  float unplayed_seconds_ = 0;
  bool was_showing_ = false;
};

}  // namespace purlwick
