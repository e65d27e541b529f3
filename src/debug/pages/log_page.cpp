// The log page: the logger's ring of recent entries, one coloured row each, newest at the bottom, with a
// status line and a toolbar. It rebuilds every two seconds while shown, and only when the ring changed.
#include "base/debug_utility.h"
#include "base/format.h"
#include "base/time.h"
#include "debug/debug_canvas_view.h"
#include "debug/pages/debug_pages.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "framework/core/module_manager.h"
#include "framework/timers/timer_module.h"

namespace purlwick {
namespace {

// The sizes are those of a 1080-wide canvas, read at half that on a phone.
struct LabelStyle {
  float size;
  bool bold;
  Color color;
  TextAlign align;
  // Set for a label that is the whole content of its row or button: AddText stretches it over the
  // parent. Left false in entry rows, where the layout group places the labels.
  bool full_row;
};

Label& AddText(Node& parent, const std::string& value, const LabelStyle& style) {
  Node& node = parent.CreateChild("Text");
  Label& label = node.AddComponent<Label>();
  label.font = Font::Body;
  label.fontSize = style.size;
  label.bold = style.bold;
  label.color = style.color;
  label.align = style.align;
  label.verticalAlign = TextVerticalAlign::Middle;
  // A log message is arbitrary text; with rich text on, a piece of it that looks like a tag could
  // be read as markup instead of being shown.
  label.richText = false;
  label.wrap = true;
  label.bestFit = false;
  label.raycastTarget = false;
  label.SetText(value);
  if (style.full_row) {
    node.SetAnchors({0, 0}, {1, 1});
    node.SetOffsets({12, 4}, {-12, -4});
    LayoutElement& element = node.AddComponent<LayoutElement>();
    element.flexibleSize = {1, 1};
  }
  return label;
}

struct LevelLook {
  const char* label;
  Color label_color;
  Color background;
};

LevelLook LookOf(DebugLogLevel level) {
  switch (level) {
    case DebugLogLevel::Warning: return {"W", {1, 0.82f, 0.18f, 1}, {0.28f, 0.24f, 0.1f, 0.92f}};
    case DebugLogLevel::Error: return {"E", {1, 0.32f, 0.32f, 1}, {0.3f, 0.1f, 0.1f, 0.92f}};
    case DebugLogLevel::Exception: return {"X", {1, 0.32f, 0.32f, 1}, {0.3f, 0.1f, 0.1f, 0.92f}};
    default: return {"I", {0.72f, 0.82f, 1, 1}, {0.12f, 0.12f, 0.14f, 0.88f}};
  }
}

}  // namespace

// The view is stored first because RefreshLogItems returns at once without it. The refresh is
// forced, so the rows are built whatever was last rendered.
void DebugUILogic::DebugLogPage::CreateExtraItemsAfterMethods(DebugUICanvasView& view) {
  m_View = &view;
  view.SetMethodContentLogListMode(true);
  RefreshLogItems(true);
  StartAutoRefresh();
}

void DebugUILogic::DebugLogPage::ClearExtraItems() {
  StopAutoRefresh();
  DestroyRows();
  if (m_View) m_View->SetMethodContentLogListMode(false);
  m_View = {};
  // No list has -1 entries, so the next refresh finds a difference and rebuilds even without
  // force.
  m_LastRenderedLogCount = -1;
  m_LastRenderedLastSequence = -1;
}

// Disconnecting the buttons first keeps a row that lasts until the end of the frame from acting on
// another press.
void DebugUILogic::DebugLogPage::DestroyRows() {
  for (const Ref<Node>& row : m_LogObjects) {
    if (!row) continue;
    // A toolbar button may be what is being pressed: the rows go at the end of the frame.
    for (Button* button : row->GetComponentsInChildren<Button>()) button->onClick.DisconnectAll();
    row->Destroy();
  }
  m_LogObjects.clear();
}

// Rebuilds the whole list, or returns early when nothing it compares has changed. A full ring
// keeps its count while new entries push out old ones, so the last sequence is compared as well;
// the capture flag counts because the status line and the toolbar show it.
void DebugUILogic::DebugLogPage::RefreshLogItems(bool force_refresh) {
  if (!m_View) return;
  const std::vector<DebugLogEntry> entries = DebugUtility::GetBufferedLogs();
  const int count = static_cast<int>(entries.size());
  const int64_t sequence = entries.empty() ? 0 : entries.back().Sequence;
  const bool capture = DebugUtility::BufferedLogCaptureEnabled();
  if (!force_refresh && count == m_LastRenderedLogCount && sequence == m_LastRenderedLastSequence &&
      capture == m_LastRenderedCaptureEnabled) {
    return;
  }
  m_LastRenderedLogCount = count;
  m_LastRenderedLastSequence = sequence;
  m_LastRenderedCaptureEnabled = capture;
  // Must come before the new rows: CreateRow adds them to the same m_LogObjects that this empties.
  DestroyRows();
  m_NextLogRowTop = LogListTopPadding;
  m_HasLogRows = false;
  AddStatusRow(count);
  AddToolbarRow();
  if (entries.empty()) {
    AddEmptyRow();
  } else {
    // Begins at the newest MaxDisplayLogCount entries: a ring holding three more than that starts
    // the loop at index 3, one holding fewer starts it at 0.
    for (int index = std::max(0, count - MaxDisplayLogCount); index < count; ++index)
      AddEntryRow(entries[index]);
  }
  m_View->SetMethodContentLayoutHeight(ListHeight());
}

// Returns null without a view or its content node, and the Add methods then skip their row. The
// row is listed for DestroyRows but has no position until PlaceRow, which also overwrites the
// height given here.
Node* DebugUILogic::DebugLogPage::CreateRow(const std::string& name, float height, Color background) {
  Node* content = m_View ? m_View->GetMethodContentTransform() : nullptr;
  if (!content) return nullptr;
  Node& row = content->CreateChild(name);
  Image& image = row.AddComponent<Image>();
  image.color = background;
  image.raycastTarget = false;
  LayoutElement& element = row.AddComponent<LayoutElement>();
  element.minSize = {-1, height};
  element.preferredSize = {-1, height};
  element.flexibleSize = {1, -1};
  m_LogObjects.push_back(&row);
  return &row;
}

// Puts the row's top edge at m_NextLogRowTop, then moves that down by the row's height. With a top
// padding of 10 and a spacing of 6, say, the status row takes 10 to 52 and the toolbar 58 to 112.
void DebugUILogic::DebugLogPage::PlaceRow(Node& row, float height) {
  if (m_HasLogRows) m_NextLogRowTop += LogListVerticalSpacing;
  if (LayoutElement* element = row.GetComponent<LayoutElement>()) {
    element->minSize.y = height;
    element->preferredSize.y = height;
  }
  // Anchored to the parent's top edge with the pivot at the row's own top centre, so a negative y
  // runs down and the horizontal padding is split evenly between the sides.
  row.SetAnchors({0, 1}, {1, 1});
  row.SetPivot({0.5f, 1});
  row.SetAnchoredPosition({0, -m_NextLogRowTop});
  row.SetSizeDelta({-LogListHorizontalPadding, height});
  m_HasLogRows = true;
  m_NextLogRowTop += height;
}

void DebugUILogic::DebugLogPage::AddStatusRow(int shown) {
  Node* row = CreateRow("LogStatusRow", 42, {0.1f, 0.13f, 0.18f, 0.92f});
  if (!row) return;
  AddText(*row,
          Format("采集:{0}  缓存:{1}/500  显示:{2}", DebugUtility::BufferedLogCaptureEnabled() ? "开" : "关",
                 DebugUtility::BufferedLogCount(), shown),
          {28, true, {1, 1, 1, 1}, TextAlign::Left, true});
  PlaceRow(*row, 42);
}

void DebugUILogic::DebugLogPage::AddToolbarRow() {
  Node* row = CreateRow("LogToolbarRow", 54, {0, 0, 0, 0});
  if (!row) return;
  HorizontalLayoutGroup& layout = row->AddComponent<HorizontalLayoutGroup>();
  layout.alignment = Alignment::Left;
  layout.spacing = 8;
  layout.controlWidth = true;
  layout.controlHeight = true;
  // Without width expansion the buttons stay at their preferred 140 and gather at the left: three
  // of them with two gaps of 8 take 436.
  layout.expandWidth = false;
  layout.expandHeight = true;
  const bool capture = DebugUtility::BufferedLogCaptureEnabled();
  const std::weak_ptr<DebugPageBase> page = weak_from_this();
  const auto add = [&](const char* label, std::function<void(DebugUILogic::DebugLogPage&)> action) {
    Node& node = row->CreateChild(label);
    Image& image = node.AddComponent<Image>();
    image.color = Color{0.92f, 0.92f, 0.96f, 1};
    Button& button = node.AddComponent<Button>();
    // The handler holds the page weakly, so a press after the page is gone does nothing; the lock
    // keeps it alive while the action runs.
    button.onClick.Connect(&button, [page, action = std::move(action)] {
      if (const auto self = std::static_pointer_cast<DebugUILogic::DebugLogPage>(page.lock())) action(*self);
    });
    LayoutElement& element = node.AddComponent<LayoutElement>();
    element.minSize = {132, -1};
    element.preferredSize = {140, -1};
    AddText(node, label, {28, true, {0.18f, 0.18f, 0.22f, 1}, TextAlign::Center, true});
  };
  add("刷新", [](DebugUILogic::DebugLogPage& self) { self.RefreshLogItems(true); });
  add("清空", [](DebugUILogic::DebugLogPage& self) { self.ClearLogs(); });
  // The label names what a press will do, not the current state. The flag is the one read when the
  // row was built, and SetCaptureEnabled rebuilds the row with the new one.
  add(capture ? "采集关" : "采集开",
      [capture](DebugUILogic::DebugLogPage& self) { self.SetCaptureEnabled(!capture); });
  PlaceRow(*row, 54);
}

void DebugUILogic::DebugLogPage::AddEmptyRow() {
  Node* row = CreateRow("LogEmptyRow", 64, {0.12f, 0.12f, 0.14f, 0.82f});
  if (!row) return;
  AddText(*row, "暂无日志。点“采集开”后触发日志，再刷新。",
          {28, false, {0.88f, 0.88f, 0.88f, 1}, TextAlign::Left, true});
  PlaceRow(*row, 64);
}

void DebugUILogic::DebugLogPage::AddEntryRow(const DebugLogEntry& entry) {
  const LevelLook look = LookOf(entry.Level);
  Node* row = CreateRow("LogRow", 64, look.background);
  if (!row) return;
  HorizontalLayoutGroup& layout = row->AddComponent<HorizontalLayoutGroup>();
  layout.padding = {10, 6, 10, 6};
  layout.alignment = Alignment::Left;
  layout.spacing = LogRowSpacing;
  layout.controlWidth = true;
  layout.controlHeight = true;
  layout.expandWidth = false;
  layout.expandHeight = true;
  Label& level = AddText(*row, look.label, {30, true, look.label_color, TextAlign::Center, false});
  LayoutElement& level_element = level.GetNode().AddComponent<LayoutElement>();
  level_element.minSize = {LogLevelWidth, -1};
  level_element.preferredSize = {LogLevelWidth, -1};
  // An entry without a tag is shown under "Log", as in "12:00:01  [Log]  ready".
  const std::string message =
      entry.TimeText + "  [" + (entry.Tag.empty() ? std::string("Log") : entry.Tag) + "]  " + entry.Message;
  Label& text = AddText(*row, message, {26, false, {1, 1, 1, 1}, TextAlign::Left, false});
  // The width left for the message once paddings, level column and gap are taken off, but at least
  // 200. It has to agree with the row's layout, or the text would be measured with other line
  // breaks than it is drawn with.
  const float width = m_View ? std::max(200.f, m_View->GetMethodContentLayoutWidth() -
                                                   (LogListHorizontalPadding + LogRowHorizontalPadding +
                                                    LogLevelWidth + LogRowSpacing))
                             : 724.f;
  const float measured = text.PreferredSize(width).y;
  LayoutElement& text_element = text.GetNode().AddComponent<LayoutElement>();
  text_element.flexibleSize = {1, -1};
  text_element.minSize = {-1, measured};
  text_element.preferredSize = {width, measured};
  PlaceRow(*row, std::max(LogRowMinHeight, measured + LogRowVerticalPadding));
}

// Stops an earlier timer first, so the page runs at most one. Without a timer module the list does
// not refresh by itself. The callback's weak pointer keeps the timer from holding the page alive.
void DebugUILogic::DebugLogPage::StartAutoRefresh() {
  StopAutoRefresh();
  m_AutoRefreshElapsedSeconds = 0;
  auto* timers = ModuleManager::FindModule<TimerModule>();
  if (!timers) return;
  const std::weak_ptr<DebugPageBase> page = weak_from_this();
  m_AutoRefreshTimer = timers->SetUpdate(Owner::Forever(), [page] {
    const auto self = std::static_pointer_cast<DebugUILogic::DebugLogPage>(page.lock());
    if (!self || !self->m_View) return;
    self->m_AutoRefreshElapsedSeconds += Time::DeltaTime();
    if (self->m_AutoRefreshElapsedSeconds < AutoRefreshIntervalSeconds) return;
    // What runs past the interval is dropped: with frames of 0.3 seconds, a two-second interval
    // refreshes after 2.1 and counts from 0 again.
    self->m_AutoRefreshElapsedSeconds = 0;
    self->RefreshLogItems(false);
  });
  if (m_AutoRefreshTimer) {
    m_AutoRefreshTimer->ActiveChecker = [page] {
      const auto self = std::static_pointer_cast<DebugUILogic::DebugLogPage>(page.lock());
      return self && self->m_View;
    };
  }
}

void DebugUILogic::DebugLogPage::StopAutoRefresh() {
  if (m_AutoRefreshTimer) {
    if (auto* timers = ModuleManager::FindModule<TimerModule>()) timers->StopTimer(m_AutoRefreshTimer);
  }
  m_AutoRefreshTimer = nullptr;
  m_AutoRefreshElapsedSeconds = 0;
}

void DebugUILogic::DebugLogPage::SetCaptureEnabled(bool enabled) {
  // Capture is switched before the message is logged, so that the message falls under the new
  // setting, and both precede the refresh that shows the result.
  DebugUtility::ConfigureBufferedLogCapture(enabled, false);
  if (enabled) DebugUtility::Log("DebugLogPage", "日志采集已开启，后续 DebugUtility 日志会进入面板缓存。");
  RefreshLogItems(true);
  DebugUILogic::ShowDebugToast(enabled ? "日志采集已开启" : "日志采集已关闭");
}

void DebugUILogic::DebugLogPage::ClearLogs() {
  DebugUtility::ClearBufferedLogs();
  RefreshLogItems(true);
  DebugUILogic::ShowDebugToast("日志缓存已清空");
}

}  // namespace purlwick
