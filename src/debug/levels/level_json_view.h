// The level-file scanner "DebugLevelJson": reads every shipped level file and answers which levels use a
// chosen set of board features, which pieces carry a set of piece features, and five consistency checks.
// It changes no game state; its reports go to the panel's text area and to the log.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/math.h"
#include "framework/ui/ui_panel_base.h"

namespace purlwick {

class Button;
class Label;
class Toggle;

class PurlwickLevelJsonUIView : public UIPanelBase {
 public:
  static constexpr int KindCount = 17;
  static constexpr int ScanBatchSize = 24;

  struct LevelJsonFile {
    int Id = 0;
    Json Root;
  };
  using Files = std::vector<LevelJsonFile>;

  void OnInit(UIDataPtr data) override;
  // Over the debug panel that opened it.
  void RefreshCanvas() override;
  void OnDelete() override;

  void AnalyzeSelectedLevels();
  void AnalyzeDuplicateAccessories();
  void AnalyzeSameColorGatePieces();
  void AnalyzeRopeScissorsMismatch();
  void AnalyzePieceLockLevels();
  void AnalyzeMapHoleChangedLevels();
  void AnalyzeSelectedPieceLevels();

  std::vector<int> GetSelectedKinds() const;

 private:
  void BuildView();
  void BindButton(std::string_view name, std::function<void()> action);
  void CreateButtonFromTemplate(std::string_view template_name, const std::string& button_name,
                                const std::string& label, Vec2 offset, std::function<void()> action);
  static void SetLabel(Node* root, const std::string& text);
  void SetOutputDisplay(const std::string& text);
  void SetOutput(const std::string& text, bool warning);
  // Starts a scan unless one runs; the report is built from the delivered files.
  void RunScan(const std::string& first_message, const std::string& progress_format,
               std::function<std::pair<std::string, bool>(const Files&)> report);
  void ScanLevels(std::function<void(Files)> on_complete, std::function<void(int, int)> on_progress);
  std::string SelectedKindNames(const std::vector<int>& kinds) const;

  std::vector<Ref<Node>> m_ToggleObjects;
  std::vector<Ref<Node>> m_DynamicButtonObjects;
  std::array<Ref<Toggle>, KindCount> m_Toggles;
  std::vector<Ref<Button>> m_Buttons;
  Ref<Label> m_Output;
  bool m_IsScanning = false;
};

}  // namespace purlwick
