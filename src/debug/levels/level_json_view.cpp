/*
 * Builds a panel of one toggle per kind and a row of buttons, and runs one scan over all level
 * files for each button press. Each Analyze method first checks m_IsScanning, then gives RunScan a
 * report function that turns the loaded files into text and a warning flag. RunScan raises the
 * flag and calls ScanLevels, which loads and parses the files batch by batch and hands them over
 * together, in id order. Loading is asynchronous, so the report runs from the callback of the last
 * load. The toggles are read before the scan starts; changing them meanwhile doesn't affect the
 * result.
 */
#include "debug/levels/level_json_view.h"

#include <algorithm>
#include <memory>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/strings.h"
#include "debug/debug_canvas_view.h"
#include "debug/levels/level_json_rules.h"
#include "engine/scene/asset.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "framework/assets/asset_manager.h"
#include "framework/utility/ugui_util.h"
#include "puzzle/levels/asset_utility.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "PurlwickLevelJsonUIView";
constexpr char kBusy[] = "正在扫描关卡资源，请稍候...";
constexpr int kLoadPriority = 1000;

std::string JoinIds(const std::vector<int>& ids) {
  std::vector<std::string> texts;
  for (const int id : ids) texts.push_back(Format("{0}", id));
  return Join(texts, ", ");
}

}  // namespace

void PurlwickLevelJsonUIView::RefreshCanvas() {
  UIPanelBase::RefreshCanvas();
  // Set after the base call, and above the debug canvas, so that this panel is drawn over it.
  if (GetCanvas()) GetCanvas()->SortAt(DebugUICanvasView::DebugCanvasSortingOrder + 10);
}

void PurlwickLevelJsonUIView::OnInit(UIDataPtr data) {
  UIPanelBase::OnInit(std::move(data));
  BuildView();
}

void PurlwickLevelJsonUIView::BuildView() {
  Node* item = UGUIUtil::FindDeepChild(GetNode(), "ToggleItem").Get();
  // Without the template there are no toggles, and the return also leaves every button unbound.
  if (!item) return DebugUtility::LogError(kTag, "预设缺少 ToggleItem 节点。");
  // The template stays hidden and serves only as the source of the rows. Copies inherit the
  // inactive state, hence the SetActive(true) on each.
  item->SetActive(false);
  for (int kind = 1; kind <= KindCount; ++kind) {
    Node& copy = Instantiate(*item, item->Parent());
    copy.SetName(std::string("ToggleItem_") + level_json::KindNames[kind - 1]);
    copy.SetActive(true);
    m_ToggleObjects.push_back(&copy);
    // A row without a Toggle leaves its slot in m_Toggles null, and GetSelectedKinds then treats
    // that kind as not chosen.
    if (Toggle* toggle = copy.GetComponentInChildren<Toggle>()) {
      toggle->SetIsOnWithoutNotify(false);
      m_Toggles[kind - 1] = toggle;
      // The whole row answers a tap, its label too, not only the switch.
      Button& row = copy.GetOrAddComponent<Button>();
      // The toggle is held as a Ref and tested at each tap, so the handler does nothing once the
      // toggle is gone.
      row.onClick.Connect(&row, [switch_ = Ref<Toggle>(toggle)] {
        if (switch_) switch_->SetIsOn(!switch_->IsOn());
      });
    }
    if (Node* label = copy.FindDeep("Label")) {
      if (Label* text = label->GetComponent<Label>()) text->SetText(level_json::KindNames[kind - 1]);
    }
  }
  if (Node* tip = UGUIUtil::FindDeepChild(GetNode(), "Tip").Get())
    m_Output = tip->GetComponentInChildren<Label>();
  // Not fatal: the buttons are still bound, and SetOutput still writes the results to the log.
  if (!m_Output) DebugUtility::LogError(kTag, "预设 Tip 节点及其子节点上没有文本组件。");
  BindButton("Btn1", [this] { AnalyzeSelectedLevels(); });
  BindButton("Btn2", [this] { AnalyzeDuplicateAccessories(); });
  BindButton("Btn3", [this] { AnalyzeSameColorGatePieces(); });
  BindButton("Btn4", [this] { AnalyzeRopeScissorsMismatch(); });
  BindButton("Btn5", [this] { AnalyzePieceLockLevels(); });
  SetLabel(UGUIUtil::FindDeepChild(GetNode(), "Btn5").Get(), "打印map_hole=1关卡");
  // Both offsets are measured from Btn5, not from the previous copy, so 243 and 486 space the
  // three buttons evenly.
  CreateButtonFromTemplate("Btn5", "Btn6_MapHoleChanged", "检测map_hole=2改变关卡", {243, 0},
                           [this] { AnalyzeMapHoleChangedLevels(); });
  CreateButtonFromTemplate("Btn5", "Btn7_SelectedPieceLevels", "输出选中块关卡", {486, 0},
                           [this] { AnalyzeSelectedPieceLevels(); });
  BindButton("BtnClose", [this] { CloseSelf(); });
  SetOutput("请选择类型后点击 OK", false);
}

