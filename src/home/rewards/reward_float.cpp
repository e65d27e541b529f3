#include "home/rewards/reward_float.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/debug_utility.h"
#include "base/format.h"
#include "engine/animation/tween.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "framework/assets/asset_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "player/resource_ids.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kFolder[] = "UITemplate/CollectHat";
constexpr char kTemplate[] = "RewardItem.template";
constexpr char kIconName[] = "RewardFloatIcon";

bool ScaleChanges(float from, float to) {
  const float tolerance = std::max(0.000001f * std::max(std::abs(from), std::abs(to)),
                                   8 * std::numeric_limits<float>::denorm_min());
  return std::abs(to - from) >= tolerance;
}

// The centre of the source node, or the given point, or mid-screen; in the world.
Vec2 StartPoint(const RewardFloatAnimationConfig& config, const Node& parent) {
  if (const Ref<Node> source = config.SourceRectTransform)
    return source->TransformPoint(source->LocalRect().Center());
  if (config.StartPos) return *config.StartPos;
  return parent.TransformPoint(parent.LocalRect().Center());
}

// The source node's size in the parent's units; the default without one, or when a side is 0.
Vec2 IconSize(const RewardFloatAnimationConfig& config, const Node& parent) {
  constexpr Vec2 fallback{RewardFloats::DefaultIconSize, RewardFloats::DefaultIconSize};
  const Ref<Node> source = config.SourceRectTransform;
  if (!source) return fallback;
  const Rect rect = source->LocalRect();
  const auto local = [&](Vec2 corner) {
    return parent.InverseTransformPoint(source->TransformPoint(corner));
  };
  const Vec2 bottom_left = local({rect.x, rect.y});
  const float width = std::abs(local({rect.x + rect.width, rect.y}).x - bottom_left.x);
  const float height = std::abs(local({rect.x, rect.y + rect.height}).y - bottom_left.y);
  return width > 0 && height > 0 ? Vec2{width, height} : fallback;
}

void CopyCountStyle(Ref<Label> target, Ref<Label> source) {
  if (!target || !source) return;
  target->font = source->font;
  if (source->material) target->material = source->material;
}

void Build(int id, int num, const RewardFloatAnimationConfig& config, std::function<void()> on_complete,
           Node& parent, const Template& source) {
  Node& icon = Instantiate(source, &parent);
  icon.SetName(kIconName);
  icon.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  icon.SetPivot({0.5f, 0.5f});
  if (!config.ShowExtraBadge) icon.SetSizeDelta(IconSize(config, parent));
  const Ref<Image> image = icon.GetComponent<Image>();
  if (image) {
    image->preserveAspect = true;
    image->raycastTarget = false;
  }
  Canvas& canvas = icon.GetOrAddComponent<Canvas>();
  canvas.SortAt(RewardFloats::RewardFloatSortingOrder);
  CanvasGroup& group = icon.GetOrAddComponent<CanvasGroup>();
  group.blocksRaycasts = false;

  RewardFloats::ApplyRewardItemCountDisplay(&icon, num, config.ShowExtraBadge, config.CountTextPrefix);
  CopyCountStyle(config.ShowExtraBadge ? UGUIUtil::FindChild<Label>(&icon, "Extra/txtCount")
                                       : UGUIUtil::FindChild<Label>(&icon, "Text"),
                 config.CountTextStyleSource);

  icon.SetPosition(StartPoint(config, parent));
  const Vec2 start = icon.AnchoredPosition();
  icon.SetLocalScale(config.StartScale);
  group.alpha = config.UseFade ? 0 : 1;

  if (image) image->SetEnabled(false);
  if (const Ref<Image> look = config.SourceImage; look && look->sprite && image) {
    image->SetSprite(look->sprite);
    image->color = look->color;
    image->material = look->material;
    image->SetEnabled(true);
  } else {
    RewardFloats::LoadRewardIcon(id, image, config.AssetScope);
  }

  const float duration = config.Duration;
  const float fade_in = config.UseFade ? std::min(duration * 0.25f, 0.12f) : 0;
  const float fade_out = config.UseFade ? std::min(duration * 0.35f, 0.18f) : 0;
  const float move_time = fade_out + std::max(duration - fade_in - fade_out, 0.1f);
  const bool scales = ScaleChanges(config.StartScale, config.EndScale);
  const float delay = std::max(config.Delay, 0.f);
  const Ref<Node> node = &icon;
  const Ref<CanvasGroup> alpha = &group;

  const Tween sequence = Tween::Sequence(node);
  if (config.KillTarget) sequence.SetTarget(config.KillTarget);
  sequence.AppendInterval(delay);
  sequence.AppendCallback([id] { RewardFloats::PlayItemSound(id); });
  float pop = 0;
  if (config.UseFade) {
    pop = fade_in;
    sequence.Append(Tween::Fade(alpha, 1, fade_in));
    if (scales) sequence.Join(Tween::Scale(node, 1, fade_in).SetEase(Ease::OutBack));
  } else if (scales) {
    pop = std::min(std::max(duration * 0.25f, 0.01f), 0.12f);
    sequence.Append(Tween::Scale(node, 1, pop).SetEase(Ease::OutBack));
  }
  sequence.Append(
      Tween::MoveAnchored(node, start + Vec2{0, config.FloatDistance}, move_time).SetEase(Ease::OutCubic));
  if (scales) sequence.Join(Tween::Scale(node, config.EndScale, move_time).SetEase(Ease::OutSine));
  if (config.UseFade) sequence.Insert(delay + pop + move_time - fade_out, Tween::Fade(alpha, 0, fade_out));

  // A float that is killed takes its icon along and reports nothing.
  sequence.OnComplete([node, on_complete] {
    if (node) node->Destroy();
    if (on_complete) on_complete();
  });
  sequence.OnKill([node] {
    if (node) node->Destroy();
  });
}

}  // namespace

