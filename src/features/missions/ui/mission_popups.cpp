/*
 * Runs three popups: a guide that points at a button, a help page and a story note. The guide's
 * Show hands the target and two callbacks over in a data object; OnInit lifts the target above the
 * mask by canvas sorting, OnUpdate keeps the hand on it, and OnDelete puts the target's own
 * settings back. An open guide reports either a tap or a lost target, whichever comes first, and
 * then closes. Help and paper fill in localized text, and close through DailyMissionUILogic when
 * it is registered, else by themselves.
 */
#include "features/missions/ui/mission_popups.h"

#include "base/debug_utility.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "features/missions/model/daily_mission_ui_logic.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

// Null while no manager is bound, so callers test it before use.
DailyMissionDataManager* Missions() { return DailyMissionDataManager::BoundOrNull(); }

bool HasLogic() { return LogicManager::Find<DailyMissionUILogic>() != nullptr; }

}  // namespace

// The entrance guide

void DailyMissionGuideUIData::OnDelete() {
  // Drops the callbacks along with the references, which frees whatever they captured.
  TargetButton = nullptr;
  TargetObject = nullptr;
  OnTargetClicked = nullptr;
  OnTargetUnavailable = nullptr;
  UIDataBase::OnDelete();
}

void DailyMissionGuide::Show(Ref<Button> target, std::function<void()> on_target_clicked,
                             std::function<void()> on_target_unavailable) {
  UGUIManager* ui = UGUIManager::HasInstance() ? &UGUIManager::Instance() : nullptr;
  // A target that is missing or hidden, or a missing UI manager, is reported at once and no panel
  // is opened.
  if (!target || !target->GetNode().ActiveInHierarchy() || !ui) {
    if (on_target_unavailable) on_target_unavailable();
    return;
  }
  // A second call while the guide is up returns without calling either of its callbacks.
  if (ui->IsUIOpenOrOpening(UIStringConfig::MISSIONS_GUIDE)) return;
  auto data = std::make_shared<DailyMissionGuideUIData>();
  data->TargetButton = target;
  data->TargetObject = &target->GetNode();
  data->OnTargetClicked = std::move(on_target_clicked);
  // Copied, not moved, because the opening callback below needs the same function: the panel
  // reports a target lost later, the callback reports a panel that never came.
  data->OnTargetUnavailable = on_target_unavailable;
  ui->ShowUI<UIPanelBase>(UIStringConfig::MISSIONS_GUIDE, data, Owner::Forever(),
                          [unavailable = std::move(on_target_unavailable)](UIPanelBase* panel) {
                            if (!panel && unavailable) unavailable();
                          });
}

bool DailyMissionGuide::IsShowing() {
  return UGUIManager::HasInstance() &&
         UGUIManager::Instance().IsUIOpenOrOpening(UIStringConfig::MISSIONS_GUIDE);
}

void DailyMissionGuide::OnInit(UIDataPtr data) {
  data_ = std::dynamic_pointer_cast<DailyMissionGuideUIData>(data);
  // Data of another type, or none, is replaced by an empty object. The target is then null and the
  // guide counts as not ready.
  if (!data_) data_ = std::make_shared<DailyMissionGuideUIData>();
  target_button_ = data_->TargetButton;
  target_object_ = data_->TargetObject ? data_->TargetObject
                   : target_button_    ? Ref<Node>(&target_button_->GetNode())
                                       : nullptr;
  PopupBase::OnInit(std::move(data));
  hand_ = Find("Hand");
  ready_ = TargetAvailable();
  if (ready_) {
    PrepareHand();
    LiftTarget();
    PlaceHand();
  } else {
    // Only logged here; DoShowAnimation sees ready_ false, tells the caller and closes.
    DebugUtility::LogError("DailyMissionGuide", "Target button is unavailable.");
  }
}

bool DailyMissionGuide::TargetAvailable() const {
  return target_button_ && target_button_->GetNode().ActiveInHierarchy() && target_object_ &&
         target_object_->ActiveInHierarchy();
}

// Taps go through the hand to the button under it.
void DailyMissionGuide::PrepareHand() {
  // The hand is drawn above the button, so each graphic in it must stop catching taps, or it would
  // block the very button it points at.
  if (!hand_) return;
  hand_->Visit([](Node& node) {
    for (const auto& component : node.Components()) {
      if (auto* graphic = dynamic_cast<Graphic*>(component.get())) graphic->raycastTarget = false;
      if (auto* button = dynamic_cast<Button*>(component.get())) button->interactable = false;
    }
  });
}

