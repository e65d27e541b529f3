/*
 * Runs the alternative win page, with a bar towards the next box, a bar towards the next unlock,
 * and the popup that follows when either is full. OnInit sets the bars one step short of the
 * present progress and hides the content; Settle plays the missing step, box first. box_ and
 * element_ are fixed in OnInit and read by the later steps, and an empty element_ switches the
 * unlock part off. unlock_pop_shown_ is kept for closing, where it picks the clip.
 */
#include "settlement/alternative/level_complete_new_view.h"

#include "base/scheduler.h"
#include "engine/ui/slider.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/message_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/ab/game_ab_data.h"
#include "player/message_ids.h"
#include "player/panel_names.h"
#include "player/user_level_data_model_manager.h"
#include "settlement/win/reward_row.h"

namespace purlwick {
namespace {

constexpr float kBeforeContent = 1;
constexpr float kBarSeconds = 0.3f;
constexpr float kAfterBars = 0.3f;
constexpr float kSingleBoxTipWidth = 174;
// The unlock bar is never empty, and keeps its last stretch for the step that fills it.
constexpr float kUnlockBarLeast = 0.087f;
constexpr float kUnlockBarMost = 0.89f;

void CountPopup() { LogicManager::Find<LevelCompleteUILogic>()->OnPopUp(); }

}  // namespace

// Turns a step into a slider value and a label. With 5 steps, the unlock bar stands at 0.087 +
// 0.803 * 2/5, about 0.41, for step 2 and at about 0.73 for step 4, then jumps to 1 at step 5. The
// box bar keeps the defaults and runs evenly from 0 to 1.
struct LevelCompleteNewUIView::Bar {
  float ValueAt(int step) const {
    return step >= steps ? 1 : Lerp(least, most, static_cast<float>(step) / static_cast<float>(steps));
  }

  void Show(int step) const {
    if (slider) slider->SetValueWithoutNotify(ValueAt(step));
    UGUIUtil::SetText(text, Format("{0}/{1}", step, steps));
  }

