/*
 * Builds a glowing edge on every side of a piece that has no neighbouring cell of the same piece,
 * and fades the edges in and out. Refresh is the centre: it clears the old edges, sees that the
 * template is loaded and adds new ones, and the load callback runs it again if the glow is still
 * wanted. visible_ holds the latest wish, which the delayed steps check before they act. Bind has
 * to come first, as nothing is drawn without a root.
 */
#include "puzzle/view/elements/shrinker_edge_effect.h"

#include "base/format.h"
#include "engine/animation/particle_player.h"
#include "engine/animation/tween.h"
#include "engine/render/renderer.h"
#include "framework/assets/asset_manager.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/view/elements/footprint.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr char kTemplateName[] = "ShrinkerPieceEffectTemplate";
constexpr int kLoadPriority = 10;
constexpr float kFadeSeconds = 0.2f;
constexpr float kFadeInDelaySeconds = 0.4f;

constexpr std::pair<const char*, Cell> kSides[] = {
    {"Up", {0, -1}}, {"Down", {0, 1}}, {"Left", {-1, 0}}, {"Right", {1, 0}}};

void SetAlpha(const Node& edge, float alpha) {
  static const ShaderProperty kMainColor("_MainColor");
  Renderer* renderer = edge.GetComponentInChildren<Renderer>();
  if (!renderer || !renderer->material) return;
  // Read from the material but written to the renderer, so successive fades do not multiply up. A
  // material alpha of 0.8 at half fade gives 0.4.
  const Color color = renderer->material->values.GetColor(kMainColor);
  renderer->values.Set(kMainColor, color.WithAlpha(color.a * alpha));
}

Tween Fade(Ref<Node> edge, float from, float to) {
  // Ends any earlier fade, including one still waiting out its delay, so that two never set the
  // same alpha.
  Tween::KillAll(edge);
  return Tween::Value(edge, from, to, kFadeSeconds, [edge](float alpha) { SetAlpha(*edge, alpha); })
      .SetEase(Ease::Linear);
}

}  // namespace

void ShrinkerEdgeEffect::Bind(Node* root, std::span<const Cell> cells, float cell_size) {
  root_ = root;
  cells_.assign(cells.begin(), cells.end());
  cell_size_ = cell_size;
}

void ShrinkerEdgeEffect::SetVisible(bool visible) {
  visible_ = visible;
  if (visible) {
    Refresh();
  } else if (root_) {
    FadeOut();
  }
}

void ShrinkerEdgeEffect::Refresh() {
  RemoveEdges();
  if (!root_) return;
  root_->SetActive(true);
  // Comes before the visibility check, so a refresh of a hidden effect already fetches the
  // template.
  if (!template_) return RequestTemplate();
  if (!visible_) return;
  for (const Cell cell : cells_) {
    for (const auto& [name, step] : kSides) {
      Node* mount = root_->Find(name);
      // Two cells side by side have eight sides, two of them shared, which leaves six edges. A
      // side without a mount is skipped.
      if (mount && std::ranges::find(cells_, cell + step) == cells_.end()) AddEdge(cell, *mount);
    }
  }
}

void ShrinkerEdgeEffect::RequestTemplate() {
  // The order of the tests matters: without an asset manager the flag stays unset, and a later
  // refresh can ask again. Once a request is out, no second one is made.
  if (!AssetManager::HasInstance() || std::exchange(requested_, true)) return;
  AssetManager::Instance().LoadAsset<Template>(this, PurlwickAssetUtility::GetLoadFolder(kTemplateName),
                                               Format("{0}.template", kTemplateName), kLoadPriority,
                                               [this](std::shared_ptr<Template> loaded) {
                                                 template_ = std::move(loaded);
                                                 if (visible_) Refresh();
                                               });
}

void ShrinkerEdgeEffect::AddEdge(Cell cell, Node& mount) {
  Node& edge = *edges_.emplace_back(Instantiate(*template_, &mount));
  edge.SetName(Format("ShrinkerEffectGenerated_{0}_{1}_{2}", cell.x, cell.y, mount.Name()));
  edge.SetLocalScale(cell_size_);
  // The mount's local position is counted in cells, hence the scaling before it is added to the
  // cell's place within the piece.
  edge.SetPosition(
      root_->TransformPoint(ToPieceSpace(ToVec2(cell), cell_size_) + mount.LocalPosition() * cell_size_));
  ParticlePlayer::RestartAll(edge);

  // A piece that has just been shrunk takes over its glow without a gap.
  const bool at_once = cells_.size() == 1;
  SetAlpha(edge, at_once ? 1 : 0);
  // The edge waits unseen at alpha 0, begins to show after 0.4 s and is full at 0.6 s.
  if (!at_once) Fade(edge, 0, 1).SetDelay(kFadeInDelaySeconds);
}

void ShrinkerEdgeEffect::FadeOut() {
  if (edges_.empty()) return root_->SetActive(false);
  for (const Ref<Node>& edge : edges_) {
    if (edge) Fade(edge, 1, 0).OnComplete([edge] { edge->Destroy(); });
  }
  // The root stays active while the edges fade, as switching it off at once would hide them. If
  // the glow is wanted again in the meantime, Refresh has built new edges, which the check leaves
  // alone.
  Tween::DelayedCall(this, kFadeSeconds, [this] {
    if (visible_) return;
    RemoveEdges();
    root_->SetActive(false);
  }).SetUnscaled();
}

void ShrinkerEdgeEffect::RemoveEdges() {
  for (const Ref<Node>& edge : std::exchange(edges_, {})) Discard(edge.Get());
}

}  // namespace purlwick
