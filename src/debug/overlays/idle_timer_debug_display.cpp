/*
 * Keeps a fixed column of debug lines on the debug canvas panel, each fed by a getter of the page,
 * the HUD or a manager. Tick decides whether the column exists, builds it or moves it to the
 * current panel, and refreshes the lines that are switched on. The collect-chip line differs: its
 * text is made on request or when a new rules engine appears, and is kept in the shared state, so
 * it outlives the labels. The text helpers accept a missing page or HUD and say so in the line.
 */
#include "debug/overlays/idle_timer_debug_display.h"

#include <array>
#include <functional>

#include "base/format.h"
#include "debug/debug_canvas_view.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/shop/model/pinata_data_manager.h"
#include "framework/ui/ugui_manager.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/session/base_master.h"
#include "player/panel_names.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/rules/level_runtime.h"

namespace purlwick {
namespace {

using Display = PurlwickIdleTimerDebugDisplay;
constexpr int kLineCount = 9;
// A line's index ties together its position here, its label and its row in Tick. The order must be
// the same in all three, and the collect-chip line is reached by the fixed index 4.
constexpr std::array<float, kLineCount> kLineY{0, -34, -68, -102, -136, -170, -204, -238, -272};

struct DisplayState {
  Ref<Node> root;
  // A shade behind the lines down to the lowest one shown, so that they read over any screen.
  Ref<Node> backing;
  // Empty while the overlay is down, hence the checks before a label is used.
  std::array<Ref<Label>, kLineCount> lines;
  std::string collect_chip_line = "收集物: 未刷新";
  // The rules engine whose chips the line last told. A Ref, as the next attempt's may take its address.
  Ref<const MvpLevelRuntime> collect_runtime;
};

DisplayState& State() {
  static DisplayState state;
  return state;
}

std::string Seconds(float seconds) { return Format("{0:0.0}", seconds); }

// Tells two cases apart: no page means no level is being played, and an empty countdown means the
// timer has not started.
std::string MotivateLine(const MvpGamePageController* page) {
  if (!page) return "鼓励动画: 未在局内";
  const std::optional<float> remaining = page->GetMotivateIdleCountdownDebug();
  return remaining ? "鼓励动画: " + Seconds(*remaining) + "s" : "鼓励动画: 未开始";
}

bool IsGoodFrequencyAb1() {
  // The manager is checked first, so the A/B value is read only when an instance exists.
  return AbTestManager::HasInstance() &&
         GameAbData::GoodFrequencyIqab() == Display::GoodFrequencySpecialPending;
}

std::string ComboWindowLine(const MvpGamePageController* page) {
  if (!page) return "AB1ComboWindow: 未在局内";
  const std::optional<float> remaining = page->GetAb1ComboWindowCountdownDebug();
  return remaining ? "AB1ComboWindow: " + Seconds(*remaining) + "s" : "AB1ComboWindow: 未开始";
}

std::string ToolsGuideLine(const GameUIPanelBase* hud) {
  if (!hud) return "道具引导: 未在局内";
  const std::optional<float> remaining = hud->TryGetToolsGuideIdleCountdownDebug();
  return remaining ? "道具引导: " + Seconds(*remaining) + "s" : "道具引导: 未启用";
}

std::string MoveHintLine(const MvpGamePageController* page) {
  if (!page) return "移动提示: 未在局内";
  const MoveHintCountdownDebug hint = page->GetMoveHintCountdownDebug();
  // The states are tested by precedence: a hint on screen wins over its timer, and a started timer
  // wins over the finished flag. Only a timer that is not operable shows its pause reason.
  if (hint.Showing) return "移动提示: 已展示";
  if (hint.TimerStarted) {
    return "移动提示: " + Seconds(hint.RemainingSeconds) + "s " +
           (hint.Operable ? std::string("走表") : "暂停(" + hint.PauseReason + ")") + " 已走" +
           Seconds(hint.ElapsedSeconds) + "s";
  }
  const std::string head = hint.Finished ? "移动提示: 不触发" : "移动提示: 未开始";
  return hint.SkipReason.empty() ? head : head + "(" + hint.SkipReason + ")";
}

std::string RVTimeLine(const GameUIPanelBase* hud) {
  return hud ? "RV 计时: " + Seconds(hud->GetCurRVTime()) + "s" : "RV 计时: 未在局内";
}

std::string PinataLine() {
  auto* pinata = PinataDataManager::InstanceOrNull();
  // With no bound manager the text is empty, yet the row stays active as long as its switch is on.
  return pinata && pinata->IsBound() ? pinata->GetLevelCountDebugText() : "";
}

std::string MapHoleLine(const MvpGamePageController* page) {
  if (!page) return "MapHoleTime: 未在局内";
  float remaining = 0;
  bool started = false;
  // False means no countdown applies to this level. When it returns true, the started flag
  // separates a waiting timer from a running one.
  if (!page->TryGetMapHoleCountdownDebug(remaining, started)) return "MapHoleTime: 不触发";
  return started ? "MapHoleTime: " + Seconds(remaining) + "s" : "MapHoleTime: 未开始";
}

std::string HalfwayLine(const MvpGamePageController* page) {
  return page ? page->GetHalfwayPromptDebugText() : "Halfway吃球进度：未在局内";
}

Label& CreateLine(Node& parent, float y) {
  Node& line = parent.CreateChild("Line");
  line.SetAnchors({0, 1}, {1, 1});
  line.SetPivot({0, 1});
  line.SetAnchoredPosition({Display::LineLeftPadding, y});
  line.SetSizeDelta({0, 30});
  Label& label = line.AddComponent<Label>();
  label.font = Font::Body;
  label.fontSize = 24;
  label.align = TextAlign::Left;
  label.verticalAlign = TextVerticalAlign::Middle;
  label.bestFit = true;
  label.wrap = false;
  label.richText = false;
  label.color = Color{0.2f, 1, 0.45f, 1};
  label.outlineColor = Color{0, 0, 0, 0.85f};
  label.outlineWidth = 0.12f;
  label.raycastTarget = false;
  return label;
}

// Creates the tree under the panel, or moves an existing one when the panel has changed. The lines
// are children of the root, so moving the root carries them along.
void EnsureOverlay(Node& panel) {
  DisplayState& state = State();
  if (!state.root) {
    Node& root = panel.CreateChild("IdleTimerDebugOverlay");
    root.SetAnchors({0, 1}, {0, 1});
    root.SetPivot({0, 1});
    root.SetAnchoredPosition({Display::OverlayLeftOffset, -Display::OverlayTopOffset});
    root.SetSizeDelta({900, Display::OverlayHeight});
    state.root = &root;
    Node& backing = root.CreateChild("Backing");
    backing.SetAnchors({0, 1}, {0, 1});
    backing.SetPivot({0, 1});
    backing.SetAnchoredPosition({0, 4});
    Image& shade = backing.AddComponent<Image>();
    shade.color = Color{0, 0, 0, 0.55f};
    shade.raycastTarget = false;
    state.backing = &backing;
    for (int i = 0; i < kLineCount; ++i) state.lines[i] = &CreateLine(root, kLineY[i]);
    // New labels start without text, and Tick does not write this one. Without this line, the chip
    // text would be lost after the overlay was hidden and shown again.
    state.lines[4]->SetText(state.collect_chip_line);
  } else if (state.root->Parent() != &panel) {
    state.root->SetParent(&panel);
  }
}

}  // namespace

// Runs from the top on each call. It drops the overlay when it has no use, makes sure it exists,
// steps aside for a dialog, then catches a new rules engine before it writes the rows.
void PurlwickIdleTimerDebugDisplay::Tick() {
  const bool any = ShowMotivateCountdown || ShowToolsGuideCountdown || ShowMoveHintCountdown ||
                   ShowCollectChipInfo || ShowRVTime || ShowPinataLevel || ShowMapHoleTime ||
                   ShowHalfwayPromptProgress;
  auto* ui = UGUIManager::InstanceOrNull();
  UIPanelBase* panel = ui ? ui->GetUIPanelItem(UIStringConfig::DEBUG_CANVAS) : nullptr;
  if (!BaseMaster::IsDebug || !any || !panel) return HideOverlay();
  EnsureOverlay(panel->GetNode());
  // The dialog covers the board that the lines tell of: they wait under it rather than cover its fields.
  const auto* view = dynamic_cast<const DebugUICanvasView*>(panel);
  const bool dialog_shown = view && view->IsDialogShown();
  State().root->SetActive(!dialog_shown);
  // The nodes stay built and only go inactive, so they return on the first Tick after the dialog
  // closes. A change of rules engine is noticed only then too.
  if (dialog_shown) return;
  const MvpGamePageController* page = MvpGamePageController::InstanceOrNull();
  // A new attempt brings its own chips.
  if (const MvpLevelRuntime* runtime = page ? page->Runtime() : nullptr;
      runtime && runtime != State().collect_runtime.Get()) {
    // Remembered before the refresh, so the chip message is built once per rules engine here and
    // not on each Tick. When no engine is running, the last message stays.
    State().collect_runtime = runtime;
    RefreshCollectChipInfo(runtime);
  }
  const GameUIPanelBase* hud = ui->GetUIPanelItem<GameUIPanelBase>(UIStringConfig::GameUIPanel);
  // The texts are wrapped in functions so that a row that is switched off costs no getter call.
  // The chip row has none, because RefreshCollectChipInfo sets its label.
  const std::array<std::pair<bool, std::function<std::string()>>, kLineCount> rows{{
      {ShowMotivateCountdown, [&] { return MotivateLine(page); }},
      {ShowMotivateCountdown && IsGoodFrequencyAb1(), [&] { return ComboWindowLine(page); }},
      {ShowToolsGuideCountdown, [&] { return ToolsGuideLine(hud); }},
      {ShowMoveHintCountdown, [&] { return MoveHintLine(page); }},
      {ShowCollectChipInfo, nullptr},
      {ShowRVTime, [&] { return RVTimeLine(hud); }},
      {ShowPinataLevel, [] { return PinataLine(); }},
      {ShowMapHoleTime, [&] { return MapHoleLine(page); }},
      {ShowHalfwayPromptProgress, [&] { return HalfwayLine(page); }},
  }};
  DisplayState& state = State();
  float bottom = 0;
  for (int i = 0; i < kLineCount; ++i) {
    Ref<Label>& line = state.lines[i];
    if (!line) continue;
    // Rows keep their fixed places, so one that is switched off leaves a gap and the ones below do
    // not move up.
    line->GetNode().SetActive(rows[i].first);
    if (rows[i].first && rows[i].second) line->SetText(rows[i].second());
    // The positions descend, so the last row shown decides the bottom edge.
    if (rows[i].first) bottom = kLineY[i] - 34;
  }
  // The shade starts 4 above the first line, which the height has to include. With only the first
  // row shown, bottom is -34 and the height 38; with the last row shown, they are -306 and 310.
  if (state.backing) state.backing->SetSizeDelta({900 + 2 * Display::LineLeftPadding, 4 - bottom});
}

// Removes the nodes but keeps the chip message and the remembered engine, so showing the overlay
// again in the same attempt needs no new message.
void PurlwickIdleTimerDebugDisplay::HideOverlay() {
  DisplayState& state = State();
  if (!state.root) return;
  state.root->Destroy();
  state.root = {};
  state.backing = {};
  state.lines = {};
}

void PurlwickIdleTimerDebugDisplay::Forget() {
  // Must come before the state is reset, since the reset drops the root reference that is needed
  // to destroy the nodes.
  HideOverlay();
  State() = {};
  for (bool* shown :
       {&ShowMotivateCountdown, &ShowToolsGuideCountdown, &ShowMoveHintCountdown, &ShowCollectChipInfo,
        &ShowRVTime, &ShowPinataLevel, &ShowMapHoleTime, &ShowHalfwayPromptProgress}) {
    *shown = false;
  }
}

std::string PurlwickIdleTimerDebugDisplay::ShownText() {
  std::string text;
  // A root made inactive by a dialog counts as hidden, although its labels still hold their texts.
  if (!State().root || !State().root->ActiveSelf()) return text;
  for (const Ref<Label>& line : State().lines) {
    if (line && line->GetNode().ActiveSelf()) text += line->Text() + "\n";
  }
  return text;
}

void PurlwickIdleTimerDebugDisplay::RefreshCollectChipInfo(const MvpLevelRuntime* runtime) {
  DisplayState& state = State();
  // Stored even when no label exists, so a call made before the overlay is built is not lost.
  // EnsureOverlay writes it into the label later.
  state.collect_chip_line = "收集物: " + BuildCollectChipMessage(runtime);
  if (state.lines[4]) state.lines[4]->SetText(state.collect_chip_line);
}

std::string PurlwickIdleTimerDebugDisplay::BuildCollectChipMessage(const MvpLevelRuntime* runtime) {
  if (!runtime) return "当前关卡运行时尚未初始化";
  const std::shared_ptr<GameAbData> ab = AbTestManager::Data();
  // Without A/B data the bounds are 2 and 4. The upper one is exclusive, so the message gives the
  // range 2~3.
  const int min = ab ? ab->CollectItemMin() : 2;
  const int max_exclusive = ab ? ab->CollectItemMax() : 4;
  const std::string range =
      max_exclusive - 1 < min
          ? Format("无有效范围（min={0}, maxExclusive={1}）", min, max_exclusive)
          : Format("{0}~{1}（Random.Range({2}, {3})）", min, max_exclusive - 1, min, max_exclusive);
  const MvpLevelConfig& config = runtime->Config();
  if (config.collectChipType == CollectChipType::NONE) return "本关未生成随机收集物；可取值范围：" + range;
  std::vector<Cell> remaining;
  runtime->FillCollectChipPositions(remaining);
  int total = static_cast<int>(config.collectChipPositions.size());
  // If the config lists no positions, the chips still on the board stand in for the total.
  if (total < 1) total = static_cast<int>(remaining.size());
  return Format("本关随机收集物：{0}，剩余：{1}，已收集：{2}，可取值范围：{3}", total, remaining.size(),
                config.collectChipNum, range);
}

}  // namespace purlwick