void PurlwickLevelJsonUIView::BindButton(std::string_view name, std::function<void()> action) {
  Node* node = UGUIUtil::FindDeepChild(GetNode(), name).Get();
  Button* button = node ? node->GetComponent<Button>() : nullptr;
  // A missing button costs only its own action; the caller goes on to bind the others.
  if (!button) return DebugUtility::LogError(kTag, std::string("预设缺少 Button 节点：") + std::string(name));
  // Cleared first, so that one tap starts exactly one action.
  button->onClick.DisconnectAll();
  button->onClick.Connect(this, std::move(action));
  m_Buttons.push_back(button);
}

void PurlwickLevelJsonUIView::CreateButtonFromTemplate(std::string_view template_name,
                                                       const std::string& button_name,
                                                       const std::string& label, Vec2 offset,
                                                       std::function<void()> action) {
  Node* original = UGUIUtil::FindDeepChild(GetNode(), template_name).Get();
  if (!original) {
    return DebugUtility::LogError(kTag,
                                  std::string("预设缺少 Button 模板节点：") + std::string(template_name));
  }
  Node& copy = Instantiate(*original, original->Parent());
  copy.SetName(button_name);
  copy.SetAnchoredPosition(original->AnchoredPosition() + offset);
  SetLabel(&copy, label);
  // Recorded before the Button check, so that OnDelete destroys the copy even when it has no
  // Button.
  m_DynamicButtonObjects.push_back(&copy);
  Button* button = copy.GetComponent<Button>();
  if (!button) return DebugUtility::LogError(kTag, button_name + " 缺少 Button 组件。");
  // The template was already bound by BindButton. Any handler that came along with the copy must
  // go, or a tap would start the template's action as well.
  button->onClick.DisconnectAll();
  button->onClick.Connect(this, std::move(action));
  m_Buttons.push_back(button);
}

void PurlwickLevelJsonUIView::SetLabel(Node* root, const std::string& text) {
  Label* label = root ? root->GetComponentInChildren<Label>() : nullptr;
  if (!label) return;
  label->SetText(text);
  label->bestFit = true;
  label->minFontSize = 16;
  // Only ever raises the size: 20 becomes 24, 30 stays 30. Best fit may then shrink a long text
  // down to 16.
  label->fontSize = std::max(label->fontSize, 24.f);
}

// Changes the panel without logging. Progress uses it, as SetOutput would write a log line for
// every level loaded.
void PurlwickLevelJsonUIView::SetOutputDisplay(const std::string& text) {
  if (m_Output) m_Output->SetText(text);
}

void PurlwickLevelJsonUIView::SetOutput(const std::string& text, bool warning) {
  SetOutputDisplay(text);
  if (warning) {
    DebugUtility::LogWarning(kTag, text);
  } else {
    DebugUtility::Log(kTag, text);
  }
}

std::vector<int> PurlwickLevelJsonUIView::GetSelectedKinds() const {
  // Kinds come out in ascending order, which is also the order of the names in the reports.
  std::vector<int> kinds;
  for (int kind = 1; kind <= KindCount; ++kind) {
    if (m_Toggles[kind - 1] && m_Toggles[kind - 1]->IsOn()) kinds.push_back(kind);
  }
  return kinds;
}

std::string PurlwickLevelJsonUIView::SelectedKindNames(const std::vector<int>& kinds) const {
  std::vector<std::string> names;
  // The index isn't checked, so each kind must lie between 1 and KindCount, as those from
  // GetSelectedKinds do.
  for (const int kind : kinds) names.emplace_back(level_json::KindNames[kind - 1]);
  return Join(names, ", ");
}

