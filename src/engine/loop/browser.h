// Opens web addresses, and the pages that ship with the game, in the player's browser.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace purlwick {

// Whether this is an http or https address with a host, free of spaces and control characters.
bool IsWebAddress(std::string_view url);

// What the browser is given for `page`: a web address as it is, or a page of the game's content folder, named
// by its path there (`legal/privacy.html`), as the file address of that page. Such a path is relative, of
// letters, digits, `_`, `-` and `.` between its slashes, with no `..`, and names a plain file ending in
// `.html` that lies inside the folder once links are followed. Nothing for anything else.
std::optional<std::string> BrowserAddress(std::string_view page);

// Where the player finds `page` without a browser to hand it to: a web address as it is, a page of the
// content folder (the `content` folder beside the game's `bin`) as the path of its file, with the home folder
// written as `~` (`~/…/content/legal/privacy.html`). Nothing where BrowserAddress answers nothing.
std::optional<std::string> PageLocation(std::string_view page);

// False when no browser took it. Refuses anything that BrowserAddress does not answer, since the desktop
// would as gladly open any file or start a program. No shell is involved. The desktop's opener answers only
// once it has run, so `not_opened` is called later, from the loop, should it end in failure within a few
// seconds (as xdg-open does where no browser is set); an error line says so first.
bool OpenInBrowser(const std::string& url, std::function<void()> not_opened = {});

}  // namespace purlwick