// Raises the target over the guide with a canvas of its own. If the guide sorts at 100, the target
// gets 101 and the hand 102. Earlier settings are saved, and the added_ flags record which
// components are new, so that RestoreTarget can tell them apart.
void DailyMissionGuide::LiftTarget() {
  const int order = GetCanvas() ? GetCanvas()->EffectiveSortingOrder() : 0;
  Node& target = *target_object_;
  target_canvas_ = target.GetComponent<Canvas>();
  if (target_canvas_) {
    canvas_override_sorting_ = target_canvas_->OverrideSorting();
    canvas_sorting_order_ = target_canvas_->sortingOrder;
  } else {
    target_canvas_ = &target.AddComponent<Canvas>();
    added_canvas_ = true;
  }
  target_canvas_->SetOverrideSorting(true);
  target_canvas_->sortingOrder = order + 1;
  // A canvas of its own needs a raycaster of its own for the button to receive taps.
  target_raycaster_ = target.GetComponent<GraphicRaycaster>();
  if (target_raycaster_) {
    raycaster_enabled_ = target_raycaster_->Enabled();
  } else {
    target_raycaster_ = &target.AddComponent<GraphicRaycaster>();
    added_raycaster_ = true;
  }
  target_raycaster_->SetEnabled(true);
  if (hand_) {
    Canvas& canvas = hand_->GetOrAddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.sortingOrder = order + 2;
  }
}

// Moves the hand to the centre of the target, converted into the space of the hand's parent. If
// the conversion gives nothing, the hand stays where it was.
void DailyMissionGuide::PlaceHand() {
  if (!hand_ || !target_object_ || !hand_->Parent()) return;
  if (const auto at = UGUIUtil::RectCenterToAnchoredPosition(target_object_, hand_->Parent()))
    hand_->SetLocalPosition(*at);
}

void DailyMissionGuide::RegisterUIEvent() {
  // Adds a listener under this guide's key, which UnRegisterUIEvent and OnDelete use to remove it
  // alone.
  if (target_button_) target_button_->onClick.Connect(this, [this] { OnTargetClicked(); });
}

void DailyMissionGuide::UnRegisterUIEvent() {
  if (target_button_) target_button_->onClick.Disconnect(this);
}

void DailyMissionGuide::DoShowAnimation(const std::string&) {
  // A guide that is not ready goes straight to closing and never reports that it has opened.
  if (!ready_) {
    HandleTargetUnavailable();
    return;
  }
  SetMaskVisible(0.75f);
  SetContentVisible(1, 1, 0);
  SetContentInteractive(true);
  OnOpenFinish();
}

void DailyMissionGuide::DoHideAnimation(const std::string&) { OnCloseFinish(); }

void DailyMissionGuide::OnUpdate() {
  if (!ready_ || target_clicked_) return;
  // Placed again on each update, so the hand follows a button that moves.
  if (TargetAvailable()) {
    PlaceHand();
  } else {
    HandleTargetUnavailable();
  }
}

void DailyMissionGuide::OnTargetClicked() {
  if (target_clicked_ || unavailable_handled_) return;
  // Set before the callback runs: if the callback hides the button, the guide must not report it
  // as unavailable too.
  target_clicked_ = true;
  if (data_ && data_->OnTargetClicked) data_->OnTargetClicked();
  CloseSelf();
}

void DailyMissionGuide::HandleTargetUnavailable() {
  if (unavailable_handled_ || target_clicked_) return;
  unavailable_handled_ = true;
  // Stops OnUpdate from looking at the target again while the panel closes.
  ready_ = false;
  if (data_ && data_->OnTargetUnavailable) data_->OnTargetUnavailable();
  CloseSelf();
}

// Undoes LiftTarget in reverse order, once. Components the guide added are switched off and
// destroyed; those the target already had get their saved values back, so a canvas that sorted at
// 5 returns to 5. If nothing was lifted, both references are null and nothing happens.
void DailyMissionGuide::RestoreTarget() {
  if (restored_) return;
  restored_ = true;
  if (target_raycaster_) {
    if (added_raycaster_) {
      target_raycaster_->SetEnabled(false);
      target_raycaster_->DestroyComponent();
    } else {
      target_raycaster_->SetEnabled(raycaster_enabled_);
    }
  }
  if (target_canvas_) {
    if (added_canvas_) {
      target_canvas_->SetOverrideSorting(false);
      target_canvas_->DestroyComponent();
    } else {
      target_canvas_->SetOverrideSorting(canvas_override_sorting_);
      target_canvas_->sortingOrder = canvas_sorting_order_;
    }
  }
}