Node* RewardFloats::OverlayRoot() {
  if (!UGUIManager::HasInstance()) return nullptr;
  Canvas* canvas = UGUIManager::Instance().GetUICanvas();
  if (!canvas) return nullptr;
  for (const char* layer : {"TRANSITION", "NOTICE"}) {
    if (Node* root = canvas->GetNode().Find(layer)) return root;
  }
  return &canvas->GetNode();
}

void RewardFloats::FlyReward(int id, int num, RewardFloatAnimationConfig config,
                             std::function<void()> on_complete) {
  const Ref<Node> parent = OverlayRoot();
  if (!parent) {
    if (on_complete) on_complete();
    return;
  }
  AssetManager::Instance().LoadAsset<Template>(
      Owner::Forever(), kFolder, kTemplate,
      [id, num, config = std::move(config), on_complete, parent](std::shared_ptr<Template> source) {
        if (!source) {
          DebugUtility::LogError("CreateRewardFloatIcon", Format("加载失败：{0}/{1}", kFolder, kTemplate));
        }
        if (!source || !parent) {
          if (on_complete) on_complete();
          return;
        }
        Build(id, num, config, on_complete, *parent, *source);
      });
}

void RewardFloats::KillRewardFloat(Owner kill_target) {
  if (kill_target) Tween::KillAll(kill_target);
}

void RewardFloats::ApplyRewardItemCountDisplay(Ref<Node> item, int count, bool show_extra_badge,
                                               std::string_view prefix) {
  if (!item) return;
  Ref<Label> label = UGUIUtil::FindChild<Label>(item, "Text2");
  if (!label) label = UGUIUtil::FindChild<Label>(item, "Text");
  const Ref<Node> badge = item->Find("Extra");
  const Ref<Label> badge_label = UGUIUtil::FindChild<Label>(badge, "txtCount");
  const std::string text = count < 1 ? "" : Format("{0}{1}", prefix, count);
  if (show_extra_badge && badge && badge_label) {
    UGUIUtil::SetActive(label, false);
    badge->SetActive(true);
    badge_label->SetText(text);
    return;
  }
  UGUIUtil::SetActive(badge, false);
  if (!label) return;
  label->GetNode().SetActive(true);
  label->SetText(text);
}

void RewardFloats::LoadRewardIcon(int id, Ref<Image> image, std::shared_ptr<AssetScope> scope) {
  if (!image) return;
  const std::string picture = UserPropDataManager::GetPropPicname(id);
  if (picture.empty()) return image->SetEnabled(true);
  image->SetEnabled(false);
  if (!TextureManager::HasInstance()) return;
  TextureManager::Instance().SetScopedSprite(TextureManager::CommonSpritePath, picture, image,
                                             std::move(scope), false, {image, [image] {
                                                                         if (image) image->SetEnabled(true);
                                                                       }});
}

void RewardFloats::PlayItemSound(int id) {
  if (!AudioManager::HasInstance()) return;
  AudioManager::Instance().PlaySound(id == ResourceIdConfig::Coin ? AudioConst::COIN_GET
                                                                  : AudioConst::GIFT_GET);
}

}  // namespace purlwick
