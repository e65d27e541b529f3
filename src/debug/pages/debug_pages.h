// The 24 pages of the debug panel, in the order of their tabs. Each builds its entries from the argument
// texts it is handed; the pages with items of their own (switches, fields, lists) keep them until the panel
// clears its method area.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/math.h"
#include "base/ordered_map.h"
#include "base/ref.h"
#include "debug/debug_page.h"
#include "debug/debug_ui_logic.h"
#include "framework/timers/timer.h"

namespace purlwick {

class InputField;
class Label;
class Node;

// Switches the local A/B overrides on (which reapplies those stored before), stores one and rebuilds the A/B
// record with it. A text the field refuses is dropped.
void ForceLocalAbValue(const std::string& field, const std::string& value);

// The switches that a page lays under its entries.
class DebugToggleList {
 public:
  // Adds one row with a switch set to initial. The callback gets the new state on later changes
  // and is not called for the initial one.
  void Create(DebugUICanvasView& view, const std::string& label, bool initial,
              std::function<void(bool)> changed);
  // Destroys the rows. No destructor does this, so a page that owns a list has to call it from
  // ClearExtraItems.
  void Clear();

 private:
  std::vector<Ref<Node>> m_ToggleObjects;
};

// Supplies the three overrides that an ordinary page needs: page 0, the tab's label, and the
// declaration of CreateDebugMethodItems, whose body goes into a .cpp file. The last declaration
// brings its own semicolon, so a use takes none. Pages without entries write the overrides out,
// since they return an empty list in place.
#define PURLWICK_DEBUG_PAGE(Class, Label)                  \
  int Page() const override { return 0; }                  \
  std::string GroupName() const override { return Label; } \
  std::vector<DebugMethodItem> CreateDebugMethodItems(DebugUILogic& logic) override;

// A page is a member class of DebugUILogic. It must be declared inside that class before it can be
// defined here, and it may use that class's private members.
class DebugUILogic::DebugLowDeviceOptPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugLowDeviceOptPage, "高低配")
};

class DebugUILogic::DebugAdsPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugAdsPage, "广告")
};

class DebugUILogic::DebugBuildingPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugBuildingPage, "建造")
};

class DebugUILogic::DebugPropPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugPropPage, "道具")
};

class DebugUILogic::DebugLevelPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugLevelPage, "关卡")
  void CreateExtraItemsAfterMethods(DebugUICanvasView& view) override;
  // Empties the list, so that the next call of CreateExtraItemsAfterMethods starts without rows
  // from the last visit.
  void ClearExtraItems() override { m_ToggleObjects.Clear(); }

 private:
  DebugToggleList m_ToggleObjects;
};

class DebugUILogic::DebugCommonPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugCommonPage, "通用")
  void CreateExtraItemsAfterMethods(DebugUICanvasView& view) override;
  void ClearExtraItems() override { m_ToggleObjects.Clear(); }

 private:
  DebugToggleList m_ToggleObjects;
};

// Has no method entries: CreateDebugMethodItems returns an empty list, and what the page shows is
// built as extra items before the place where entries would go.
class DebugUILogic::DebugLocalizationPreviewPage : public DebugPageBase {
 public:
  static constexpr float PanelHeight = 960;
  static constexpr float LanguageScrollHeight = 128;
  static constexpr float HeaderHeight = 34;
  static constexpr float PanelPadding = 8;
  static constexpr float PreviewTextWidth = 760;

  int Page() const override { return 0; }
  std::string GroupName() const override { return "多语言预览"; }
  std::vector<DebugMethodItem> CreateDebugMethodItems(DebugUILogic&) override { return {}; }
  void CreateExtraItemsBeforeMethods(DebugUICanvasView& view) override;
  void ClearExtraItems() override;

  void SelectLanguage(const std::string& language_code);