void PurlwickLevelJsonUIView::RunScan(const std::string& first_message, const std::string& progress_format,
                                      std::function<std::pair<std::string, bool>(const Files&)> report) {
  // Raised before ScanLevels is called: with no levels to load, the completion callback runs
  // inside that call and lowers the flag. Raised afterwards, it would stay up and block every
  // later scan.
  m_IsScanning = true;
  SetOutput(first_message, false);
  ScanLevels(
      [this, report = std::move(report)](Files files) {
        // Lowered before the report is built, so a report that throws doesn't leave the panel
        // busy.
        m_IsScanning = false;
        const auto [text, warning] = report(files);
        SetOutput(text, warning);
      },
      [this, progress_format](int current, int total) {
        SetOutputDisplay(Format(progress_format, current, total));
      });
}

void PurlwickLevelJsonUIView::ScanLevels(std::function<void(Files)> on_complete,
                                         std::function<void(int, int)> on_progress) {
  // Shared by all load callbacks, which can run after ScanLevels has returned; its locals would be
  // gone by then.
  struct Scan {
    std::vector<int> ids;
    std::vector<std::optional<LevelJsonFile>> loaded;
    size_t next = 0;
    int done = 0;
    std::function<void(Files)> on_complete;
    std::function<void(int, int)> on_progress;
  };
  auto scan = std::make_shared<Scan>();
  for (int id = 1; id <= PurlwickAssetUtility::GetDefaultTotalLevels(); ++id) scan->ids.push_back(id);
  // One slot per id. Files may arrive in any order and still come out by id; a slot left empty
  // marks a level that failed to load or parse, and finish drops it.
  scan->loaded.resize(scan->ids.size());
  scan->on_complete = std::move(on_complete);
  scan->on_progress = std::move(on_progress);
  const auto finish = [](Scan& state) {
    Files files;
    for (auto& file : state.loaded) {
      if (file) files.push_back(std::move(*file));
    }
    state.on_complete(std::move(files));
  };
  if (scan->ids.empty()) return finish(*scan);
  // A batch at a time: the next starts when the last of the current one has arrived.
  auto start_batch = std::make_shared<std::function<void()>>();
  *start_batch = [this, scan, start_batch, finish] {
    // The last batch may be shorter: if ScanBatchSize were 20, 45 levels would load as 20, 20 and
    // 5.
    const size_t end = std::min(scan->next + ScanBatchSize, scan->ids.size());
    const size_t begin = scan->next;
    // Moved on before the first request, so a callback that runs at once already sees where the
    // next batch begins.
    scan->next = end;
    // Starts at the full batch size instead of counting up with the requests, so it can't reach
    // zero while some are still to be issued.
    auto pending = std::make_shared<int>(static_cast<int>(end - begin));
    for (size_t index = begin; index < end; ++index) {
      const int id = scan->ids[index];
      AssetManager::Instance().LoadAsset<TextAsset>(
          this, PurlwickAssetUtility::GetLevelLoadFolder(id), Format("{0}.json", id), kLoadPriority,
          [scan, start_batch, finish, pending, index, id](std::shared_ptr<TextAsset> asset) {
            if (asset) {
              // The error must be caught here. If it escaped, the countdown below would be skipped
              // and the scan would never finish.
              try {
                Json root = Json::Parse(asset->text);
                if (root.IsObject()) scan->loaded[index] = LevelJsonFile{id, std::move(root)};
              } catch (const JsonError& error) {
                DebugUtility::LogWarning(kTag, Format("关卡 {0} JSON 解析失败：{1}", id, error.what()));
              }
            }
            // Counts levels dealt with, not levels read: a missing or broken file advances the
            // progress too, which is why the total is always reached.
            scan->on_progress(++scan->done, static_cast<int>(scan->ids.size()));
            if (--*pending > 0) return;
            // start_batch captures itself, so the function and the scan state keep each other
            // alive. The last callback breaks that circle by emptying the function before it
            // reports.
            if (scan->next < scan->ids.size()) return (*start_batch)();
            *start_batch = nullptr;
            finish(*scan);
          });
    }
  };
  (*start_batch)();
}

