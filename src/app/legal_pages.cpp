#include "app/legal_pages.h"

#include "app/popups/toast.h"
#include "base/scheduler.h"
#include "engine/loop/browser.h"
#include "engine/storage/application.h"
#include "engine/text/localization.h"
#include "platform/hooks.h"

namespace purlwick {
namespace {

void TellWhere(const std::string& location) {
  ToastUILogic::ShowMsg(Localization::Get("common_page_not_opened", location), false);
}

// The loading page covers the toast, so a word for the links of its consent notice waits for the first
// screen.
Task<> TellWhereOnceLoaded(std::string location) {
  co_await WaitUntil([] { return StartupFlags::Current().IsLoadingClose; });
  TellWhere(location);
}

}  // namespace

void LegalPages::Open(const std::string& page) {
  if (Application::OpenUrl(page)) return;
  // A page that is neither was refused with a warning, and there is nowhere to send the player.
  const std::optional<std::string> location = PageLocation(page);
  if (!location) return;
  if (StartupFlags::Current().IsLoadingClose) {
    TellWhere(*location);
  } else {
    StartRoutine(Owner::Forever(), TellWhereOnceLoaded(*location));
  }
}

}  // namespace purlwick
