/*
 * Turns finished colours into celebrations that run one at a time. The board's signal puts a
 * colour in the queue, and a single routine takes them from the front, starts the layers and waits
 * until none is playing. The layers are built from the config template on first need, for a
 * celebration or a preview alike, and config_ marks that they exist. Previews share these layers,
 * so they are refused while the queue routine runs.
 */
#include "puzzle/view/effects/color_complete_presenter.h"

#include "base/debug_utility.h"
#include "base/scheduler.h"
#include "engine/packages/catalog.h"
#include "engine/packages/package.h"
#include "engine/scene/template.h"
#include "platform/ab/ab_test_manager.h"
#include "puzzle/view/elements/template_parts.h"
#include "resource/resource_runtime_bootstrap.h"

namespace purlwick {
namespace {

constexpr char kConfigAddress[] = "Purlwick/Effect/ColorCompleteConfig.template";
constexpr const char* kBandNames[] = {"PrimaryGlow", "SecondaryGlow", "TertiaryGlow"};
constexpr float kPreviewPauseSeconds = 0.25f;

bool IsSwitchedOn() { return AbTestManager::Data()->IsColorCompleteEnabled(); }

// At once, so that a colour finished by the very first move is not missed.
std::shared_ptr<Template> LoadConfig() {
  Package* package = ResourceRuntimeBootstrap::AppPackage();
  if (!package || !package->Contains(kConfigAddress)) return nullptr;
  return package->ActiveCatalog()->Load<Template>(kConfigAddress);
}

}  // namespace

void RegisterBoardEffectComponents() { RegisterComponents<ColorCompleteConfig>(); }

void ColorCompletePresenter::Bind(Board board, bool suppressed) {
  // Clears away the former board's listeners, queue and nodes. The new board is stored even if the
  // rest is skipped, since a preview may still build the layers on it later.
  Unbind();
  board_ = std::move(board);
  if (suppressed || !IsSwitchedOn() || !EnsureLayers()) return;
  detector_.emplace(*board_.runtime);
  board_.runtime->ColorCompleted.Connect(binding_, [this](ElementColor color) { OnColorCompleted(color); });
}

void ColorCompletePresenter::Unbind() {
  // The order matters: the layers are cancelled while their nodes still stand, and the detector
  // goes before the board whose runtime it was built on.
  StopPreviewLoop();
  queue_routine_.Stop();
  binding_.Reset();
  detector_.reset();
  queue_.clear();
  outline_dirty_ = false;
  // The config sits on the effect's root, so this discards the bands, text and sparks along with
  // it.
  if (config_) Discard(&config_->GetNode());
  config_ = nullptr;
  board_ = {};
}

std::string ColorCompletePresenter::GetDebugSummary() const {
  return Format("colorCompleteQueue={0}, colorCompletePlaying={1}, colorCompleteRoutine={2}", !queue_.empty(),
                IsPlaying(), queue_routine_.IsRunning());
}

// ---- The layers

bool ColorCompletePresenter::EnsureLayers() {
  // Callers may ask as often as they like. After a failure config_ is still unset, so the next
  // call tries again.
  if (config_) return true;
  if (!board_.runtime || !board_.node) return false;
  const std::shared_ptr<Template> source = LoadConfig();
  if (!source) {
    DebugUtility::LogError(
        "[ColorComplete] 未找到 Resources/ColorCompleteConfig.asset，无法创建颜色完成效果。");
    return false;
  }
  Node& root = Instantiate(*source, board_.node.Get());
  root.SetName("ColorCompleteEffectRoot");
  config_ = RequirePart<ColorCompleteConfig>(root);
  for (int band = 0; band < kBands; ++band)
    bands_[band] = root.CreateChild(kBandNames[band]).AddComponent<ColorCompleteFx>();
  // The text shares the primary band's node, and its local positions are relative to that.
  text_ = bands_[kPrimary]->GetNode().AddComponent<ColorCompleteText>();
  sparks_ = root.CreateChild("Sparks").AddComponent<ColorCompleteSparkFx>();

  config_->Changed.Connect(binding_, [this] { ApplyConfiguration(); });
  // Gives the new layers their first settings, colours and shape.
  ApplyConfiguration();
  return true;
}

std::vector<ColorCompleteLayer*> ColorCompletePresenter::Layers() const {
  std::vector<ColorCompleteLayer*> layers{bands_[kPrimary].Get(), bands_[kSecondary].Get(),
                                          bands_[kTertiary].Get(), text_.Get(), sparks_.Get()};
  // Before the layers are built the references are null and the list is empty, so IsPlaying is
  // false and CancelLayers has nothing to cancel.
  std::erase(layers, nullptr);
  return layers;
}

// Later steps win over earlier ones: tuning, then the preview colour's palette, then the
// overrides. The outline comes last because the sparks' number and the text's place are worked out
// from the new tuning in Rebuild.
void ColorCompletePresenter::ApplyConfiguration() {
  const ColorCompleteConfig& config = *config_;
  bands_[kPrimary]->Configure(config.primary, config.bandEnvelope, config.glowMaterial);
  bands_[kSecondary]->Configure(config.secondary, config.bandEnvelope, config.glowMaterial);
  bands_[kTertiary]->Configure(config.tertiary, config.bandEnvelope, config.glowMaterial);
  text_->Configure(config.text, overrides_.text);
  sparks_->Configure(config.sparks, config.sparkMaterial);
  ApplyPalette(config.previewColor);

  const auto& [text, outline, inner, outer, third] = overrides_;
  if (outline) text_->SetTextOutlineColor(*outline);
  if (inner) bands_[kPrimary]->SetGlowColor(*inner);
  if (outer) bands_[kSecondary]->SetGlowColor(*outer);
  if (third) bands_[kTertiary]->SetGlowColor(*third);
  // The sparks take both colours in one call, so they keep the palette's unless both are
  // overridden.
  if (inner && outer) sparks_->SetColors(*inner, *outer);
  RebuildOutline();
}

void ColorCompletePresenter::ApplyPalette(ElementColor color) {
  const ColorCompleteColorPalette* palette = config_->TryGetPalette(color);
  if (!palette) return;
  bands_[kPrimary]->SetGlowColor(palette->FirstRing);
  bands_[kSecondary]->SetGlowColor(palette->SecondRing);
  bands_[kTertiary]->SetGlowColor(palette->ThirdRing);
  text_->ApplyPalette(*palette);
  sparks_->SetColors(palette->FirstRing, palette->SecondRing);
}

void ColorCompletePresenter::MarkOutlineDirty() {
  // The exchange returns true from the second mark on, so ten marks in a row schedule one rebuild.
  // Without layers there is nothing to mark: EnsureLayers builds from the floor as it then is.
  if (!config_ || std::exchange(outline_dirty_, true)) return;
  After(binding_, 0, [this] {
    // A celebration or a new configuration may have rebuilt the outline in the meantime and
    // cleared the flag.
    if (outline_dirty_) RebuildOutline();
  });
}

void ColorCompletePresenter::RebuildOutline() {
  outline_dirty_ = false;
  const auto outline = ColorCompleteOutline::Build(board_.visible_cells(), board_.cell_size, board_.origin);
  for (ColorCompleteLayer* layer : Layers()) layer->Rebuild(outline);
}

// ---- Playing

void ColorCompletePresenter::OnColorCompleted(ElementColor color) {
  if (!IsSwitchedOn()) return;
  queue_.push_back(color);
  // A running routine finds the new colour in the queue by itself; a second one would play over
  // the first.
  if (queue_routine_) return;
  // Cancels a single or static preview too, not just the loop, so the celebration starts from
  // hidden layers.
  StopPreviewLoop();
  queue_routine_ = StartRoutine(binding_, PlayQueue());
}

Task<> ColorCompletePresenter::PlayQueue() {
  // Colours finished within the same frame are all in the queue before the first one plays.
  co_await NextFrame();
  while (!queue_.empty() && IsSwitchedOn() && config_) {
    if (outline_dirty_) RebuildOutline();
    Play(queue_.front());
    Celebrating.Emit();
    queue_.pop_front();
    // If no layer can play, this is true at once and the queue moves on.
    co_await WaitUntil([this] { return !IsPlaying(); });
  }
  // Anything left would keep the win waiting for ever.
  queue_.clear();
}

void ColorCompletePresenter::Play(ElementColor color) {
  CancelLayers();
  ApplyPalette(color);
  for (ColorCompleteLayer* layer : Layers()) {
    if (layer->CanPlay()) layer->Play(color);
  }
}

bool ColorCompletePresenter::IsPlaying() const {
  return std::ranges::any_of(Layers(), &ColorCompleteLayer::IsPlaying);
}

void ColorCompletePresenter::CancelLayers() {
  static_preview_ = false;
  for (ColorCompleteLayer* layer : Layers()) layer->Cancel();
}

// ---- Tuning

void ColorCompletePresenter::SetOverrides(Overrides overrides) {
  overrides_ = std::move(overrides);
  // Without layers the overrides are just kept, and EnsureLayers applies them when it builds.
  if (config_) ApplyConfiguration();
}

bool ColorCompletePresenter::PreparePreview() {
  if (queue_routine_ || !EnsureLayers()) return false;
  // Puts the preview colour and the overrides back after a celebration's palette, and rebuilds the
  // outline for the present floor.
  ApplyConfiguration();
  return true;
}

void ColorCompletePresenter::PlayPreview() {
  // IsPlaying is asked first, so that a play under way is not configured anew.
  if (!IsPlaying() && PreparePreview()) Play(config_->previewColor);
}

void ColorCompletePresenter::ToggleStaticPreview() {
  if (!PreparePreview()) return;
  // The first call sets the flag and shows the preview. The second finds it set, and CancelLayers
  // resets it.
  if (std::exchange(static_preview_, true)) return CancelLayers();
  ApplyPalette(config_->previewColor);
  for (ColorCompleteLayer* layer : Layers()) layer->ShowStaticPreview(config_->previewColor);
}

void ColorCompletePresenter::TogglePreviewLoop() {
  if (queue_routine_) return;
  if (preview_loop_) return StopPreviewLoop();
  preview_loop_ = StartRoutine(binding_, LoopPreview());
}

void ColorCompletePresenter::StopPreviewLoop() {
  preview_loop_.Stop();
  CancelLayers();
}

Task<> ColorCompletePresenter::LoopPreview() {
  // Asked again each round, so the loop ends when the layers cannot be built.
  while (EnsureLayers()) {
    PlayPreview();
    co_await WaitUntil([this] { return !IsPlaying(); });
    co_await DelayRealtime(kPreviewPauseSeconds);
  }
}

}  // namespace purlwick