void PurlwickLevelJsonUIView::AnalyzeSelectedLevels() {
  // Only shows the message; the running scan goes on, and its next progress text replaces it.
  if (m_IsScanning) return SetOutput(kBusy, false);
  const std::vector<int> kinds = GetSelectedKinds();
  // Needed because all_of over no kinds is true, which would list every level.
  if (kinds.empty()) return SetOutput("未选择任何类型。", true);
  RunScan(kBusy, "正在扫描关卡：{0} / {1}\n请稍候...", [this, kinds](const Files& files) {
    std::vector<int> ids;
    for (const LevelJsonFile& file : files) {
      // The kinds may sit on different pieces of the level. AnalyzeSelectedPieceLevels is the
      // stricter question: one piece must have them all.
      if (std::ranges::all_of(kinds, [&](int kind) { return level_json::HasKind(file.Root, kind); }))
        ids.push_back(file.Id);
    }
    return std::pair{
        Format("类型：{0}\n共 {1} 关：\n{2}", SelectedKindNames(kinds), ids.size(), JoinIds(ids)), false};
  });
}

void PurlwickLevelJsonUIView::AnalyzeDuplicateAccessories() {
  if (m_IsScanning) return SetOutput(kBusy, false);
  RunScan(kBusy, "正在扫描关卡：{0} / {1}\n请稍候...", [](const Files& files) {
    std::vector<std::string> lines;
    for (const LevelJsonFile& file : files) {
      for (std::string& line : level_json::DuplicateAccessoryLines(file.Id, file.Root))
        lines.push_back(std::move(line));
    }
    // The type is spelled out in both returns because a lambda without a declared return type
    // needs them to agree, and make_pair-style deduction would give different ones.
    if (lines.empty()) return std::pair<std::string, bool>{"未发现球同时挂载多种挂件。", false};
    return std::pair<std::string, bool>{Join(lines, "\n"), true};
  });
}

void PurlwickLevelJsonUIView::AnalyzeSameColorGatePieces() {
  if (m_IsScanning) return SetOutput(kBusy, false);
  RunScan(kBusy, "正在扫描关卡：{0} / {1}\n请稍候...", [](const Files& files) {
    std::vector<int> ids;
    for (const LevelJsonFile& file : files) {
      if (level_json::HasSameColorGatePieces(file.Root)) ids.push_back(file.Id);
    }
    // A plain listing, not a defect, so it's never shown as a warning.
    return std::pair{Format("同色块中至少一个带门的关卡，共 {0} 关：\n{1}", ids.size(), JoinIds(ids)), false};
  });
}

void PurlwickLevelJsonUIView::AnalyzeRopeScissorsMismatch() {
  if (m_IsScanning) return SetOutput(kBusy, false);
  RunScan(kBusy, "正在扫描关卡：{0} / {1}\n请稍候...", [](const Files& files) {
    std::vector<std::string> lines;
    for (const LevelJsonFile& file : files) {
      const std::string mismatch = level_json::GetRopeScissorsMismatch(file.Root);
      // One line per level, so lines.size() is the number of levels. The accessory check can give
      // several lines for one level and therefore prints no count.
      if (!mismatch.empty()) lines.push_back(Format("{0}：{1}", file.Id, mismatch));
    }
    if (lines.empty()) return std::pair<std::string, bool>{"未发现绳子颜色或数量与剪刀不对应的关卡。", false};
    return std::pair<std::string, bool>{Format("发现 {0} 关：\n{1}", lines.size(), Join(lines, "\n")), true};
  });
}

void PurlwickLevelJsonUIView::AnalyzePieceLockLevels() {
  if (m_IsScanning) return SetOutput(kBusy, false);
  RunScan("正在扫描 map_hole=1 关卡，请稍候...", "正在扫描 map_hole=1：{0} / {1}\n请稍候...",
          [](const Files& files) {
            std::vector<int> ids;
            for (const LevelJsonFile& file : files) {
              // Caught per file, so one level that the game's reader rejects doesn't end the
              // report. It is logged and left out of the count; the panel text doesn't mention it.
              try {
                if (level_json::HasMapHole1PieceLock(file.Root)) ids.push_back(file.Id);
              } catch (const std::exception& error) {
                DebugUtility::LogWarning(kTag,
                                         Format("关卡 {0} map_hole=1 检查失败：{1}", file.Id, error.what()));
              }
            }
            return std::pair{Format("map_hole=1 有锁洞的关卡id，共 {0} 关：\n{1}", ids.size(), JoinIds(ids)),
                             false};
          });
}

