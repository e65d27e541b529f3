/*
 * Puts level tools on a template whose controls are named for another use: OnInit looks up the few
 * it needs, hides the rest and writes new captions. The button handlers then ask the running
 * MvpGamePageController to do the work and report through SetStatus. A refusal leaves the panel
 * open with the controller's reason in the error colour, while success closes it. The controller
 * is looked up afresh on each use, because the tools can be open with no level running.
 */
#include "debug/debug_level_view.h"

#include "base/debug_utility.h"
#include "base/format.h"
#include "debug/debug_args.h"
#include "debug/debug_canvas_view.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "player/panel_names.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/page/game_page_controller.h"

namespace purlwick {
namespace {

constexpr char kNoController[] = "当前没有运行中的 Purlwick 关卡控制器。";
const Color kErrorColor{1, 0.45f, 0.45f, 1};

}  // namespace

void DebugLevelUIView::RefreshCanvas() {
  UIPanelBase::RefreshCanvas();
  // 9000 + 10 = 9010 stays below the 9100 the toast has while the debug panel is open.
  if (GetCanvas()) GetCanvas()->SortAt(DebugUICanvasView::DebugCanvasSortingOrder + 10);
}

void DebugLevelUIView::OnInit(UIDataPtr data) {
  UIPanelBase::OnInit(std::move(data));
  _targetLevelInput = Find<InputField>("XCount");
  _jumpButton = Find<Button>("Gen");
  _nextLevelButton = Find<Button>("Scale");
  _closeButton = Find<Button>("CloseBtn");
  _titleText = Find<Label>("TextTime");
  for (std::string_view legacy :
       {"YCount", "ZCount", "Fill", "Remove", "Skin", "ColorCount", "Size", "IsShuffled"}) {
    HideLegacyControl(legacy);
  }
  UGUIUtil::SetText(_titleText, "关卡调试");
  SetButtonLabel(_nextLevelButton, "完成当前关");
  SetButtonLabel(_jumpButton, "跳到指定关卡");
  // This empties the field, so it has to come before RefreshCurrentLevelHint, which writes the
  // current level number into it.
  SetInputHint(_targetLevelInput, "输入目标关卡号（1 开始）");
  // Needed before RefreshCurrentLevelHint, since SetStatus returns at once while _statusText is
  // null.
  _statusText = EnsureStatusText();
  RefreshCurrentLevelHint();
  if (_closeButton) _closeButton->onClick.Connect(this, [this] { Close(); });
  if (_nextLevelButton) _nextLevelButton->onClick.Connect(this, [this] { CompleteCurrentLevel(); });
  if (_jumpButton) _jumpButton->onClick.Connect(this, [this] { JumpToTargetLevel(); });
}

// Switches off the control's parent, so whatever shares that parent goes with it; the control
// itself is switched off only if it has no parent. A name not found is skipped.
void DebugLevelUIView::HideLegacyControl(std::string_view path) {
  Node* node = Find(path).Get();
  if (!node) return;
  if (Node* parent = node->Parent()) {
    parent->SetActive(false);
  } else {
    node->SetActive(false);
  }
}

void DebugLevelUIView::SetButtonLabel(Ref<Button> button, std::string_view label) {
  if (!button) return;
  if (Label* text = button->GetNode().GetComponentInChildren<Label>()) text->SetText(label);
}

void DebugLevelUIView::SetInputHint(Ref<InputField> input, std::string_view hint) {
  if (!input) return;
  input->SetTextWithoutNotify("");
  if (input->placeholder) UGUIUtil::SetText(input->placeholder->GetComponent<Label>(), hint);
}

// Reuses a StatusText label if there is one, else builds it beside the title in the title's font.
// With no title, or a title without a parent, the result is empty.
Ref<Label> DebugLevelUIView::EnsureStatusText() {
  if (Label* existing = Find<Label>("StatusText").Get()) return existing;
  if (!_titleText || !_titleText->GetNode().Parent()) return {};
  Node& node = _titleText->GetNode().Parent()->CreateChild("StatusText");
  // Anchors and pivot share {0.5, 1}, so the offset of -90 is measured from the same edge whatever
  // the parent's size.
  node.SetAnchors({0.5f, 1}, {0.5f, 1});
  node.SetPivot({0.5f, 1});
  node.SetAnchoredPosition({0, -90});
  node.SetSizeDelta({520, 60});
  Label& label = node.AddComponent<Label>();
  label.font = _titleText->font;
  label.fontSize = 28;
  label.color = Color{1, 1, 1, 1};
  return &label;
}

void DebugLevelUIView::RefreshCurrentLevelHint() {
  auto* page = MvpGamePageController::InstanceOrNull();
  if (!page) return SetStatus(kNoController, true);
  if (_targetLevelInput) _targetLevelInput->SetTextWithoutNotify(Format("{0}", page->CurrentLevelOneBased()));
  SetStatus(Format("当前关卡：{0} / {1}", page->CurrentLevelOneBased(),
                   PurlwickAssetUtility::GetDefaultTotalLevels()),
            false);
}

void DebugLevelUIView::CompleteCurrentLevel() {
  auto* page = MvpGamePageController::InstanceOrNull();
  if (!page) return SetStatus(kNoController, true);
  std::string reason;
  if (!page->TryCompleteCurrentLevelForDebug(reason, std::nullopt)) return SetStatus(reason, true);
  SetStatus(Format("已触发第 {0} 关完成，将进入结算页。", page->CurrentLevelOneBased()), false);
  Close();
}

void DebugLevelUIView::JumpToTargetLevel() {
  auto* page = MvpGamePageController::InstanceOrNull();
  if (!page) return SetStatus(kNoController, true);
  // Only text that is no integer is answered here; whether the level can be played is left to the
  // controller, whose reason becomes the status.
  const std::optional<int> level = debug_args::Int(_targetLevelInput ? _targetLevelInput->Text() : "");
  if (!level) return SetStatus("请输入数字关卡号，例如 1、12、120。", true);
  std::string reason;
  if (!page->TryJumpToLevelForDebug(*level, reason)) return SetStatus(reason, true);
  SetStatus(Format("已跳到指定关卡：{0}", *level), false);
  Close();
}

void DebugLevelUIView::SetStatus(const std::string& message, bool is_error) {
  if (!_statusText) return;
  _statusText->SetText(message);
  // Set on each call, so that a normal message after an error loses the error colour.
  _statusText->color = is_error ? kErrorColor : Color{1, 1, 1, 1};
  DebugUtility::Log("[DebugLevelUIView] " + message);
}

void DebugLevelUIView::Close() { UGUIManager::Instance().CloseUI(UIStringConfig::DEBUG_LEVEL); }

}  // namespace purlwick
