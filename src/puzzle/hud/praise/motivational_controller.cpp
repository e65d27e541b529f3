/*
 * Turns meals into praise: a voice, a report, a message and a word over the board. Bind listens to
 * the board's meals, and OnCatConsumed only notes the latest one; PlayMotivateAnimation later
 * takes that note, has PraiseRules judge it and restarts the idle timer. The word's node sits in a
 * slot shared with loads still under way, so a newer word or a colour's celebration can remove it.
 * Unbind drops what belongs to the old board, and Bind calls it first.
 */
#include "puzzle/hud/praise/motivational_controller.h"

#include "base/random.h"
#include "base/scheduler.h"
#include "engine/scene/template.h"
#include "engine/ui/label.h"
#include "framework/assets/asset_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/message_manager.h"
#include "platform/ab/ab_test_manager.h"
#include "player/message_ids.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/hud_hooks.h"
#include "puzzle/hud/idle_time.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/rules/coord_converter.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/view/binder/level_view_binder.h"
#include "puzzle/view/effects/color_complete_presenter.h"

namespace purlwick {
namespace {

constexpr int kEffectPriority = 10;
constexpr float kEffectSeconds = 2;

struct MotivationalFeedback {
  int SoundId;
  const char* EffectName;
  // The word in place of the effect's own, where two praises share one effect.
  const char* Term = nullptr;
};

// By Praise. Great plays the Good effect, saying its own word.
constexpr MotivationalFeedback kFeedbacks[] = {
    {AudioConst::GAME_MOTIVATE_GOOD, "GoodTemplate"},
    {AudioConst::GAME_MOTIVATE_GREAT, "GoodTemplate", "praise_great"},
    {AudioConst::GAME_MOTIVATE_AMAZING, "AmazingTemplate"},
};

// Experiments put one of these in a praise's place, with its voice or without.
constexpr MotivationalFeedback kRandomMotivationalFeedbacks[] = {
    {AudioConst::GAME_MOTIVATIONAL_1, "Motivational1"},
    {AudioConst::GAME_MOTIVATIONAL_2, "Motivational2"},
    {AudioConst::GAME_MOTIVATIONAL_3, "Motivational3"},
    {AudioConst::GAME_MOTIVATIONAL_4, "Motivational4"},
};

// The merge setting counts only in experiment group 1; elsewhere it reads as 0.
int MergeVariant() {
  return GameAbData::GoodFrequencyIqab() == 1 ? AbTestManager::Data()->GoodFrequencyIqMerge() : 0;
}

bool UsesRandomVoices() { return GameAbData::GoodFrequencyIqab() == 2 || MergeVariant() == 2; }

void PreloadMotivationalSoundsIfNeeded() {
  if (!UsesRandomVoices() || !AudioManager::HasInstance()) return;
  for (const MotivationalFeedback& feedback : kRandomMotivationalFeedbacks)
    AudioManager::Instance().PreloadSound(feedback.SoundId);
}

// Voice and effect are chosen separately. With merge variant 1, a Great keeps its own voice but
// may show Motivational3; with random voices, both come from the same random row. Otherwise the
// praise's plain row is used as it is. The random rows have no term, so their effects keep their
// own words.
MotivationalFeedback ResolveFeedbackByAb(Praise praise) {
  const MotivationalFeedback plain = kFeedbacks[static_cast<int>(praise)];
  if (!UsesRandomVoices() && MergeVariant() != 1) return plain;
  const MotivationalFeedback random = Random::Global().Pick(kRandomMotivationalFeedbacks);
  return {UsesRandomVoices() ? random.SoundId : plain.SoundId, random.EffectName, random.Term};
}

// Gives 0 for a board without goal pieces, which switches off the praise for the largest piece.
int ResolveLevelMaxActualMotivateArea(const MvpLevelRuntime& runtime) {
  int area = 0;
  for (const PieceModel* piece : runtime.Pieces()) {
    if (piece->IsGoalPiece()) area = std::max(area, piece->Area());
  }
  return area;
}

// One word at a time: a new one takes the place of the one still showing, so that two never stack.
void SpawnFeedbackFx(const MotivationalFeedback& feedback, Ref<Node> parent, Vec2 position,
                     std::shared_ptr<Ref<Node>> shown) {
  const std::string name = feedback.EffectName;
  // The callback holds its own copy of the shared slot, so a load that ends after the controller
  // has gone still has a valid place to write to.
  AssetManager::Instance().LoadAsset<Template>(
      parent, PurlwickAssetUtility::TemplateAmazingFolder, name + ".template", kEffectPriority,
      [=, term = feedback.Term](std::shared_ptr<Template> source) {
        if (!source) return;
        // Removed only once the new template is here: a failed load leaves the old word showing.
        if (*shown) (*shown)->Destroy();
        const Ref<Node> effect = *shown = Instantiate(*source, parent.Get());
        effect->SetName(name);
        if (term) {
          for (Label* label : effect->GetComponentsInChildren<Label>()) label->SetTerm(term);
        }
        effect->SetPosition(position);
        After(effect, kEffectSeconds, [effect] { effect->Destroy(); });
      });
}

}  // namespace

void MotivationalController::Bind(const MotivationalContext& context) {
  Unbind();
  // Stopped here and not in Unbind, so a new board starts with no idle time counted.
  StopIdleTimer();
  runtime_ = context.Runtime;
  parent_ = context.Parent;
  cell_size_ = context.CellSize;
  origin_ = context.Origin;
  const int largest = context.LevelMaxActualMotivateArea;
  // The caller's figure is used if it is at least 1; otherwise the pieces are scanned. Fresh rules
  // also forget the last board's combo, cooldown and skips.
  rules_ = PraiseRules(largest >= 1 ? largest : ResolveLevelMaxActualMotivateArea(context.Runtime));
  meals_ = context.Runtime.CatConsumed.Connect([this](const CatConsumedEvent& meal) { OnCatConsumed(meal); });
  if (ColorCompletePresenter* titles = Titles())
    celebrations_ = titles->Celebrating.Connect([this] { ClearFeedback(); });
  // The experiment's data may change after the board is bound, so the sounds are checked again on
  // each update.
  if (AbTestManager* ab = AbTestManager::InstanceOrNull())
    experiments_ = ab->AbUpdated.Connect(PreloadMotivationalSoundsIfNeeded);
  PreloadMotivationalSoundsIfNeeded();
}

void MotivationalController::Unbind() {
  meals_.Disconnect();
  celebrations_.Disconnect();
  experiments_.Disconnect();
  // The pending meal points at a piece of the board being left, so it must not outlast the
  // binding.
  pending_.reset();
  rules_ = PraiseRules();
  runtime_ = nullptr;
  parent_ = nullptr;
}

void MotivationalController::OnCatConsumed(const CatConsumedEvent& meal) {
  // Meals without a piece, and those of a pinata, leave the pending one as it was. Any other meal
  // replaces it, so of two meals before a judgement only the later is judged.
  if (meal.piece && !meal.cat.IsPinata()) pending_ = PendingMeal{meal.piece, meal.source, meal.cell};
}

void MotivationalController::PlayMotivateAnimation(bool force_feedback) {
  // Taken out before judging, so a second call without a new meal does nothing, not even restart
  // the timer.
  const std::optional<PendingMeal> meal = std::exchange(pending_, std::nullopt);
  if (!meal || !runtime_) return;
  const std::optional<Praise> praise =
      rules_.Judge({*meal->piece, meal->source, Time::Realtime(), GetIdleElapsedSeconds()}, force_feedback);
  if (praise)
    PlayFeedback(*praise,
                 ResolveFeedbackFxCell(*meal->piece, meal->cell, {runtime_->Width(), runtime_->Height()}));

  // After the judgement, which needs the silence that led up to this meal. It restarts whether or
  // not the meal was praised.
  StartIdleTimer();
  if (GameUIPanelBase* hud = GameUIPanelBase::Current()) hud->ResetToolsGuideTimer();
}

// The voice, the page's count and the message go out even when the word is held back for a
// colour's title.
void MotivationalController::PlayFeedback(Praise praise, Cell cell) {
  const MotivationalFeedback feedback = ResolveFeedbackByAb(praise);
  if (AudioManager* audio = AudioManager::InstanceOrNull()) audio->PlaySound(feedback.SoundId);
  if (LevelHudReports* page = HudHooks::Current().level()) page->RecordPraise();
  if (MessageManager* bus = MessageManager::InstanceOrNull())
    bus->SendMessage(MessageIdConfig::ON_MOTIVATE_FEEDBACK);
  // A colour's title is the bigger cheer, and the word would cover it.
  const ColorCompletePresenter* titles = Titles();
  if (AssetManager::HasInstance() && !(titles && titles->IsCelebrating()))
    SpawnFeedbackFx(feedback, parent_, MvpCoordConverter::GridToWorld(cell, cell_size_, origin_), shown_);
}

// Looked up anew through the parent on each call; null when nothing is bound or the parent has no
// board binder.
ColorCompletePresenter* MotivationalController::Titles() const {
  const MvpLevelViewBinder* board = parent_ ? parent_->GetComponent<MvpLevelViewBinder>() : nullptr;
  return board ? board->ColorComplete() : nullptr;
}

void MotivationalController::ClearFeedback() {
  if (*shown_) (*shown_)->Destroy();
  *shown_ = nullptr;
}

void MotivationalController::StartIdleTimer() {
  // The baseline is taken together with the origin, so that time excluded before this moment is
  // not taken off the new wait.
  idle_ = IdleTimer{Time::Realtime(), PurlwickAdIdleTimerExclude::MarkExcludeBaseline()};
}

float MotivationalController::GetIdleElapsedSeconds() const {
  // Without a timer the wait is 0, so a board's first meal earns nothing for silence unless
  // StartIdleTimer was called earlier.
  return idle_ ? PurlwickAdIdleTimerExclude::GetIdleElapsedSeconds(idle_->origin, idle_->exclude_baseline)
               : 0;
}

MotivationalController::MotivationalCountdownDebug MotivationalController::GetIdleCountdownDebug() const {
  if (!idle_) return {};
  return {true, rules_.IdleRemaining(Time::Realtime(), GetIdleElapsedSeconds())};
}

MotivationalController::MotivationalCountdownDebug MotivationalController::GetAb1ComboWindowCountdownDebug()
    const {
  const std::optional<float> remaining = rules_.ComboRemaining(Time::Realtime());
  // Without a running combo this gives false and 0; a combo whose window has passed gives true and
  // 0.
  return {remaining.has_value(), remaining.value_or(0)};
}

}  // namespace purlwick
