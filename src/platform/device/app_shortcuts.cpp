/*
 * Registers the launcher shortcuts and turns a tap on one into a call to a game hook and a
 * broadcast message. The bootstrap supplies the items and its handler; AppShortcuts sends the
 * items to the device as JSON and keeps the handler in file-level state. Taps arrive by two
 * routes, a stored launch shortcut collected during start-up and live taps during play, and both
 * end in HandleShortcutClicked. Live taps have no effect until the handler is registered.
 */
#include "platform/device/app_shortcuts.h"

#include <utility>

#include "base/console.h"
#include "base/debug_utility.h"
#include "base/format.h"
#include "base/json.h"
#include "engine/text/localization.h"
#include "framework/core/message_manager.h"
#include "platform/device/native_services.h"
#include "platform/hooks.h"
#include "player/message_ids.h"

namespace purlwick {
namespace {

constexpr const char* kTag = "AppShortcuts";
constexpr const char* kHandlerTag = "[AndroidAppShortcutsHandler]";

AppShortcuts::ClickHandler click_handler;
bool bootstrapped = false;

// A missing manager skips the call silently and a std::exception is logged. In both cases the
// caller goes on with the default it prepared beforehand.
void WithManager(const char* doing, const std::function<void(IShortcutManager&)>& call) {
  try {
    if (IShortcutManager* manager = NativeServices::Current().shortcuts) call(*manager);
  } catch (const std::exception& error) {
    Console::Error(Format("{0} Error {1}: {2}", kHandlerTag, doing, error.what()));
  }
}

std::string TextOr(const char* term, const char* fallback) {
  // A missing term and an empty translation both give the fallback.
  const std::string* text = Localization::Find(term);
  return text && !text->empty() ? *text : fallback;
}

}  // namespace

bool AppShortcuts::IsSupported() {
  bool supported = false;
  WithManager("checking support", [&](IShortcutManager& manager) { supported = manager.IsSupported(); });
  return supported;
}

void AppShortcuts::Initialize(const std::vector<ShortcutItem>& items, ClickHandler on_clicked) {
  if (!IsSupported())
    return DebugUtility::LogWarning(kHandlerTag, "Android App Shortcuts require Android 7.1 / API 25+.");
  // Stored before the shortcuts are set up, so a tap that follows at once finds its handler.
  click_handler = std::move(on_clicked);
  WithManager("setting shortcuts", [&](IShortcutManager& manager) {
    const std::string json = ToJson(items).Dump();
    manager.SetupShortcuts(json);
    DebugUtility::Log(kHandlerTag, "Application shortcuts initialized: " + json);
  });
}

void AppShortcuts::UpdateShortcuts() {
  WithManager("updating shortcuts", &IShortcutManager::UpdateShortcuts);
}

std::optional<ShortcutClickInfo> AppShortcuts::TryConsumeLaunchShortcut() {
  ShortcutClickInfo info{.ShortcutType = "", .IsColdStart = true};
  WithManager("getting last shortcut",
              [&](IShortcutManager& manager) { info.ShortcutType = manager.GetLastShortcutType(); });
  // Returns before the cold-start query and the clear, which make sense only for a waiting
  // shortcut.
  if (info.ShortcutType.empty()) return std::nullopt;
  // If this query fails, IsColdStart keeps its preset true.
  WithManager("getting last shortcut cold state",
              [&](IShortcutManager& manager) { info.IsColdStart = manager.GetLastShortcutIsColdStart(); });
  // Clearing is what makes the launch shortcut a one-time answer.
  WithManager("clearing last shortcut", &IShortcutManager::ClearLastShortcutType);
  return info;
}

void AppShortcuts::OnShortcutItemTapped(const std::string& shortcut_type) {
  if (click_handler) click_handler({.ShortcutType = shortcut_type});
}

void QuorvaneAppShortcutsBootstrap::Initialize() {
  // The flag is set before the support check, so later calls take the refresh path even after an
  // unsupported first one.
  if (std::exchange(bootstrapped, true)) return AppShortcuts::UpdateShortcuts();
  if (!AppShortcuts::IsSupported())
    return DebugUtility::Log(kTag, "当前平台不支持系统快捷入口，已跳过注册。");

  AppShortcuts::Initialize(
      {{TextOr("uninstall_reward_title", "We value you!"),
        TextOr("uninstall_reward_text", "Together we grow!"), RetentionShortcutType, "heart.fill"},
       {TextOr("uninstall_fdbk_title", "Report Bugs?"), TextOr("uninstall_fdbk_text", "Contact us"),
        FeedbackShortcutType, "envelope.fill"}},
      HandleShortcutClicked);
  if (const auto launch = AppShortcuts::TryConsumeLaunchShortcut()) HandleShortcutClicked(*launch);
}

void QuorvaneAppShortcutsBootstrap::HandleShortcutClicked(const ShortcutClickInfo& info) {
  DebugUtility::Log(kTag, Format("shortcutType={0}, platform={1}, isColdStart={2}", info.ShortcutType,
                                 info.Platform, info.IsColdStart));
  const PlatformHooks& hooks = PlatformHooks::Current();
  // Both hooks must be present, whichever shortcut was tapped. The message below is sent in every
  // branch, including for unknown types.
  if (!hooks.enter_from_retention || !hooks.enter_from_feedback) {
    DebugUtility::LogWarning(
        kTag, "业务入口标记延后处理失败，LogicManager 尚未就绪：shortcutType=" + info.ShortcutType);
  } else if (info.ShortcutType == RetentionShortcutType) {
    hooks.enter_from_retention();
  } else if (info.ShortcutType == FeedbackShortcutType) {
    hooks.enter_from_feedback();
  } else {
    DebugUtility::LogWarning(kTag, "未知快捷入口类型：" + info.ShortcutType);
  }
  if (MessageManager::HasInstance())
    MessageManager::Instance().SendMessage(MessageIdConfig::APP_SHORTCUT_CLICKED, Args{info});
}

void QuorvaneAppShortcutsBootstrap::Reset() {
  bootstrapped = false;
  click_handler = nullptr;
}

}  // namespace purlwick