void PurlwickLevelJsonUIView::AnalyzeMapHoleChangedLevels() {
  if (m_IsScanning) return SetOutput(kBusy, false);
  RunScan("正在扫描 map_hole=2 改变关卡，请稍候...", "正在扫描 map_hole=2：{0} / {1}\n请稍候...",
          [](const Files& files) {
            std::vector<int> ids;
            std::vector<std::string> failures;
            for (const LevelJsonFile& file : files) {
              try {
                if (level_json::HasMapHole2Change(file.Root)) ids.push_back(file.Id);
              } catch (const std::exception& error) {
                // Unlike the map_hole=1 check, this one also lists the failed levels in the panel
                // and turns the result into a warning.
                failures.push_back(Format("{0}：{1}", file.Id, error.what()));
                DebugUtility::LogWarning(kTag,
                                         Format("关卡 {0} map_hole=2 检查失败：{1}", file.Id, error.what()));
              }
            }
            std::string text =
                Format("map_hole=2 会发生改变的关卡id，共 {0} 关：\n{1}", ids.size(), JoinIds(ids));
            if (!failures.empty())
              text += Format("\n\n解析失败 {0} 关：\n{1}", failures.size(), Join(failures, "\n"));
            return std::pair{text, !failures.empty()};
          });
}

void PurlwickLevelJsonUIView::AnalyzeSelectedPieceLevels() {
  if (m_IsScanning) return SetOutput(kBusy, false);
  const std::vector<int> kinds = GetSelectedKinds();
  if (kinds.empty()) return SetOutput("未选择任何类型。", true);
  std::vector<int> refused;
  for (const int kind : kinds) {
    // All refused kinds are collected, so the message names them together. With 单向块 (2) and 绳子
    // (14) chosen, only 绳子 is named, and no scan starts.
    if (!level_json::CanMatchSinglePieceKind(kind)) refused.push_back(kind);
  }
  if (!refused.empty()) {
    return SetOutput("以下类型不属于单个块，不能用于“输出选中块关卡”：\n" + SelectedKindNames(refused), true);
  }
  RunScan("正在扫描同块类型关卡，请稍候...", "正在扫描同块类型：{0} / {1}\n请稍候...",
          [this, kinds](const Files& files) {
            std::vector<int> ids;
            std::vector<std::string> lines;
            for (const LevelJsonFile& file : files) {
              const std::vector<std::string> pieces = level_json::GetPiecesWithKinds(file.Root, kinds);
              if (pieces.empty()) continue;
              ids.push_back(file.Id);
              // Gives each level with its matching pieces, after the plain id list.
              lines.push_back(Format("{0}：{1}", file.Id, Join(pieces, ", ")));
            }
            std::string text =
                Format("同块类型：{0}\n共 {1} 关：\n{2}", SelectedKindNames(kinds), ids.size(), JoinIds(ids));
            if (!lines.empty()) text += "\n\n匹配块：\n" + Join(lines, "\n");
            return std::pair{text, false};
          });
}

void PurlwickLevelJsonUIView::OnDelete() {
  // The button on each row isn't in m_Buttons; it goes with the row destroyed here. The Ref is
  // tested first because the node may already be gone.
  for (const Ref<Node>& item : m_ToggleObjects) {
    if (!item) continue;
    if (Toggle* toggle = item->GetComponentInChildren<Toggle>()) toggle->onValueChanged.DisconnectAll();
    item->Destroy();
  }
  // Covers the buttons on the copies too, so it must come before those copies are destroyed below.
  for (const Ref<Button>& button : m_Buttons) {
    if (button) button->onClick.DisconnectAll();
  }
  for (const Ref<Node>& copy : m_DynamicButtonObjects) {
    if (copy) copy->Destroy();
  }
  m_ToggleObjects.clear();
  m_DynamicButtonObjects.clear();
  m_Buttons.clear();
  // Comes last, when no button handler that captures this object is connected any more.
  UIPanelBase::OnDelete();
}

}  // namespace purlwick