 private:
  void CreatePanel();
  void ClearRows();
  // The word struct in the parameter declares the type in namespace purlwick on the spot. That is
  // enough for a reference, so this header need not include the definition.
  void CreateRow(const std::string& key, const struct DebugLanguageSource& source);

  std::vector<Ref<Node>> m_Rows;
  Ref<DebugUICanvasView> m_View;
  Ref<Node> m_Root;
  Ref<Node> m_LanguageContent;
  Ref<Node> m_TextContent;
  std::vector<std::string> m_Languages;
  std::string m_SelectedLanguageCode;
  std::string m_OriginalLanguageCode;
};

// Has no method entries either. Its rows are extra items placed one below the other, with
// m_NextLogRowTop as the running position.
class DebugUILogic::DebugLogPage : public DebugPageBase {
 public:
  static constexpr int MaxDisplayLogCount = 500;
  static constexpr float AutoRefreshIntervalSeconds = 2.0f;
  static constexpr float LogRowMinHeight = 64;
  static constexpr float LogRowVerticalPadding = 12;
  static constexpr float LogListHorizontalPadding = 20;
  static constexpr float LogListTopPadding = 10;
  static constexpr float LogListBottomPadding = 10;
  static constexpr float LogListVerticalSpacing = 6;
  static constexpr float LogRowHorizontalPadding = 20;
  static constexpr float LogLevelWidth = 46;
  static constexpr float LogRowSpacing = 10;

  int Page() const override { return 0; }
  std::string GroupName() const override { return "日志"; }
  std::vector<DebugMethodItem> CreateDebugMethodItems(DebugUILogic&) override { return {}; }
  void CreateExtraItemsAfterMethods(DebugUICanvasView& view) override;
  void ClearExtraItems() override;

  void RefreshLogItems(bool force_refresh);
  void SetCaptureEnabled(bool enabled);
  void ClearLogs();
  // The height taken by the rows so far plus the bottom padding: a next top of 210 gives 220, and
  // a page that has placed nothing yet gives 10.
  float ListHeight() const { return m_NextLogRowTop + LogListBottomPadding; }

 private:
  Node* CreateRow(const std::string& name, float height, Color background);
  void PlaceRow(Node& row, float height);
  void AddStatusRow(int shown);
  void AddToolbarRow();
  void AddEmptyRow();
  // Declared in place like DebugLanguageSource above; code that reads the entry's members needs
  // the full definition.
  void AddEntryRow(const struct DebugLogEntry& entry);
  void StartAutoRefresh();
  void StopAutoRefresh();
  void DestroyRows();

  std::vector<Ref<Node>> m_LogObjects;
  Ref<DebugUICanvasView> m_View;
  TimerPtr m_AutoRefreshTimer;
  float m_AutoRefreshElapsedSeconds = 0;
  // Starts at -1, which is no possible count, so it differs even from the 0 of an empty log. The
  // sequence below starts the same way.
  int m_LastRenderedLogCount = -1;
  int64_t m_LastRenderedLastSequence = -1;
  bool m_LastRenderedCaptureEnabled = false;
  // The vertical offset at which the next row goes. ListHeight depends on it, so it has to move on
  // with each row placed.
  float m_NextLogRowTop = 0;
  bool m_HasLogRows = false;
};