  Ref<Slider> slider;
  Ref<Label> text;
  int steps = 1;
  float least = 0;
  float most = 1;
};

LevelCompleteNewUIView::Bar LevelCompleteNewUIView::BoxBar() const {
  return {Find<Slider>("BoxSlider"), Find<Label>("progress"), box_.ProgressMax};
}

// Reads element_ unchecked, so callers must first make sure that it is set.
LevelCompleteNewUIView::Bar LevelCompleteNewUIView::UnlockBar() const {
  return {Find<Slider>("UnLockSlider"), Find<Label>("UnLockSliderPregress"), element_->max, kUnlockBarLeast,
          kUnlockBarMost};
}

void LevelCompleteNewUIView::OnInit(UIDataPtr data) {
  WinScreen::OnInit(std::move(data));
  exit_ = Exit::NextLevel;
  const int next_level = UserLevelDataModelManager::Instance().GetLevelId();
  box_ = ResolveBoxProgress(next_level - 1);
  element_ = GetLastElementLevel(next_level - 1);
  // An element without steps would count as full from the start: 0 of 0 passes Settle's test for
  // the unlock pop.
  if (element_ && element_->max < 1) element_.reset();

  ShowTitle(Find("TitleSpin"));
  buttons_.ShowLevel(next_level);
  // A progress of 3 out of 5 opens as "2/5", and Settle then fills it to "3/5".
  BoxBar().Show(box_.ProgressLevel - 1);
  FillBoxTip();
  FillUnlockBar();
  SetContentVisible(false);

  // Cleared before the message is registered, so that the count starts from zero for this screen.
  LogicManager::Find<LevelCompleteUILogic>()->ClearPopCount();
  MessageManager::Instance().RegisterMessage(MessageIdConfig::OpenPopUI, this, [] { CountPopup(); });
  presentation_ = StartRoutine(this, Present());
}

bool LevelCompleteNewUIView::IsWinTextOn() const { return GameAbData::IsOpenWinText(); }

void LevelCompleteNewUIView::FillBoxTip() {
  box_tip_.Bind(Find("BoxSliderTipNode"));
  BindButton("BoxBtn", [this] { box_tip_.Toggle(); });
  const BoxContents contents = box_.Contents();
  if (!contents.coins && !contents.item) return box_tip_.Remove();

  for (const auto& [number, reward] : {std::pair{"1", contents.coins}, std::pair{"2", contents.item}}) {
    const RewardRow row{Find(Format("Item{0}", number)), Find<Image>(Format("Icon{0}", number)),
                        Find<Label>(Format("num{0}", number))};
    if (reward) {
      row.Show(*this, reward->ItemID, reward->ItemCnt);
    } else {
      row.Hide();
    }
  }
  const Ref<Node> background = UGUIUtil::FindChildObject(Find("BoxSliderTipNode"), "Bg");
  if (background && contents.All().size() == 1)
    background->SetSize({kSingleBoxTipWidth, background->Size().y});
}

void LevelCompleteNewUIView::FillUnlockBar() {
  const Ref<Node> tip = Find("UnLockTip");
  unlock_tip_.Bind(tip);
  // The tip is bound even without an element, because PlayCloseAnimation removes it either way.
  // Everything below needs the element.
  if (!element_) return;
  BindButton("UnLockIcon", [this] { unlock_tip_.Toggle(); });
  UGUIUtil::SetTerm(UGUIUtil::FindChildText(tip, "Text"), "win_item_pop", GetNextElementLevel());
  // A current step of 0 has no step before it, so the bar opens at 0 and Settle leaves it there.
  UnlockBar().Show(std::max(element_->current - 1, 0));
  if (element_->icon_name.empty()) return;
  for (const Ref<Image> icon :
       {Find<Image>("UnLockIcon"), UGUIUtil::FindChildImage(Find("UnLockPop"), "Icon")})
    SetScopedSprite(TextureManager::LevelCompleteNewAtlasPath, element_->icon_name, icon);
}

void LevelCompleteNewUIView::SetContentVisible(bool visible) {
  for (const char* name : {"Btn_Coin", "WinTip", "Card", "RewardNode", "BoxSliderNode"})
    UGUIUtil::SetActive(Find(name), visible);
  UGUIUtil::SetActive(Find("UnLockSliderNode"), visible && element_);
}

float LevelCompleteNewUIView::SecondsBeforeContent() const { return kBeforeContent; }

void LevelCompleteNewUIView::ShowContent() { SetContentVisible(true); }

float LevelCompleteNewUIView::PlayContentClip() { return PlayTimed("come01", 0.15f); }

Task<> LevelCompleteNewUIView::Settle() {
  co_await Advance(BoxBar(), box_.ProgressLevel);
  // The unlock bar does not move until the chest has closed, so the two rewards play one after the
  // other.
  if (box_.IsFull() && box_.Config) co_await OpenBox();
  if (element_ && element_->current > 0) co_await Advance(UnlockBar(), element_->current);
  co_await Delay(kAfterBars);
  if (element_ && element_->current >= element_->max) co_await ShowUnlockPop();
}

Task<> LevelCompleteNewUIView::Advance(Bar bar, int to) {
  if (bar.slider) {
    co_await Tween::Value(bar.slider, bar.slider->Value(), bar.ValueAt(to), kBarSeconds,
                          [bar](float value) { bar.slider->SetValueWithoutNotify(value); });
  }
  // The label changes only now, when the slider has arrived. Without a slider this is the whole
  // step.
  bar.Show(to);
}

Task<> LevelCompleteNewUIView::OpenBox() {
  const auto data = std::make_shared<UIDataBase>();
  data->m_Action = Bound(this, [this] { box_closed_ = true; });
  UGUIManager::Instance().ShowUI(UIStringConfig::LEVEL_COMPLETE_BOX_POP, data, this,
                                 [this](UIPanelBase* popup) {
                                   // A popup that could not be opened will never run its action,
                                   // so the flag is set here too; otherwise the wait below would
                                   // not end.
                                   if (!popup) box_closed_ = true;
                                 });
  co_await WaitUntil([this] { return box_closed_; });
  coins_.Release();
}

Task<> LevelCompleteNewUIView::ShowUnlockPop() {
  // Set before the clip plays, so that closing from here on uses "out02" and does not play the
  // title out a second time.
  unlock_pop_shown_ = true;
  // The pop is a node of this screen and does not go through ShowUI as the chest does, so it is
  // counted by hand.
  CountPopup();
  box_tip_.Remove();
  unlock_tip_.Remove();
  UGUIUtil::SetActive(Find("UnLockPop"), true);
  PlayTitleOut();
  co_await Delay(PlayTimed("come02", 1.1f));
}

bool LevelCompleteNewUIView::QueuesLevelButton() const { return true; }

void LevelCompleteNewUIView::OnClickContinue() {
  // A click does nothing while the queue still holds a task, such as a level hint waiting for its
  // turn.
  if (IsClosing() || TaskLinkManager::Instance().HasTask()) return;
  AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  LeaveByLevelButton();
}

float LevelCompleteNewUIView::PlayCloseAnimation() {
  box_tip_.Remove();
  unlock_tip_.Remove();
  if (!unlock_pop_shown_) PlayTitleOut();
  return PlayTimed(unlock_pop_shown_ ? "out02" : "out01", 0.2f);
}

}  // namespace purlwick
