#include "app/legal_pages.h"

#include "app/popups/toast.h"
#include "base/scheduler.h"
#include "engine/loop/browser.h"
#include "engine/storage/application.h"
#include "engine/text/localization.h"
#include "platform/hooks.h"

namespace purlwick {
namespace {

void ShowWhere(const std::string& location) {
  ToastUILogic::ShowNotice(Localization::Get("common_page_not_opened", location));
}

// The loading page covers the toast, so a word for the links of its consent notice waits for the first
// screen.
Task<> ShowWhereOnceLoaded(std::string location) {
  co_await WaitUntil([] { return StartupFlags::Current().IsLoadingClose; });
  ShowWhere(location);
}

void TellWhere(const std::string& location) {
  if (StartupFlags::Current().IsLoadingClose) {
    ShowWhere(location);
  } else {
    StartRoutine(Owner::Forever(), ShowWhereOnceLoaded(location));
  }
}

}  // namespace

void LegalPages::Open(const std::string& page) {
  // A page that is neither was refused with a warning, and there is nowhere to send the player.
  const std::optional<std::string> location = PageLocation(page);
  const auto tell = [location] {
    if (location) TellWhere(*location);
  };
  if (!Application::OpenUrl(page, tell)) tell();
}

}  // namespace purlwick