// Keeps its rows from CreateExtraItemsBeforeMethods until ClearExtraItems. Its click handlers use
// weak_from_this, so the page must be owned by a shared_ptr; without one the lock fails and the
// buttons do nothing.
class DebugUILogic::DebugAbTestPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugAbTestPage, "AB测")
  void CreateExtraItemsBeforeMethods(DebugUICanvasView& view) override;
  void ClearExtraItems() override;

  // Copies the manager's state into the widgets and stores nothing. The three operations below
  // call it after their change, so the page shows the result and not what was typed.
  void RefreshLocalAbItems();
  // Also switches the overrides on if they were off.
  void ApplyLocalAbValues();
  void ClearLocalAbValues();
  void ToggleLocalAbConfigEnabled();
  // For tests: the field's input, or null.
  InputField* InputOf(const std::string& field_name) const;

 private:
  // Both helpers return the row's label, or null if it could not be found. The row itself goes
  // into m_LocalAbObjects either way.
  Label* CreateLabelItem(const std::string& text);
  Label* CreateButtonItem(const std::string& text, std::function<void()> action);

  // The list from which the rows are destroyed. The inputs and labels below are parts of these
  // rows, so they are references to reset and not objects to destroy on their own.
  std::vector<Ref<Node>> m_LocalAbObjects;
  // Keyed by the field's name, the same key that the manager uses to store and look up an
  // override.
  OrderedMap<std::string, Ref<InputField>> m_LocalAbInputFields;
  OrderedMap<std::string, Ref<Label>> m_LocalAbLabelTexts;
  Ref<Label> m_LocalAbStatusText;
  Ref<Label> m_LocalAbToggleButtonText;
  Ref<DebugUICanvasView> m_View;
};

class DebugUILogic::DebugColorCollectActivityPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugColorCollectActivityPage, "花色收集")
};

class DebugUILogic::DebugCollectHatActivityPage : public DebugPageBase {
 public:
  // The number of chips used when the argument of the top bar entry is not a number.
  static constexpr int DefaultDebugChip = 2;
  PURLWICK_DEBUG_PAGE(DebugCollectHatActivityPage, "帽子收集")
};

class DebugUILogic::DebugLuckySpinActivityPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugLuckySpinActivityPage, "转盘活动")
};

class DebugUILogic::DebugDailyGiftActivityPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugDailyGiftActivityPage, "每日礼盒")
};

class DebugUILogic::DebugDailyMissionPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugDailyMissionPage, "每日任务")
};

class DebugUILogic::DebugAchievementPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugAchievementPage, "成就")
  void CreateExtraItemsBeforeMethods(DebugUICanvasView& view) override;
  void ClearExtraItems() override;

 private:
  // kind is an AchievementType cast to int, the same key as in the two maps below. display_name is
  // used only in the messages.
  void AddPendingAchievement(int kind, const std::string& display_name);
  void AddAchievementProgress(int kind, const std::string& display_name);

  std::vector<Ref<Node>> m_Items;
  // One input for each achievement kind. A kind is missing when its row could not be built, so a
  // lookup has to allow for that.
  std::map<int, Ref<InputField>> m_TargetInputs;
  // Can lack a kind that m_TargetInputs has, because the increment input is built only after the
  // target input and its button.
  std::map<int, Ref<InputField>> m_IncrementInputs;
  Ref<DebugUICanvasView> m_View;
};

class DebugUILogic::DebugVibratePage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugVibratePage, "震动")
};

class DebugUILogic::DebugDailyChallengeActivityPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugDailyChallengeActivityPage, "每日挑战")
};

class DebugUILogic::DebugIapPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugIapPage, "内购")
};

class DebugUILogic::DebugDailyStreakPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugDailyStreakPage, "连胜挑战")
};

class DebugUILogic::DebugJourneyPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugJourneyPage, "Journey")
};

class DebugUILogic::DebugRankPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugRankPage, "排行榜")
};

class DebugUILogic::DebugFennowFlightPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugFennowFlightPage, "飞机竞速")
};

class DebugUILogic::DebugBubbleItemPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugBubbleItemPage, "RV气泡")
};

class DebugUILogic::DebugPinataPage : public DebugPageBase {
 public:
  PURLWICK_DEBUG_PAGE(DebugPinataPage, "Pinata")
  void CreateExtraItemsAfterMethods(DebugUICanvasView& view) override;
  void ClearExtraItems() override { m_ToggleObjects.Clear(); }

 private:
  // The switches under the entries. They act on static state outside the page, so clearing the
  // rows does not reset what they control.
  DebugToggleList m_ToggleObjects;
};

#undef PURLWICK_DEBUG_PAGE

}  // namespace purlwick
