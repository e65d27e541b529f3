// The framework with a bound UI root, and a finger to use it with.
#pragma once

#include "framework/ui/components.h"
#include "framework/ui/ugui_manager.h"
#include "support/framework_fixture.h"
#include "support/ui_stage.h"

namespace purlwick::test {

class UiFixture : public FrameworkFixture, public UiStage {
 protected:
  UiFixture() {
    RegisterFrameworkComponents();
    for (const char* layer : {"BACKGROUND", "DEFAULT", "FEATURE", "TAB", "NOTICE", "EFFECT", "TRANSITION"}) {
      canvas->CreateChild(layer).Stretch();
    }
    canvas->CreateChild("TOUCHMASK").SetActive(false);
    SingletonManager::CreateSingleton<UGUIManager>();
    SingletonManager::CreateSingleton<TextureManager>();
    Ui().BindRoot(canvas.Get());
  }
  ~UiFixture() override { FrameworkHooks::Current() = FrameworkHooks(); }

  static UGUIManager& Ui() { return UGUIManager::Instance(); }

  // Registers a panel under a name, with a template of its own.
  UIConfigMsg& Register(const std::string& name, std::string json = "{}", ELayers layer = ELayers::NOTICE) {
    assets.files["Panels/" + name + ".template"] = std::move(json);
    Ui().RegisterUIConfig(
        name, {.m_Elayer = layer, .m_Name = name, .m_FolderName = "Panels", .m_TemplateName = name});
    return *Ui().GetUIConfig(name);
  }
  // Opens a registered panel and waits for its template.
  template <class T = UIPanelBase>
  Ref<T> Open(const std::string& name, UIDataPtr data = nullptr, std::string animation = {}) {
    Ui().ShowUI<T>(name, std::move(data), std::move(animation));
    Frames(1);
    return Ui().GetUIPanelItem<T>(name);
  }
};

}  // namespace purlwick::test
