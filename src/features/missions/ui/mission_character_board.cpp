/*
 * Shows the selected order group's character on the daily mission board and plays the effect of
 * claiming a slot. A refresh takes the group from the mission data, finds its character among the
 * root's children or asks the loader for it, then lays it out and sets the balls and slots; a
 * loaded character goes through the same steps when the answer arrives. Design positions must be
 * recorded before the layout scales them. The claim effect chains its stages through tween
 * completions, and draws its icon, glow and dissolving picture under an overlay node or beside the
 * target.
 */
#include "features/missions/ui/mission_character_board.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "engine/animation/components.h"
#include "engine/scene/screen.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/image_dissolve.h"
#include "engine/ui/label.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/config/config_load_manager.h"

namespace purlwick {
namespace {

constexpr char kBoardTag[] = "DailyMissionCharacterBoard";

// May be null when no manager is bound, so callers check the result before using it.
DailyMissionDataManager* Missions() { return DailyMissionDataManager::BoundOrNull(); }

Ref<Node> Deep(const Node& root, std::string_view name) { return root.FindDeep(name); }
// The first name wins and the second is tried only if it is absent, so character art may name its
// nodes either way, such as ball01 or ball1.
Ref<Node> DeepEither(const Node& root, std::string_view first, std::string_view second) {
  Ref<Node> found = root.FindDeep(first);
  return found ? found : Ref<Node>(root.FindDeep(second));
}

}  // namespace

// Wide screens

float DailyMissionWideScreenLayout::ResolveVisibleWidth(const Node* space) {
  // The narrower of the node's own width and the screen's width in canvas units counts. A 2400
  // pixel screen at factor 1.25 shows 1920 units, so a node 1800 wide gives 1800 and one 2200 wide
  // gives 1920. Widths of 1 or less count as not measured yet, and with neither known the design
  // width stands in.
  const float own = space ? space->Size().x : 0;
  float visible = 0;
  if (Canvas* canvas = space ? space->GetComponentInParent<Canvas>() : nullptr) {
    float factor = canvas->Root().ScaleFactor();
    // A canvas that has no usable scale yet would otherwise divide by zero or blow the width up.
    if (factor <= 0.01f) factor = 1;
    visible = Screen::Size().x / factor;
  }
  if (own > 1 && visible > 1) return std::min(own, visible);
  if (visible > 1) return visible;
  return own > 1 ? own : DesignWidth;
}

// Art grows but does not shrink: 1920 visible units give 1920 / 1440, about 1.33, while 1200 units
// still give 1.
float DailyMissionWideScreenLayout::ResolveScale(const Node* space) {
  const float width = ResolveVisibleWidth(space);
  return width > DesignWidth ? width / DesignWidth : 1;
}

// The board

DailyMissionCharacterBoard::DailyMissionCharacterBoard(Node& root, MissionTemplateLoader loader)
    : root_(root), loader_(std::move(loader)) {
  design_.reserve(24);
}

// Sets up the character at once if it is at hand. With no manager or no group selected the board
// is emptied instead.
void DailyMissionCharacterBoard::Refresh() {
  if (!root_) return;
  DailyMissionDataManager* missions = Missions();
  const int group = missions ? missions->GetSelectedOrderGroup() : 0;
  if (!missions || group <= 0) {
    RemoveLoaded();
    HidePlaced(0);
    return;
  }
  Node* character = EnsureCharacter(group);
  // Null here means the character was requested from the loader or could not be; for a request,
  // OnLoaded does the layout, balls and slots itself.
  if (!character) return;
  Layout(*character);
  ShowBalls(*character, group, missions->GetDisplayCharacterRole());
  ShowSlots(*character);
}

// Tries the character already held, then one standing in the scene under the root, and last the
// loader. The character shown before stays up while a load runs, because it is removed only in
// OnLoaded.
Node* DailyMissionCharacterBoard::EnsureCharacter(int group) {
  const std::string name = Format("{0}{1}", CharacterPrefix, group);
  if (group == loaded_group_ && loaded_) {
    loaded_->SetActive(true);
    HidePlaced(group);
    return loaded_.Get();
  }
  // Find could return a node from deeper down, so the parent is compared to accept direct children
  // alone.
  if (Node* placed = root_->Find(name); placed && placed->Parent() == root_.Get()) {
    RemoveLoaded();
    loaded_ = placed;
    loaded_group_ = group;
    // A character from the scene is borrowed: RemoveLoaded lets go of it without destroying it, so
    // it can be found again later.
    owns_loaded_ = false;
    placed->SetActive(true);
    HidePlaced(group);
    CacheDesign(*placed);
    return placed;
  }
  // A new request makes the answers to earlier ones stale. Two refreshes during one load take
  // tokens 1 and 2, and the answer carrying 1 is dropped in OnLoaded.
  const int token = ++load_token_;
  if (!loader_) {
    DebugUtility::LogError(kBoardTag, Format("立绘动态加载缺少加载器：group={0}", group));
    return nullptr;
  }
  // The answer may come after the board is gone, so the owner is tested before any member is
  // touched.
  loader_(TemplateFolder, name, [this, owner = Owner(this), group, token](std::shared_ptr<Template> source) {
    if (owner) OnLoaded(group, token, source);
  });
  return nullptr;
}

void DailyMissionCharacterBoard::OnLoaded(int group, int token, const std::shared_ptr<Template>& source) {
  // Checked before anything is removed, so a failed or outdated load leaves the present character
  // standing.
  if (token != load_token_ || !root_ || !source) return;
  RemoveLoaded();
  HidePlaced(group);
  Node& character = Instantiate(*source, root_.Get());
  // The instance takes the same name as a placed character, which is how HidePlaced recognises the
  // one to keep.
  character.SetName(Format("{0}{1}", CharacterPrefix, group));
  loaded_ = character;
  loaded_group_ = group;
  owns_loaded_ = true;
  CacheDesign(character);
  Layout(character);
  DailyMissionDataManager* missions = Missions();
  // Role -1 stands in when the manager has gone by the time the template arrives.
  ShowBalls(character, group, missions ? missions->GetDisplayCharacterRole() : -1);
  ShowSlots(character);
}

// Forgets the recorded design along with the character, since its entries point at that
// character's nodes.
void DailyMissionCharacterBoard::RemoveLoaded() {
  if (loaded_ && owns_loaded_) loaded_->Destroy();
  loaded_group_ = 0;
  loaded_ = nullptr;
  owns_loaded_ = false;
  design_.clear();
  design_cache_id_ = 0;
}

// Hides the root's children that bear the character prefix, except the one of `keep_group` and a
// loaded instance the board owns. Zero keeps no name. The whole name is compared, so keeping group
// 1 does not also keep group 12.
void DailyMissionCharacterBoard::HidePlaced(int keep_group) {
  if (!root_) return;
  const std::string keep = keep_group >= 1 ? Format("{0}{1}", CharacterPrefix, keep_group) : "";
  for (Node& child : root_->Children()) {
    if (!child.Name().starts_with(CharacterPrefix)) continue;
    if ((!keep.empty() && child.Name() == keep) || (owns_loaded_ && &child == loaded_.Get())) continue;
    child.SetActive(false);
  }
}

// Takes the positions, sizes and font sizes as they stand now for the unscaled design, so it has
// to run before Layout changes them. A second call for the same character returns early, which
// keeps scaled values from being recorded as design.
void DailyMissionCharacterBoard::CacheDesign(Node& character) {
  if (design_cache_id_ == character.Id() && !design_.empty()) return;
  design_.clear();
  design_cache_id_ = character.Id();
  const auto record = [this](Node* node) {
    if (!node) return;
    // The searches below can reach a node twice, for instance a slot's bubble that also lies under
    // Bubbles; one entry per node is enough.
    if (std::ranges::any_of(design_, [node](const DesignRect& known) { return known.rect.Get() == node; }))
      return;
    const Label* label = node->GetComponent<Label>();
    // Font size 0 marks a node without a label, and Layout then leaves text alone.
    design_.push_back({node, node->AnchoredPosition(), node->SizeDelta(), label ? label->fontSize : 0});
  };
  for (int slot = 1; slot <= SlotCount; ++slot) {
    record(character.FindDeep(Format("Item{0}", slot)));
    record(character.FindDeep(Format("Image{0}", slot)));
    record(character.FindDeep(Format("Bubbles{0}", slot)));
  }
  if (Node* bubbles = character.FindDeep("Bubbles")) bubbles->Visit([&](Node& node) { record(&node); });
  record(DeepEither(character, "ball01", "ball1").Get());
  record(DeepEither(character, "ball02", "ball2").Get());
  record(character.FindDeep("bg02"));
}

void DailyMissionCharacterBoard::Layout(Node& character) {
  // The width is measured on a surrounding node where there is one, because the character's own
  // size is what this method is about to set.
  const Node* space = root_->Parent()      ? root_->Parent()
                      : character.Parent() ? character.Parent()
                                           : &character;
  const float scale = DailyMissionWideScreenLayout::ResolveScale(space);
  constexpr float kWidth = DailyMissionWideScreenLayout::DesignWidth;
  constexpr float kHeight = DailyMissionWideScreenLayout::DesignHeight;
  const Node* parent = character.Parent();
  const float height = parent && parent->Size().y > 1 ? parent->Size().y : kHeight;
  character.SetLocalScale(1);
  character.SetLocalRotation(0);
  character.SetAnchors({0.5f, 1}, {0.5f, 1});
  character.SetPivot({0.5f, 1});
  character.SetSizeDelta({kWidth * scale, kHeight * scale});
  // With anchor and pivot at y 1, this offset puts the art's y 0 edge on the parent's. At scale
  // 4/3 the art is 1496 high; in a parent 1080 high it is offset by 416, and 416 - 1496 = -1080 is
  // exactly the parent's far edge. The excess therefore runs out at the top.
  character.SetAnchoredPosition({0, kHeight * scale - height});
  for (const DesignRect& design : design_) {
    if (!design.rect) continue;
    // Scaled from the recorded design and not from the present value, so laying out the same
    // character repeatedly does not compound the scale.
    design.rect->SetAnchoredPosition(design.anchored_position * scale);
    design.rect->SetSizeDelta(design.size * scale);
    // Size and font carry the enlargement; a local scale on top would apply it twice.
    design.rect->SetLocalScale(1);
    if (design.font_size > 0) {
      if (Label* label = design.rect->GetComponent<Label>()) label->fontSize = design.font_size * scale;
    }
  }
}

// The group's first order supplies the colour. Slot 0 shows the first ball and 1 the second;
// without tables, orders or a colour the slot is -1 and both balls are hidden.
void DailyMissionCharacterBoard::ShowBalls(Node& character, int group, int role) const {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  std::string color;
  if (tables) {
    const auto orders = MissionOrders::GetOrdersByGroup(tables->TbmissionOrder, group);
    if (!orders.empty()) color = orders.front()->Color;
  }
  const int slot = color.empty() ? -1 : DailyMissionBallColorMap::ResolveBallSlot(role, color);
  if (const Ref<Node> same = DeepEither(character, "ball01", "ball1")) same->SetActive(slot == 0);
  if (const Ref<Node> other = DeepEither(character, "ball02", "ball2")) other->SetActive(slot == 1);
}

Ref<Node> DailyMissionCharacterBoard::SlotItem(const Node& character, int slot) {
  return DeepEither(character, Format("Item{0}", slot), Format("Image{0}", slot));
}

// Item and bubble are opposites: a confirmed mission shows its item and hides its bubble. A slot
// without a mission, or a missing manager, counts as unclaimed.
void DailyMissionCharacterBoard::ShowSlots(Node& character) const {
  DailyMissionDataManager* missions = Missions();
  for (int slot = 1; slot <= SlotCount; ++slot) {
    const MissionSaveData* mission = missions ? missions->FindMissionByOrderItem(slot) : nullptr;
    const bool claimed = mission && mission->isConfirmed;
    if (const Ref<Node> item = SlotItem(character, slot)) item->SetActive(claimed);
    if (const Ref<Node> bubble = Deep(character, Format("Bubbles{0}", slot))) bubble->SetActive(!claimed);
  }
}

// Both results are cleared first, so a failed call leaves no old reference behind. True means the
// item was found; its image can still be null.
bool DailyMissionCharacterBoard::TryGetSlotItem(int order_item, Ref<Node>& item, Ref<Image>& image) const {
  item = nullptr;
  image = nullptr;
  if (order_item < 1 || !loaded_ || !loaded_->ActiveInHierarchy()) return false;
  item = SlotItem(*loaded_, order_item);
  if (item) image = item->GetComponent<Image>();
  return static_cast<bool>(item);
}

void DailyMissionCharacterBoard::Dispose() {
  // Makes an answer still under way stale, so it cannot put a character back on a disposed board
  // that is still alive.
  ++load_token_;
  RemoveLoaded();
}

// The claim effect

DailyMissionCharacterClaimFx::DailyMissionCharacterClaimFx(Node& overlay, MissionTemplateLoader loader)
    : overlay_(overlay), loader_(std::move(loader)) {
  // The two templates arrive independently. Until they do, a claim still flies its icon but goes
  // without the glow or the dissolve.
  if (!loader_) return;
  const Owner owner(this);
  loader_("DailyMissions", ImageEffectName, [this, owner](std::shared_ptr<Template> source) {
    if (owner) effect_template_ = std::move(source);
  });
  loader_("DailyMissions/Effect", GlowName, [this, owner](std::shared_ptr<Template> source) {
    if (owner) glow_template_ = std::move(source);
  });
}

Tween DailyMissionCharacterClaimFx::Track(Tween tween) {
  // Finished tweens are dropped on each new one, so the list does not grow with the number of
  // claims.
  std::erase_if(tweens_, [](const Tween& known) { return !known.IsActive(); });
  tweens_.push_back(tween);
  return tween;
}

void DailyMissionCharacterClaimFx::EndRunning() {
  sequence_ = {};
  for (const Tween& tween : tweens_) tween.Kill();
  tweens_.clear();
  if (flying_icon_) flying_icon_->Destroy();
  flying_icon_ = nullptr;
  playing_ = false;
}

// A full run takes 0.3 s to fly, 0.15 s to shrink and 0.5 s to dissolve, 0.95 s before
// `on_complete`. A source without a sprite skips straight to the reveal, and a missing node
// completes at once.
void DailyMissionCharacterClaimFx::Play(Ref<Node> source_icon, Ref<Node> target_item, Ref<Image> target_image,
                                        std::function<void()> on_complete) {
  EndRunning();
  if (!source_icon || !target_item || !overlay_) {
    if (on_complete) on_complete();
    return;
  }
  playing_ = true;
  const Image* source_image = source_icon->GetComponent<Image>();
  if (!source_image || !source_image->sprite) {
    Reveal(target_item, target_image, std::move(on_complete));
    return;
  }
  Node& icon = overlay_->CreateChild("DailyMissionClaimFlyIcon");
  icon.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  icon.SetPivot({0.5f, 0.5f});
  icon.SetSizeDelta(source_icon->Size());
  // The icon lives under the overlay and not beside its source, so the position is copied as a
  // world position, not as an anchored one.
  icon.SetPosition(source_icon->Position());
  icon.SetLocalScale(1);
  icon.SetAsLastSibling();
  Image& copy = icon.AddComponent<Image>();
  copy.sprite = source_image->sprite;
  copy.color = source_image->color;
  copy.preserveAspect = true;
  // The flying copy must not catch taps meant for the page beneath.
  copy.raycastTarget = false;
  flying_icon_ = icon;

  // The destination is read once, at the start; an item that moves during the flight is not
  // followed. Unscaled time keeps the effect running when game time is slowed or stopped.
  sequence_ =
      Track(Tween::Sequence(this)
                .Append(Tween::Move(icon, target_item->Position(), IconFlyDuration).SetEase(Ease::OutCubic))
                .Append(Tween::Scale(icon, 0, IconDisappearDuration).SetEase(Ease::InQuad))
                .SetUnscaled()
                .OnComplete([this, target_item, target_image, done = std::move(on_complete)]() mutable {
                  if (flying_icon_) flying_icon_->Destroy();
                  flying_icon_ = nullptr;
                  Reveal(target_item, target_image, std::move(done));
                }));
}

void DailyMissionCharacterClaimFx::Reveal(Ref<Node> target, Ref<Image> target_image,
                                          std::function<void()> on_complete) {
  // The item may have been destroyed during the flight, for example with its character, so it is
  // tested again.
  if (!target) {
    playing_ = false;
    if (on_complete) on_complete();
    return;
  }
  StartGlow(*target);
  Node* effect = RentImageEffect(*target, target_image.Get());
  ImageDissolve* dissolve = effect ? effect->GetComponentInChildren<ImageDissolve>() : nullptr;
  // Without a dissolve there is nothing to wait for: a rented effect goes back to the pool and the
  // caller is told at once.
  if (!dissolve) {
    if (effect) ReturnImageEffect(effect);
    playing_ = false;
    if (on_complete) on_complete();
    return;
  }
  dissolve->SetTransitionRate(1);
  const Ref<ImageDissolve> rate(dissolve);
  // The rate falls evenly from 1 to 0, passing 0.5 after 0.25 s. The picture is held by a
  // reference that is tested on each step, as its node can vanish midway.
  Track(Tween::Value(this, 1.f, 0.f, RevealDuration,
                     [rate](float value) {
                       if (rate) rate->SetTransitionRate(value);
                     })
            .SetEase(Ease::Linear)
            .SetUnscaled()
            .OnComplete([this, kept = Ref<Node>(effect), done = std::move(on_complete)] {
              playing_ = false;
              // The caller is told before the effect is hidden, so whatever it shows in response
              // is already in place and the slot does not blink empty.
              if (done) done();
              ReturnImageEffect(kept);
            }));
}

// Runs beside the dissolve and does not hold up completion: removed 1.2 s after the reveal starts,
// it outlasts the 0.5 s dissolve by 0.7 s.
void DailyMissionCharacterClaimFx::StartGlow(const Node& target) {
  if (!glow_template_ || !overlay_) return;
  Node& glow = Instantiate(*glow_template_, overlay_.Get());
  glow.SetName(GlowName);
  glows_.push_back(glow);
  if (AudioManager::HasInstance()) AudioManager::Instance().PlaySound(AudioConst::DAILY_MISSION_GET_ITEM);
  const Vec2 size = target.Size();
  glow.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  glow.SetPivot({0.5f, 0.5f});
  // A target with no size yet, such as 0 by 0, gets a glow of 100 by 100; one of 80 by 80 keeps
  // its size.
  glow.SetSizeDelta(size.x * size.x + size.y * size.y > 1 ? size : Vec2{100, 100});
  glow.SetPosition(target.Position());
  glow.SetLocalScale(1);
  glow.SetLocalRotation(0);
  ParticlePlayer::RestartAll(glow);
  Track(Tween::DelayedCall(this, GlowDestroyDelay, [this, kept = Ref<Node>(glow)] {
          std::erase(glows_, kept);
          if (kept) kept->Destroy();
        }).SetUnscaled());
}

Node* DailyMissionCharacterClaimFx::RentImageEffect(const Node& target, const Image* target_image) {
  if (!overlay_) return nullptr;
  Ref<Node> effect;
  // Pooled entries whose node has been destroyed are skipped and thereby dropped.
  while (!pool_.empty() && !effect) {
    effect = pool_.front();
    pool_.pop_front();
  }
  if (!effect) {
    if (!effect_template_) return nullptr;
    Node& made = Instantiate(*effect_template_, overlay_.Get());
    made.SetName(ImageEffectName);
    // This list also holds effects that are rented out, so Dispose can reach those missing from
    // the pool.
    all_effects_.push_back(made);
    effect = made;
  }
  // As a sibling of the target, the effect can copy its anchors, pivot and offsets unchanged and
  // land exactly over it.
  Node* parent = target.Parent() ? target.Parent() : overlay_.Get();
  effect->SetParent(parent);
  effect->SetAnchors(target.AnchorMin(), target.AnchorMax());
  effect->SetPivot(target.Pivot());
  effect->SetAnchoredPosition(target.AnchoredPosition());
  effect->SetSizeDelta(target.SizeDelta());
  effect->SetLocalRotation(target.LocalRotation());
  effect->SetLocalScale(1);
  if (target.Size().x >= 1 && target.Size().y >= 1) effect->SetSize(target.Size());
  effect->SetAsLastSibling();
  if (Image* image = effect->GetComponentInChildren<Image>()) {
    // Without a target image the effect keeps the sprite it already has.
    if (target_image) {
      image->SetSprite(target_image->sprite);
      image->color = target_image->color;
      image->preserveAspect = target_image->preserveAspect;
    }
    image->raycastTarget = false;
    image->SetEnabled(true);
  }
  effect->SetActive(true);
  return effect.Get();
}

void DailyMissionCharacterClaimFx::ReturnImageEffect(Ref<Node> effect) {
  if (!effect) return;
  if (auto* dissolve = effect->GetComponentInChildren<ImageDissolve>()) dissolve->SetTransitionRate(1);
  // Back under the overlay, the effect no longer depends on the character's node, which is
  // destroyed when another group is loaded.
  if (overlay_) effect->SetParent(overlay_.Get());
  effect->SetActive(false);
  pool_.push_back(effect);
}

void DailyMissionCharacterClaimFx::Dispose() {
  EndRunning();
  for (const Ref<Node>& glow : glows_) {
    if (glow) glow->Destroy();
  }
  glows_.clear();
  for (const Ref<Node>& effect : all_effects_) {
    if (effect) effect->Destroy();
  }
  all_effects_.clear();
  pool_.clear();
  effect_template_ = nullptr;
  glow_template_ = nullptr;
}

}  // namespace purlwick
