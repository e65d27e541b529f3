/*
 * Builds and removes the switch rows that pages lay under their entries. Create takes a row from
 * the view, records it, sets the switch and only then connects the callback, so the starting value
 * reports no change. Clear disconnects the switches and destroys the rows.
 */
#include "debug/debug_canvas_view.h"
#include "debug/pages/debug_pages.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

namespace purlwick {

void DebugToggleList::Create(DebugUICanvasView& view, const std::string& label, bool initial,
                             std::function<void(bool)> changed) {
  Node* item = view.CreateDebugToggleItem();
  if (!item) return;
  // Recorded before the lookups, so Clear also destroys a row that lacks a label or a switch.
  m_ToggleObjects.push_back(item);
  item->SetName(label);
  if (Label* name = item->Find<Label>("Label")) name->SetText(label);
  if (Node* text = item->Find("Text")) {
    if (Label* value = text->GetComponent<Label>()) value->SetText("");
    text->SetActive(false);
  }
  if (Toggle* toggle = item->Find<Toggle>("Toggle")) {
    toggle->onValueChanged.DisconnectAll();
    toggle->SetIsOnWithoutNotify(initial);
    toggle->onValueChanged.Connect(toggle, [changed = std::move(changed)](bool on) { changed(on); });
    // The whole row answers a tap, its label too, not only the switch.
    Button& row = item->GetOrAddComponent<Button>();
    row.onClick.Connect(&row, [switch_ = Ref<Toggle>(toggle)] {
      // Uses SetIsOn, not the silent setter above, so a tap on the row reaches the callback too.
      if (switch_) switch_->SetIsOn(!switch_->IsOn());
    });
  }
}

void DebugToggleList::Clear() {
  for (const Ref<Node>& item : m_ToggleObjects) {
    if (!item) continue;
    if (Toggle* toggle = item->Find<Toggle>("Toggle")) toggle->onValueChanged.DisconnectAll();
    item->Destroy();
  }
  m_ToggleObjects.clear();
}

}  // namespace purlwick
