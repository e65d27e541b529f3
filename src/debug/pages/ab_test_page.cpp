// The A/B page: every field of the A/B record with a field for a local value, applied over the remote values
// whenever the record is rebuilt. The A/B manager keeps the overrides in the stored settings and converts
// the typed texts.
#include "app/popups/toast.h"
#include "base/debug_utility.h"
#include "base/format.h"
#include "base/strings.h"
#include "debug/debug_canvas_view.h"
#include "debug/pages/debug_pages.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ab/game_ab_data.h"

namespace purlwick {
namespace {

// Gives the label a size range to fit its text into, from min_size up to max_size. The upper end
// goes into fontSize itself. A null label is skipped, so callers can pass the result of a lookup
// unchecked.
void BestFit(Label* label, float min_size, float max_size) {
  if (!label) return;
  label->bestFit = true;
  label->minFontSize = min_size;
  label->fontSize = max_size;
}

}  // namespace

void ForceLocalAbValue(const std::string& field, const std::string& value) {
  AbTestManager& ab = AbTestManager::Instance();
  // The second argument is false here and in ApplyLocalAbValues, where RefreshAb follows once the
  // value is stored. ToggleLocalAbConfigEnabled passes true and makes no such call of its own.
  ab.SetLocalAbConfigEnabled(true, false);
  std::string error;
  // The result and the error text are both ignored, so the rebuild below runs even when the field
  // refuses the value.
  AbTestManager::TrySetLocalAbValue(field, value, error);
  ab.RefreshAb();
}

std::vector<DebugMethodItem> DebugUILogic::DebugAbTestPage::CreateDebugMethodItems(DebugUILogic&) {
  return {
      {"刷新线上ab", true,
       [](auto&, auto&) {
         // The record is fetched after RefreshAb returns, so the toast prints it as it stands then
         // and not as it was when the entry was pressed.
         AbTestManager::Instance().RefreshAb();
         ToastUILogic::ShowMsg(AbTestManager::Data()->ToString(), false);
       }},
      {"AbGroupId（仅测试）", true,
       [](const std::string& arg1, auto&) {
         DebugUILogic::ShowDebugToast(AbTestManager::SetABGroupId(arg1) ? "AbGroupId设置成功:" + arg1
                                                                        : "AbGroupId请输入整数");
       }},
  };
}

// Borrows a button row to show plain text: its handlers are removed and it is made
// non-interactable. Returns null when there is no view, no row or no "Text" child, so callers must
// check before they keep the label.
Label* DebugUILogic::DebugAbTestPage::CreateLabelItem(const std::string& text) {
  Node* item = m_View ? m_View->CreateDebugButtonItem() : nullptr;
  if (!item) return nullptr;
  // Recorded before the lookups, so that ClearExtraItems also destroys a row whose button or label
  // was not found.
  m_LocalAbObjects.push_back(item);
  if (Button* button = item->GetComponent<Button>()) {
    button->onClick.DisconnectAll();
    button->interactable = false;
  }
  Label* label = item->Find<Label>("Text");
  if (label) {
    label->SetText(text);
    BestFit(label, 23, 30);
  }
  return label;
}

// Replaces whatever handlers the row came with by the one action. The returned label lets the
// caller change the caption later, as the on/off button needs; it may be null although the row
// exists.
Label* DebugUILogic::DebugAbTestPage::CreateButtonItem(const std::string& text,
                                                       std::function<void()> action) {
  Node* item = m_View ? m_View->CreateDebugButtonItem() : nullptr;
  if (!item) return nullptr;
  m_LocalAbObjects.push_back(item);
  if (Button* button = item->GetComponent<Button>()) {
    button->onClick.DisconnectAll();
    button->onClick.Connect(button, std::move(action));
  }
  Label* label = item->Find<Label>("Text");
  if (label) label->SetText(text);
  return label;
}

// Lays out the status line and the on/off button, then a label and an input for each field, then
// the three action buttons. The labels start empty because RefreshLocalAbItems, called last, fills
// them.
void DebugUILogic::DebugAbTestPage::CreateExtraItemsBeforeMethods(DebugUICanvasView& view) {
  m_View = &view;
  // The page object outlives its items, but the registry may drop it while a button still calls in.
  const std::weak_ptr<DebugPageBase> weak = weak_from_this();
  // Turns a member function into a click handler that holds only a weak pointer. A click after the
  // page has gone does nothing, and the locked pointer keeps the page alive while the method runs.
  const auto call = [weak](void (DebugUILogic::DebugAbTestPage::*method)()) {
    return [weak, method] {
      if (const auto self = std::static_pointer_cast<DebugUILogic::DebugAbTestPage>(weak.lock()))
        ((*self).*method)();
    };
  };
  m_LocalAbStatusText = CreateLabelItem("");
  m_LocalAbToggleButtonText =
      CreateButtonItem("", call(&DebugUILogic::DebugAbTestPage::ToggleLocalAbConfigEnabled));
  for (const AbTestManager::Field& field : AbTestManager::GetGameAbDataFields()) {
    // A missing label does not stop the field: its input is still built. A field without an input
    // is absent from m_LocalAbInputFields, so refreshing and applying pass over it.
    if (Label* label = CreateLabelItem("")) m_LocalAbLabelTexts.Set(field.name, label);
    Node* item = view.CreateDebugInputItem();
    if (!item) continue;
    // The field race_switch_1, for example, gets a row named "race_switch_1InputItem".
    item->SetName(field.name + "InputItem");
    m_LocalAbObjects.push_back(item);
    InputField* input = item->GetComponent<InputField>();
    if (!input) continue;
    // Typing stores nothing. The texts are read when the apply button is pressed.
    input->onValueChanged.DisconnectAll();
    BestFit(input->label.Get(), 18, 26);
    if (input->placeholder) {
      Label* hint = input->placeholder->GetComponent<Label>();
      if (hint) {
        hint->SetText("输入" + field.type + "覆盖值");
        BestFit(hint, 18, 26);
      }
    }
    m_LocalAbInputFields.Set(field.name, input);
  }
  CreateButtonItem("应用本地AB", call(&DebugUILogic::DebugAbTestPage::ApplyLocalAbValues));
  CreateButtonItem("刷新显示", call(&DebugUILogic::DebugAbTestPage::RefreshLocalAbItems));
  CreateButtonItem("清空本地AB", call(&DebugUILogic::DebugAbTestPage::ClearLocalAbValues));
  RefreshLocalAbItems();
}

// Cuts the handlers before destroying each row, then drops the references. A refresh that comes
// after this finds empty maps and null labels and changes nothing on screen.
void DebugUILogic::DebugAbTestPage::ClearExtraItems() {
  for (const Ref<Node>& item : m_LocalAbObjects) {
    if (!item) continue;
    if (Button* button = item->GetComponent<Button>()) button->onClick.DisconnectAll();
    if (InputField* input = item->GetComponent<InputField>()) input->onValueChanged.DisconnectAll();
    item->Destroy();
  }
  m_LocalAbObjects.clear();
  m_LocalAbInputFields = {};
  m_LocalAbLabelTexts = {};
  m_LocalAbStatusText = {};
  m_LocalAbToggleButtonText = {};
  m_View = {};
}

InputField* DebugUILogic::DebugAbTestPage::InputOf(const std::string& field_name) const {
  // Null has two sources: no input was registered under this name, or the reference no longer
  // points to one.
  const Ref<InputField>* input = m_LocalAbInputFields.Find(field_name);
  return input ? input->Get() : nullptr;
}

void DebugUILogic::DebugAbTestPage::RefreshLocalAbItems() {
  const bool enabled = AbTestManager::IsLocalAbConfigEnabled();
  if (m_LocalAbStatusText) m_LocalAbStatusText->SetText(enabled ? "本地AB: 已启用" : "本地AB: 未启用");
  if (m_LocalAbToggleButtonText) m_LocalAbToggleButtonText->SetText(enabled ? "关闭本地AB" : "启用本地AB");
  // One shared pointer is held for the whole loop, so the fallback texts come from a single record
  // that stays alive until the loop ends.
  const std::shared_ptr<GameAbData> data = AbTestManager::Data();
  for (const auto& [name, input] : m_LocalAbInputFields) {
    if (!input) continue;
    const std::optional<std::string> stored = AbTestManager::TryGetLocalAbValue(name);
    // A stored override wins over the record's value, and the enabled flag is not consulted. With
    // overrides off the input therefore still shows the stored text, which can differ from the
    // value in force.
    input->SetTextWithoutNotify(stored ? *stored : AbTestManager::GetFieldValueText(name, *data));
    if (const Ref<Label>* label = m_LocalAbLabelTexts.Find(name); label && *label) (*label)->SetText(name);
  }
}

// Stores the text of every input, edited or not. As the inputs are prefilled with current values,
// one press turns all accepted fields into overrides.
void DebugUILogic::DebugAbTestPage::ApplyLocalAbValues() {
  int applied = 0;
  std::vector<std::string> failures;
  for (const auto& [name, input] : m_LocalAbInputFields) {
    if (!input) continue;
    std::string error;
    // A refused text is collected and the loop goes on, so one bad field does not keep the others
    // from being stored.
    if (AbTestManager::TrySetLocalAbValue(name, input->Text(), error)) {
      ++applied;
    } else {
      failures.push_back(name + ":" + error);
    }
  }
  AbTestManager& ab = AbTestManager::Instance();
  // Switched on only if it was off, and after the values are stored. The record is then rebuilt
  // once for all fields, not once for each.
  if (!AbTestManager::IsLocalAbConfigEnabled()) ab.SetLocalAbConfigEnabled(true, false);
  ab.RefreshAb();
  // Reads the values back, so a refused text gives way to the stored override or the record's
  // value.
  RefreshLocalAbItems();
  // The toast has room for the first failure only; the log gets them all. The number of applied
  // fields is shown just when nothing failed.
  if (!failures.empty()) {
    DebugUILogic::ShowDebugToast(failures.front());
    DebugUtility::LogWarning("DebugAbTestPage", "应用本地 AB 存在失败项：" + Join(failures, " | "));
  } else {
    DebugUILogic::ShowDebugToast(Format("本地AB已应用:{0}项", applied));
  }
}

void DebugUILogic::DebugAbTestPage::ClearLocalAbValues() {
  const int removed = AbTestManager::Instance().ClearLocalAbValues(true);
  // With the overrides removed, the inputs fall back to the record's values.
  RefreshLocalAbItems();
  DebugUILogic::ShowDebugToast(Format("本地AB已清空:{0}项", removed));
}

void DebugUILogic::DebugAbTestPage::ToggleLocalAbConfigEnabled() {
  // Holds the state before the switch, which is why the toast below says "closed" when it is true.
  const bool on = AbTestManager::IsLocalAbConfigEnabled();
  AbTestManager::Instance().SetLocalAbConfigEnabled(!on, true);
  RefreshLocalAbItems();
  DebugUILogic::ShowDebugToast(on ? "已关闭本地AB" : "已启用本地AB");
}

}  // namespace purlwick