void DailyMissionGuide::OnDelete() {
  if (target_button_) target_button_->onClick.Disconnect(this);
  // The target stays lifted until here, so it does not drop behind the mask while the popup is
  // still closing.
  RestoreTarget();
  PopupBase::OnDelete();
  data_ = nullptr;
  hand_ = nullptr;
  target_button_ = nullptr;
  target_object_ = nullptr;
}

// The help

void DailyMissionHelpUIViewBase::OnInit(UIDataPtr data) {
  const auto* help = dynamic_cast<const DailyMissionHelpUIData*>(data.get());
  // Read before data is moved into the base call below. Missing data means an ordinary help page.
  first_unlock_guide_ = help && help->IsFirstUnlockGuide;
  // Help counts as shown when it opens, whereas the first unlock guide is marked only in
  // OnCloseFinish.
  if (DailyMissionDataManager* missions = Missions()) missions->MarkDailyMissionHelpShown();
  PopupBase::OnInit(std::move(data));
}

void DailyMissionHelpUIViewBase::GetComponent() {
  continue_button_ = Find<Button>("ButtonContinue");
  // The last sibling is drawn on top, which keeps the pictures from covering the continue button.
  if (continue_button_) continue_button_->GetNode().SetAsLastSibling();
  const char* teach[] = {"Teach01", "Teach02", "Teach03"};
  const char* keys[] = {"task_info_1", "task_info_2", "task_info_3"};
  for (int index = 0; index < 3; ++index) {
    // Nodes and keys pair up by index, so Teach02 takes task_info_2. A missing node is skipped and
    // the others are still filled.
    if (const Ref<Node> node = Find(teach[index]))
      UGUIUtil::SetTerm(UGUIUtil::FindChildText(node, "Text"), keys[index]);
  }
  UGUIUtil::SetTerm(Find<Label>("TapText"), "common_tap_to_Close");
}

void DailyMissionHelpUIViewBase::RegisterUIEvent() {
  UGUIUtil::BindButton(continue_button_, this, [this] { Close(); });
}

void DailyMissionHelpUIViewBase::DoShowAnimation(const std::string&) {
  ResetRuntimeLayout();
  OnOpenFinish();
}

void DailyMissionHelpUIViewBase::Close() {
  // The continue button and a tap on the mask both lead here, so a second tap during closing is
  // ignored.
  if (IsClosing()) return;
  if (HasLogic()) {
    DailyMissionUILogic::CloseDailyMissionHelpUI();
  } else {
    CloseSelf();
  }
}

void DailyMissionHelpUIViewBase::OnCloseFinish() {
  // Runs once closing is done. The task is finished even when no manager is bound to record the
  // guide.
  if (first_unlock_guide_) {
    if (DailyMissionDataManager* missions = Missions()) missions->MarkFirstUnlockGuideShown();
    TaskSetAsFinish();
  }
  PopupBase::OnCloseFinish();
}

// The paper

void DailyMissionPaperUIViewBase::OnInit(UIDataPtr data) {
  const auto* paper = dynamic_cast<const DailyMissionPaperUIData*>(data.get());
  // The key is copied out because the data is given away on the next line.
  const std::string key = paper ? paper->NoteLanguageKey : "";
  PopupBase::OnInit(std::move(data));
  paper_text_ = Find<Label>("paper/Text");
  // Looks for the label at three paths, from the most exact to the loosest. If none fits, the
  // popup opens anyway and only logs the error.
  if (!paper_text_) paper_text_ = Find<Label>("Content/paper/Text");
  if (!paper_text_) paper_text_ = Find<Label>("Text");
  if (!paper_text_) {
    DebugUtility::LogError("DailyMissionPaper", "Missionspaper 缺少 Text 节点。");
  } else if (key.empty()) {
    // Without a key the label is cleared, so its earlier text does not show as the note.
    paper_text_->SetText("");
  } else {
    paper_text_->SetTerm(key);
  }
}

void DailyMissionPaperUIViewBase::RegisterUIEvent() {
  BindButton("ButtonContinue", [this] { Close(); });
}

void DailyMissionPaperUIViewBase::Close() {
  if (IsClosing()) return;
  if (HasLogic()) {
    DailyMissionUILogic::CloseDailyMissionPaperUI();
  } else {
    CloseSelf();
  }
}

void DailyMissionPaperUIViewBase::OnDelete() {
  paper_text_ = nullptr;
  PopupBase::OnDelete();
}

}  // namespace purlwick
