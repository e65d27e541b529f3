/*
 * Drives the settings popup in the running game, from a level and from home, and checks its
 * layout, its switches, what follows each of its buttons and where its legal links lead. Play
 * scripts tap and wait as a player would, and the expectations between them read the node tree and
 * the managers directly. The base fixture is inside level 12 before a test begins, while the
 * fixtures that pass false script their own start. The tests in which no browser opens swap PATH,
 * HOME and the URL opener before they tap a link, and scoped guards put the environment back.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "app/flow/main_game_base.h"
#include "base/files.h"
#include "base/guard.h"
#include "drive/screen_query.h"
#include "engine/loop/browser.h"
#include "engine/storage/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/logic_manager.h"
#include "home/popups/feedback_logic.h"
#include "home/popups/feedback_view.h"
#include "home/popups/settings.h"
#include "platform/hooks.h"
#include "player/panel_names.h"
#include "player/user_settings_data_manager.h"
#include "popups_fixture.h"

namespace purlwick {
namespace {

class SettingsTest : public test::PopupsFixture {
 protected:
  // The level is entered in the constructor, so it is playable before a test's body runs. A
  // derived fixture that passes false gets no level and must start the game itself.
  explicit SettingsTest(bool in_level = true) {
    if (!in_level) return;
    Enter(12);
    UntilPlayable();
  }

  // Goes to the logic instead of tapping a button, so that the test picks the source itself. The
  // view is looked up anew at each opening, and callers should not keep it past CloseAndWait.
  SettingsUIView& Open(SettingsPopupSource source) {
    LogicManager::Find<SettingsUILogic>()->OpenUI(source);
    return WaitFor<SettingsUIView>(UIStringConfig::SETTING_UI);
  }
  static Node& Background(const SettingsUIView& view) { return *view.PopupContentRoot()->Find("Content/bg"); }
  static bool Shows(const SettingsUIView& view, std::string_view path) {
    // Qualified because this overload hides the base's Shows, which takes a node. Paths are
    // relative to the popup's background.
    return PopupsFixture::Shows(Background(view).Find(path));
  }
  // Waiting for the popup to go matters in loops: the next pass opens it again and must not find
  // the old one still closing.
  void CloseAndWait() {
    LogicManager::Find<SettingsUILogic>()->CloseUI();
    Play("gone SettingUI");
  }
  // Find also returns hidden nodes, so this text alone does not prove that the toast is on screen.
  // Wait for TOAST/root/Text first.
  static std::string ToastText() {
    return Panel(UIStringConfig::TOAST)->Find("root/Text")->GetComponent<Label>()->Text();
  }
};

TEST_F(SettingsTest, InALevelItOffersQuittingFromWinPageAfterOn) {
  struct Case {
    int win_page_after;
    float height;
    bool quit;
    Vec2 restart;
  };
  // The fixture is in level 12, so the two cases stand on either side of the limit: with 13 the
  // level is below it and there is no quit button, with 12 the level has reached it and there is
  // one. The quit button makes the panel taller and moves restart up.
  for (const Case& c :
       {Case{13, SettingsUIView::GameHeight, false, SettingsUIView::RestartPosition},
        Case{12, SettingsUIView::GameWithQuitHeight, true, SettingsUIView::RestartAboveQuitPosition}}) {
    // Set before the popup opens, since each pass checks the layout of a fresh opening.
    SetConstant("win_page_after", c.win_page_after);
    SettingsUIView& view = Open(SettingsPopupSource::Game);
    EXPECT_EQ(Background(view).Size().y, c.height);
    EXPECT_EQ(Background(view).Size().x, 920);
    EXPECT_TRUE(Shows(view, "GameGroup"));
    EXPECT_FALSE(Shows(view, "HomeGroup"));
    // The space at the end belongs to the node's name, and the path does not match without it.
    EXPECT_EQ(Shows(view, "GameGroup/Button (quit) "), c.quit);
    EXPECT_EQ(Background(view).Find("GameGroup/Button (restart)")->LocalPosition(), c.restart);
    CloseAndWait();
  }
  Play("expect-event dlg_show dlg_name=settings_dlg source=game_scr");
}

class HomeSettingsTest : public SettingsTest {
 protected:
  HomeSettingsTest() : SettingsTest(false) {}
};

TEST_F(HomeSettingsTest, FromHomeItIsShorterAndOffersOnlyFeedback) {
  Play(
      "host {\"notifications\": \"deny\"}\n level 12\n until MainUI/Btn_Setting\n gone LoadingCanvas\n wait "
      "1");
  // Taps the real button rather than calling Open, so that the source checked below is the one
  // home itself passes.
  Play("tap MainUI/Btn_Setting");
  const SettingsUIView& view = WaitFor<SettingsUIView>(UIStringConfig::SETTING_UI);
  EXPECT_EQ(view.Source(), SettingsPopupSource::Home);
  EXPECT_EQ(Background(view).Size().y, SettingsUIView::HomeHeight);
  EXPECT_FALSE(Shows(view, "GameGroup"));
  EXPECT_TRUE(Shows(view, "HomeGroup"));
  Play("expect-event dlg_show dlg_name=settings_dlg source=homepage_scr");
  Play("tap \"HomeGroup/Button (feedback)\"\n gone SettingUI\n until FeedBackUI/InputField");
}

TEST_F(SettingsTest, SwitchesDriveTheAudioAndSurviveARelaunch) {
  Play("tap Btn_Setting\n until SettingUI/musicbtn");
  ASSERT_TRUE(UserSettingsDataManager::Instance().GetMusicState());
  // Kept by reference to read the same node before and after the tap. It belongs to this opening
  // of the popup and is not used after the relaunch.
  const Node& music_off =
      *Background(*Panel<SettingsUIView>(UIStringConfig::SETTING_UI)).Find("musicbtn/Off");
  EXPECT_FALSE(PopupsFixture::Shows(&music_off));

  // Music is tapped once and ends off; sound is tapped twice and ends on again. The pause checked
  // below therefore comes from the music switch alone, and the save must hold false for one and
  // true for the other.
  Play("tap SettingUI/musicbtn\n tap SettingUI/soundbtn\n tap SettingUI/soundbtn");
  EXPECT_TRUE(PopupsFixture::Shows(&music_off));
  EXPECT_TRUE(AudioManager::Instance().IsPause());
  Play("expect-event switch_click switch_name=music\n expect-event switch_click switch_name=sound");
  Play("expect-saved UserSetting m_Music false\n expect-saved UserSetting m_Sound true");

  RelaunchIntoLevel();
  EXPECT_FALSE(UserSettingsDataManager::Instance().GetMusicState());
  // The popup has not been opened since the relaunch, so the pause comes from the saved setting
  // and not from a switch.
  EXPECT_TRUE(AudioManager::Instance().IsPause());
  Play(
      "tap Btn_Setting\n until SettingUI/musicbtn/Off\n tap SettingUI/musicbtn\n gone "
      "SettingUI/musicbtn/Off");
  EXPECT_FALSE(AudioManager::Instance().IsPause());
}

TEST_F(SettingsTest, FollowUpsRunOnlyOnceThePopupHasGone) {
  Play("tap Btn_Setting\n tap \"GameGroup/Button (feedback)\"");
  // Checked right after the tap with no wait between: the feedback page may not open while the
  // settings are still closing.
  EXPECT_FALSE(IsOpen(UIStringConfig::FEEDBACK_UI));
  Play("gone SettingUI\n until FeedBackUI/InputField\n tap BtnClose\n gone FeedBackUI");

  // The back key closes it and nothing follows.
  Play("wait 3\n tap Btn_Setting\n until SettingUI/closebtn\n wait 0.3\n back");
  Play("gone SettingUI\n wait 0.5");
  // The level ran for at least 3 s before the popup opened. A restart would have set the clock
  // back, so this shows that the back key caused none.
  EXPECT_GE(Page().GetCurrentLevelElapsedSeconds(), 3);

  Play("tap Btn_Setting\n tap \"Button (restart)\"");
  // Still the old run, as the restart waits for the popup to go. It also means that the wait for
  // less than 1 s below can be met only by a level that has begun again.
  EXPECT_GE(Page().GetCurrentLevelElapsedSeconds(), 3);
  Play("gone SettingUI\n expect-event btn_click btn_name=level_restart source=game_scr");
  driver.Until("the level again", [] { return Page().GetCurrentLevelElapsedSeconds() < 1; });
}

TEST_F(SettingsTest, QuittingHidesTheBackdropAtOnceAndGoesHomeAfterTheClose) {
  Play("tap Btn_Setting\n tap \"Button (quit) \"");
  // No wait stands between the tap and these two checks: the backdrop is already hidden while the
  // game page still exists, and home comes only after the close.
  EXPECT_FALSE(MainGameBase::Instance().BlackMask()->ActiveSelf());
  EXPECT_TRUE(MvpGamePageController::InstanceOrNull());
  Play("expect-event btn_click btn_name=level_quit source=game_scr\n until MainUI/Btn_Level");
  EXPECT_EQ(MainGameBase::CurrentPlayType(), GamePlayType::MainLine);
  Play("expect-event scr_show scr_name=homepage_scr source=game_scr");
}

// The links open the game's own pages, which ship in the content folder and reach the browser as files.
TEST_F(SettingsTest, LegalLinksOpenTheShippedPagesAndTheVersionShows) {
  Play("tap Btn_Setting\n tap \"Button(privacy)\"\n tap \"Button (term)\"");
  const struct {
    const char *page, *title;
  } pages[] = {{"legal/privacy.html", "<h1>Privacy Policy</h1>"},
               {"legal/terms.html", "<h1>Terms of Service</h1>"}};
  for (const auto& [page, title] : pages) {
    Play(std::string("expect-event openUrl url=") + page);
    const std::optional<std::string> address = BrowserAddress(page);
    // Stops the test here when no address was recorded, since the next lines dereference it.
    ASSERT_TRUE(address) << page;
    ASSERT_TRUE(address->starts_with("file://")) << *address;
    // A page that cannot be read becomes an empty text, so it fails as a missing title.
    EXPECT_THAT(ReadFile(Application::StreamingAssetsPath() / page).value_or(""), testing::HasSubstr(title));
  }
  Play("expect-text SettingUI/Version Ver " + Application::Version());
}

// Sets a variable of the environment until the scope ends.
auto SetEnvironment(const char* name, const std::string& value) {
  // Copied into a string, because the pointer from getenv may no longer hold the old value once
  // setenv has run.
  std::optional<std::string> before;
  if (const char* was = std::getenv(name)) before = was;
  setenv(name, value.c_str(), 1);
  // Keep the returned guard in a named variable, or the old value comes back at once. The name is
  // captured as a bare pointer and must outlive the guard, as a string literal does.
  return Finally([name, before] {
    if (before) {
      setenv(name, before->c_str(), 1);
    } else {
      // A variable that was absent is removed again, since an empty value is not the same as none.
      unsetenv(name);
    }
  });
}

// On a desktop with nothing to start a browser, the toast names the page's file in the player's language, and
// the player can open it by hand. A file in the home folder is written from `~`, as the pages write the data
// folder.
TEST_F(SettingsTest, APageThatNoBrowserOpensIsNamedInAToast) {
  namespace fs = std::filesystem;
  // An empty folder as the whole PATH leaves the opener no program to find.
  const test::TempFolder elsewhere;
  const auto path = SetEnvironment("PATH", elsewhere.Path());
  Application::SetUrlOpener(OpenInBrowser);
  // The notice names the resolved path, so the expected text is built from the canonical folder
  // too.
  const fs::path content = fs::canonical(Application::StreamingAssetsPath());
  const struct {
    const char *button, *page;
    // The home folder decides how the path is written. With the content in /a/content and HOME at
    // /a, the last case expects ~/content/legal/privacy.html; the first two have their home
    // elsewhere and expect the full path.
    fs::path home;
    std::string shown;
  } links[] = {
      {"Button(privacy)", "legal/privacy.html", elsewhere.Path(), (content / "legal/privacy.html").string()},
      {"Button (term)", "legal/terms.html", elsewhere.Path(), (content / "legal/terms.html").string()},
      {"Button(privacy)", "legal/privacy.html", content.parent_path(),
       "~/" + content.filename().string() + "/legal/privacy.html"},
  };
  for (const auto& [button, page, home, shown] : links) {
    // Lives for one pass, so each link starts from the HOME that the test found.
    const auto home_folder = SetEnvironment("HOME", home);
    Play(Format(
        "allow-error No browser could be started\n tap Btn_Setting\n tap \"{0}\"\n until TOAST/root/Text",
        button));
    EXPECT_EQ(ToastText(), "No browser could open the page. It is here:\n" + shown);
    // The notice has to go before the next pass, whose wait for TOAST/root/Text would otherwise be
    // met by the old one.
    Play("tap TOAST/root/Common_Panel_Prompt\n gone TOAST/root/Text 2");
    CloseAndWait();
  }
}

// The notice of where a page lies stays long enough to be noted down, far past a passing message, or until
// the card is tapped; the other page's notice waits for it, and then comes.
TEST_F(SettingsTest, APagesNoticeStaysUntilTappedAndTheNextWaitsItsTurn) {
  const test::TempFolder elsewhere;
  const auto path = SetEnvironment("PATH", elsewhere.Path());
  const auto home = SetEnvironment("HOME", elsewhere.Path());
  Application::SetUrlOpener(OpenInBrowser);
  const std::string content = std::filesystem::canonical(Application::StreamingAssetsPath()).string();
  const std::string where = "No browser could open the page. It is here:\n" + content;
  Play(
      "allow-error No browser could be started\n tap Btn_Setting\n tap \"Button(privacy)\"\n until "
      "TOAST/root/Text");
  // The second link is tapped while the first notice is still up, about 15 s old. It must neither
  // replace that notice nor be lost.
  Play("wait 15\n tap \"Button (term)\"\n wait 1");
  ASSERT_TRUE(FindVisible("TOAST/root/Text")) << "gone before it could be noted down";
  EXPECT_EQ(ToastText(), where + "/legal/privacy.html");
  Play("tap TOAST/root/Common_Panel_Prompt\n wait 1");
  ASSERT_TRUE(FindVisible("TOAST/root/Text"));
  EXPECT_EQ(ToastText(), where + "/legal/terms.html");
  // Not for ever: it goes by itself too, and lets taps through again.
  Play("gone TOAST/root/Text 25\n tap \"Button(privacy)\"\n until TOAST/root/Text");
  EXPECT_EQ(ToastText(), where + "/legal/privacy.html");
}

// A desktop whose opener is there but opens nothing, as xdg-open where no browser is set, says so once it
// has ended, and the notice names the page as when there is no opener at all.
TEST_F(SettingsTest, AnOpenerThatEndsInFailureNamesThePageToo) {
  namespace fs = std::filesystem;
  const test::TempFolder bin;
  // The stream is a temporary, so the script is written out and closed at the end of this
  // statement, before anything tries to run it.
  std::ofstream(bin.Path() / "xdg-open") << "#!/bin/sh\nexit 3\n";
  fs::permissions(bin.Path() / "xdg-open", fs::perms::owner_all);
  // The folder comes first, so its xdg-open is found ahead of one that the system may have.
  const auto path = SetEnvironment("PATH", bin.Path().string() + ":/usr/bin:/bin");
  const auto home = SetEnvironment("HOME", bin.Path());
  Application::SetUrlOpener(OpenInBrowser);
  // The failure is known only once the script has ended, hence the long limit of 120 on the wait.
  Play(
      "allow-error xdg-open ended with status 3\n tap Btn_Setting\n tap \"Button (term)\"\n until "
      "TOAST/root/Text 120");
  EXPECT_EQ(ToastText(), "No browser could open the page. It is here:\n" +
                             fs::canonical(Application::StreamingAssetsPath() / "legal/terms.html").string());
}

// A page that lies deep, under a folder name too long for a line, is named whole, inside its card and at
// the card's own size.
TEST_F(SettingsTest, ALongPathStaysInsideTheNoticesCard) {
  namespace fs = std::filesystem;
  const test::TempFolder elsewhere;
  // A copy, because the path is replaced below and the guard needs the old one to restore it.
  const fs::path shipped = Application::StreamingAssetsPath();
  // The 70 letters have no place to break, which forces the notice to split a name in the middle.
  const fs::path deep = elsewhere.Path() / "games" / std::string(70, 'p') / "purlwick-1.10.0" / "content";
  fs::create_directories(deep / "legal");
  fs::copy_file(shipped / "legal/privacy.html", deep / "legal/privacy.html");
  const auto path = SetEnvironment("PATH", elsewhere.Path());
  const auto home = SetEnvironment("HOME", "/nowhere");
  Application::SetUrlOpener(OpenInBrowser);
  Application::SetStreamingAssetsPath(deep);
  // Declared after the folder and the saved path, so it runs before either is destroyed.
  const Finally restore([&] { Application::SetStreamingAssetsPath(shipped); });
  for (const char* size : {"540 960", "900 700"}) {
    SCOPED_TRACE(size);
    Play(Format(
        "size {0}\n allow-error No browser could be started\n tap Btn_Setting\n tap \"Button(privacy)\"\n "
        "until TOAST/root/Text\n wait 0.5",
        size));
    Node& text = *FindVisible("TOAST/root/Text");
    Label& label = *text.GetComponent<Label>();
    EXPECT_EQ(label.Text(), "No browser could open the page. It is here:\n" +
                                (fs::canonical(deep) / "legal/privacy.html").string());
    const Rect card = FindVisible("TOAST/root/Common_Panel_Prompt")->WorldRect();
    // The layout's bounds are in the label's own space and are brought into the world to be
    // compared with the card.
    const Rect letters = text.LocalToWorld().Bounds(label.Layout().Bounds());
    EXPECT_TRUE(card.Contains(letters.Min()) && card.Contains(letters.Max()))
        << "letters " << letters.x << "," << letters.y << " " << letters.width << "x" << letters.height
        << " card " << card.x << "," << card.y << " " << card.width << "x" << card.height;
    // The text is drawn at the size it was set at, so it fits by taking more lines and not by
    // shrinking.
    EXPECT_FLOAT_EQ(label.Layout().FontSize(), label.fontSize);
    Play("tap TOAST/root/Common_Panel_Prompt\n gone TOAST/root/Text 2");
    CloseAndWait();
  }
}

class ConsentTest : public SettingsTest {
 protected:
  // The consent notice comes up while the game is loading, so no level may be entered first.
  ConsentTest() : SettingsTest(false) {}

  // Taps the label where it shows the link, as a finger would.
  void TapLink(std::string_view name, const std::string& link) {
    const Node& node = *FindVisible(name);
    Label& label = *node.GetComponent<Label>();
    const Rect rect = ScreenRect(node);
    // Tries a point every 4 units across the label and taps the first that lies on the link,
    // wherever the language's line breaks have put it. When none does, the failure is recorded and
    // the test goes on.
    for (float y = rect.y; y < rect.Max().y; y += 4) {
      for (float x = rect.x; x < rect.Max().x; x += 4) {
        if (label.LinkAt({x, y}) == link) return driver.TapAt({x, y});
      }
    }
    ADD_FAILURE() << name << " shows no link " << link;
  }
};

// The loading page covers the toast, so the links of its consent notice that no browser opens are answered
// once the first screen shows, each in its turn.
TEST_F(ConsentTest, APageThatNoBrowserOpensFromTheNoticeIsNamedOnTheFirstScreen) {
  const test::TempFolder elsewhere;
  Play(R"(host {"notifications": "deny"})");
  Play("until PrivaccyPoliy/Bg/Text");
  const auto path = SetEnvironment("PATH", elsewhere.Path());
  const auto home = SetEnvironment("HOME", elsewhere.Path());
  Application::SetUrlOpener(OpenInBrowser);
  Play("allow-error No browser could be started");
  TapLink("PrivaccyPoliy/Bg/Text", "privacy");
  TapLink("PrivaccyPoliy/Bg/Text", "terms");
  // The toast must stay hidden for as long as the loading page is up, even though both links have
  // already failed by then.
  Play("wait 1\n expect-hidden TOAST/root/Text\n tap PrivaccyPoliy/Bg/ButtonBig\n until TOAST/root/Text");
  EXPECT_TRUE(StartupFlags::Current().IsLoadingClose);
  // Both links are answered, one after the other.
  const std::string where = "No browser could open the page. It is here:\n" +
                            std::filesystem::canonical(Application::StreamingAssetsPath()).string();
  EXPECT_EQ(ToastText(), where + "/legal/privacy.html");
  Play("tap TOAST/root/Common_Panel_Prompt\n wait 1");
  EXPECT_EQ(ToastText(), where + "/legal/terms.html");
}

}  // namespace
}  // namespace purlwick
