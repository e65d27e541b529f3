/*
 * Wraps common UI operations so that screens can call them on references that may be null: setters
 * then do nothing, and lookups and point conversions give an empty result. Click and pointer
 * handlers are tied to an owner, so one owner can replace or remove its own without disturbing the
 * others'. Node lookups build on each other, from a path to a search by name through the whole
 * subtree. Nothing is stored here; all state lives in the nodes and components passed in.
 */
#include "framework/utility/ugui_util.h"

#include "base/debug_utility.h"
#include "base/strings.h"
#include "engine/scene/camera.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/button_handler.h"

namespace purlwick {
namespace {

// An empty action leaves the owner's present handler in place. Otherwise that handler is removed
// first, so binding twice, say each time a screen opens, still gives one call per event.
void Rebind(Signal<>& event, Owner owner, UGUIUtil::Action action) {
  if (!action) return;
  event.Disconnect(owner);
  event.Connect(owner, std::move(action));
}

}  // namespace

void UGUIUtil::SetActive(NodeArg object, bool active) {
  if (object) object->SetActive(active);
}

void UGUIUtil::SetText(Ref<Label> label, std::string_view value) {
  if (label) label->SetText(value);
}

void UGUIUtil::BindButton(Ref<Button> button, Owner owner, Action action) {
  if (button) Rebind(button->onClick, owner, std::move(action));
}

void UGUIUtil::UnbindButton(Ref<Button> button, Owner owner) {
  if (button) button->onClick.Disconnect(owner);
}

// Removes the handlers of all owners, not just this one's. With an empty action nothing is added
// afterwards and the button is left without handlers, whereas BindButton would keep the old one.
void UGUIUtil::SetButtonClick(Ref<Button> button, Owner owner, Action action) {
  if (button) button->onClick.DisconnectAll();
  BindButton(button, owner, std::move(action));
}

// Each event is handled separately: an empty action keeps that event's earlier handler while the
// others are replaced.
void UGUIUtil::BindButtonHandle(Ref<ButtonHandler> handler, Owner owner, Action down, Action up,
                                Action click) {
  if (!handler) return;
  Rebind(handler->onPointerDown, owner, std::move(down));
  Rebind(handler->onPointerUp, owner, std::move(up));
  Rebind(handler->onPointerClick, owner, std::move(click));
}

void UGUIUtil::UnbindButtonHandle(Ref<ButtonHandler> handler, Owner owner) {
  if (!handler) return;
  handler->onPointerDown.Disconnect(owner);
  handler->onPointerUp.Disconnect(owner);
  handler->onPointerClick.Disconnect(owner);
}

void UGUIUtil::SetInteractable(Ref<Selectable> control, bool interactable) {
  if (control) control->interactable = interactable;
}

void UGUIUtil::SetSprite(Ref<Image> image, std::shared_ptr<Sprite> sprite, bool nativeSize) {
  if (!image) return;
  image->SetSprite(std::move(sprite));
  // Reads the image's sprite because the argument has been moved from. A null sprite switches the
  // image off, and a later call with a sprite switches it on again.
  image->SetEnabled(image->sprite != nullptr);
  if (nativeSize) image->SetNativeSize();
}

void UGUIUtil::SetNativeSize(Ref<Image> image) {
  if (image) image->SetNativeSize();
}

void UGUIUtil::SetAlpha(Ref<Graphic> graphic, float alpha) {
  if (graphic) graphic->color.a = Clamp01(alpha);
}

void UGUIUtil::SetImageColor(Ref<Image> image, Color color) {
  if (image) image->color = color;
}

void UGUIUtil::SetFillAmount(Ref<Image> image, float amount) {
  if (image) image->fillAmount = Clamp01(amount);
}

void UGUIUtil::SetImageFill(Ref<Image> image, FillMethod method, float amount) {
  if (!image) return;
  image->type = ImageType::Filled;
  image->fillMethod = method;
  SetFillAmount(image, amount);
}

void UGUIUtil::SetPreserveAspect(Ref<Image> image, bool preserve) {
  if (image) image->preserveAspect = preserve;
}

void UGUIUtil::SetRaycastTarget(Ref<Graphic> graphic, bool target) {
  if (graphic) graphic->raycastTarget = target;
}

void UGUIUtil::FitImageToSize(Ref<Image> image, float maxWidth, float maxHeight) {
  if (!image || !image->sprite) return;
  const Vec2 size = image->sprite->size;
  // One test covers all four sides: a sprite side of 0 would divide by zero below, and a limit of
  // 0 or less leaves the size as it was.
  if (std::min({maxWidth, maxHeight, size.x, size.y}) <= 0) return;
  // The smaller ratio keeps the proportions and fits both limits. A 200 x 100 sprite in 100 x 100
  // scales by 0.5 to 100 x 50. Small sprites are enlarged: 50 x 50 in 100 x 200 becomes 100 x 100.
  image->GetNode().SetSizeDelta(size * std::min(maxWidth / size.x, maxHeight / size.y));
}

// The node stays active throughout. Input is switched along with alpha, since a group that is only
// transparent could still catch clicks.
void UGUIUtil::SetCanvasGroupVisible(Ref<CanvasGroup> group, bool visible) {
  if (!group) return;
  group->alpha = visible ? 1 : 0;
  group->interactable = group->blocksRaycasts = visible;
}

void UGUIUtil::SetAnchoredPosition(NodeArg rect, float x, float y) {
  if (rect) rect->SetAnchoredPosition({x, y});
}

void UGUIUtil::SetSizeDelta(NodeArg rect, float width, float height) {
  if (rect) rect->SetSizeDelta({width, height});
}

void UGUIUtil::RebuildLayout(NodeArg rect) {
  if (rect) UiLayout::Rebuild(*rect);
}

void UGUIUtil::ClearChildren(NodeArg node) {
  if (node) node->DestroyChildren();
}

std::optional<Vec2> UGUIUtil::ScreenPointToLocalPoint(NodeArg rect, Vec2 screenPosition) {
  if (!rect) return std::nullopt;
  Canvas::FitAll();
  return ScreenToLocalPoint(*rect, screenPosition);
}

std::optional<Vec2> UGUIUtil::WorldToCanvasLocalPoint(Ref<Canvas> canvas, Vec2 worldPosition) {
  return ScreenPointToLocalPoint(canvas, WorldToScreenPoint(worldPosition));
}

// Goes through world space from the centre of the source's rect, so the source's pivot does not
// affect the result.
std::optional<Vec2> UGUIUtil::RectCenterToAnchoredPosition(NodeArg source, NodeArg targetParent) {
  if (!source || !targetParent) return std::nullopt;
  return targetParent->InverseTransformPoint(source->TransformPoint(source->LocalRect().Center()));
}

Camera* UGUIUtil::GetCanvasCamera(NodeArg component) {
  return component && component->GetComponentInParent<Canvas>() ? Camera::Main() : nullptr;
}

Vec2 UGUIUtil::GetButtonPosition(NodeArg component) { return component ? component->Position() : Vec2{}; }

// An inactive node, or one under an inactive parent, gives {0, 0} just like null.
// GetButtonPosition does not make that test.
Vec2 UGUIUtil::GetTransformPosition(NodeArg node) {
  return node && node->ActiveInHierarchy() ? node->Position() : Vec2{};
}

Ref<Node> UGUIUtil::FindChildTransform(NodeArg root, std::string_view name) {
  return root && !name.empty() ? root->FindDeep(name) : nullptr;
}

// Tests the root itself before its descendants, which FindChildTransform alone does not do.
Ref<Node> UGUIUtil::FindDeepChild(NodeArg root, std::string_view name) {
  return root && root->Name() == name ? Ref<Node>(*root) : FindChildTransform(root, name);
}

// Each candidate is tried fully before the next, so an earlier name found deep in the tree beats a
// later one that matches directly. With "Top/Btn" and "Btn", the first is tried only as a path,
// the second as a path and then by name at any depth.
Ref<Node> UGUIUtil::FindPathOrDeepChild(NodeArg root, Candidates candidates) {
  for (const std::string_view candidate : candidates) {
    if (!root || candidate.empty()) continue;
    Ref<Node> found = root->Find(candidate);
    if (!found && !Contains(candidate, "/")) found = FindDeepChild(root, candidate);
    if (found) return found;
  }
  return nullptr;
}

Ref<Button> UGUIUtil::FindRootButton(NodeArg root, Candidates candidates) {
  // The first node found decides. If it has no Button the result is null without a log entry,
  // which is written only when no candidate matches.
  if (const Ref<Node> node = FindPathOrDeepChild(root, candidates)) return node->GetComponent<Button>();
  DebugUtility::LogError("SimpleHomeUIView", "首页缺少按钮节点：" + JoinText(candidates, " / "));
  return nullptr;
}

Ref<Label> UGUIUtil::ResolveCoinText(Ref<Button> button) {
  constexpr std::string_view kUsualName = "Text (Label)";
  if (!button) return nullptr;
  if (const Ref<Label> label = FindChildText(button, kUsualName)) return label;
  // From here the guesses get weaker: a label of the usual name at any depth, then the first whose
  // text parses as a number, such as "120", then simply the first label.
  const std::vector<Label*> labels = button->GetNode().GetComponentsInChildren<Label>();
  for (Label* label : labels) {
    if (label->GetNode().Name() == kUsualName) return label;
  }
  for (Label* label : labels) {
    if (ParseInt(label->Text())) return label;
  }
  return labels.empty() ? nullptr : labels.front();
}

// Builds text for a log message: the path and current text of each label under the button, joined
// by " | ", or a sentence saying that the button or its labels are absent.
std::string UGUIUtil::DescribeCoinTextCandidates(Ref<Button> button) {
  if (!button) return "Btn_Coin 节点不存在";
  std::vector<std::string> entries;
  for (const Label* label : button->GetNode().GetComponentsInChildren<Label>()) {
    entries.push_back(Format("{0}=\"{1}\"", label->GetNode().Path(), label->Text()));
  }
  return entries.empty() ? "Btn_Coin 下没有 Label，按钮路径=" + GetTransformPath(button)
                         : Join(entries, " | ");
}

float UGUIUtil::ResolveAnimationClipLength(Ref<Animator> animator, std::string_view clipName,
                                           float fallback) {
  return AnimationUtil::GetAnimationClipTime(animator, clipName, fallback);
}

}  // namespace purlwick
