// Keeps a chosen material on a label: by default the one on its own node.
#pragma once

#include "engine/ui/label.h"

namespace purlwick {

class TmpMaterialSync : public Component {
 public:
  void ApplySelectedMaterial() {
    if (!m_TargetText) m_TargetText = GetComponent<Label>();
    if (m_TargetText && m_FontSharedMaterial) m_TargetText->material = m_FontSharedMaterial;
  }

  Ref<Label> m_TargetText;
  std::shared_ptr<Material> m_FontSharedMaterial;
  PURLWICK_FIELDS(TmpMaterialSync, m_TargetText, m_FontSharedMaterial)

 private:
  void OnEnable() override { ApplySelectedMaterial(); }
};

}  // namespace purlwick
