// The uninstall-retention gift: after the launcher's "Retention" shortcut, two shrinkers at most once every
// three days; after its "Feedback" shortcut, the feedback form. Both greet the player on the next home.

#include "boot/features/uninstall_retention.h"

#include "boot/registry.h"
#include "features/uninstall_retention/ui/uninstall_retention_logic.h"
#include "home/screen/home_rows.h"
#include "platform/hooks.h"

namespace purlwick::features::uninstall_retention {
namespace {

UninstallRetentionUILogic* Logic() { return LogicManager::Find<UninstallRetentionUILogic>(); }

}  // namespace

void Register(GameRegistry&) {
  // The shortcuts arrive through the platform, which marks this run.
  PlatformHooks& platform = PlatformHooks::Current();
  platform.enter_from_retention = [] {
    if (UninstallRetentionUILogic* retention = Logic()) retention->SetEnterGameFromUninstall();
  };
  platform.enter_from_feedback = [] {
    if (UninstallRetentionUILogic* retention = Logic()) retention->SetEnterGameFromContactUs();
  };
}

void QueueGreeting(const HomeFacts&) {
  if (UninstallRetentionUILogic* retention = Logic()) retention->AddTaskItem();
}

}  // namespace purlwick::features::uninstall_retention
