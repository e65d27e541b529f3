#include "debug/debug_canvas_view.h"
#include "debug/pages/debug_pages.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

namespace purlwick {

void DebugToggleList::Create(DebugUICanvasView& view, const std::string& label, bool initial,
                             std::function<void(bool)> changed) {
  Node* item = view.CreateDebugToggleItem();
  if (!item) return;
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
