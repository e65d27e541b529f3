#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/file_locks.h"
#include "base/files.h"
#include "base/format.h"
#include "engine/loop/message_box.h"
#include "engine/render/texture.h"
#include "engine/storage/application.h"
#include "engine/storage/device.h"
#include "engine/text/localization.h"
#include "framework/core/hooks.h"
#include "framework/storage/storage_manager.h"
#include "framework/utility/localization_helper.h"
#include "host/data_folder_lock.h"
#include "host/desktop_notifications.h"
#include "host/in_use_message.h"
#include "host/request_log.h"
#include "host/sandbox_store.h"
#include "platform/fixture.h"
#include "platform/sdk/zu_ad.h"
#include "platform/sdk/zu_base.h"
#include "support/console_capture.h"
#include "support/failing_reads.h"
#include "support/full_disk.h"
#include "support/paths.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

using HostTest = PlatformTest;
using testing::HasSubstr;

// Everything in a folder: each path, when it was last written, and what a file holds.
std::string Snapshot(const fs::path& folder) {
  std::string listing;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    listing += entry.path().string() + " " + ToText(entry.last_write_time().time_since_epoch().count());
    if (entry.is_regular_file()) listing += " " + ReadFile(entry.path()).value_or("unreadable");
    listing += "\n";
  }
  return listing;
}

TEST_F(HostTest, AHostFileLiesOverTheShippedOneOrIsLeftOutWhole) {
  const auto open = [&](const char* text) {
    WriteFileAtomically(folder / "mine.json", text);
    host.emplace(HostOptions{.data_folder = folder, .host_file = folder / "mine.json"});
    EXPECT_TRUE(host->Settings().ab.Contains("move_hint_switch"));
    return Device::Facts().system_memory_mb;
  };
  EXPECT_EQ(open(R"({"memoryMb":4499,"ab":{"inter_cd":1}})"), 4499);

  const std::pair<const char*, const char*> malformed[] = {
      {R"({"memoryMb":4499,)", "line 1"},
      {"[]", "expected an object"},
      {R"({"memoryMb":4499,"regoin":"eea"})", "regoin"},
      {R"({"memoryMb":4499,"ads":{"rewarded":"maybe"}})", "ads.rewarded"},
  };
  for (const auto& [text, complaint] : malformed) {
    EXPECT_EQ(open(text), HostSettings().memoryMb) << text;
    EXPECT_THAT(TakeErrors(), testing::AllOf(HasSubstr("mine.json is ignored"), HasSubstr(complaint)));
  }
}

// Runs `work` in a child process that is ended after a few seconds and given little memory beyond what it
// holds, so that a read that waits for good or never ends fails the test rather than holding up the suite.
// Gives what the work gave, or how the child ended.
std::string InAChild(const std::function<std::string()>& work) {
  int out[2];
  if (pipe(out) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    alarm(5);
    const std::string status = ReadFile("/proc/self/status").value_or("");
    const size_t data = status.find("VmData:");
    if (data != std::string::npos) {
      const rlim_t held = std::strtoull(status.c_str() + data + 7, nullptr, 10) << 10;
      const rlimit most{.rlim_cur = held + (rlim_t{256} << 20), .rlim_max = RLIM_INFINITY};
      setrlimit(RLIMIT_DATA, &most);
    }
    const std::string text = work();
    for (size_t done = 0; done < text.size();) {
      const ssize_t count = write(out[1], text.data() + done, text.size() - done);
      if (count <= 0) _exit(2);
      done += static_cast<size_t>(count);
    }
    _exit(0);
  }
  close(out[1]);
  std::string text;
  char block[4096];
  for (ssize_t count; (count = read(out[0], block, sizeof block)) > 0;) text.append(block, size_t(count));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return text + "[ended by " + strsignal(WTERMSIG(status)) + "]";
  return WEXITSTATUS(status) == 0 ? text : text + "[exited with " + std::to_string(WEXITSTATUS(status)) + "]";
}

// A host file is whatever the player names: a pipe that nobody writes, a device that never ends and a file
// of a gigabyte are each passed over at once, with a line that names the file and says why, at a start and
// by a refused second copy, which speaks as the rest of its settings say (its box joins the folder's leading
// slash to the name after it).
TEST_F(HostTest, AHostFileThatIsNoPlainFileOrTooLargeIsPassedOverAtOnce) {
  const fs::path fifo = folder / "host.pipe", huge = folder / "huge.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  WriteFileAtomically(huge, "{}");
  ASSERT_EQ(truncate(huge.c_str(), off_t{1} << 30), 0);
  const DataFolderInUse refusal(folder);
  const std::pair<fs::path, std::string> cases[] = {
      {fifo, "it is no plain file"},
      {"/dev/zero", "it is no plain file"},
      {huge, "it holds more than 8 MiB"},
  };
  for (const auto& [file, reason] : cases) {
    const std::string said = InAChild([&, &file = file] {
      Application::SetStreamingAssetsPath(test::BuildRoot() / "content");
      const Json thai = Json::Parse(R"({"language": "th"})");
      const HostSettings settings = StartingSettings({.host_file = file, .settings = thai});
      const std::string line = TakeErrors();
      return line + "|" + settings.language + "|" +
             InUseMessage({.host_file = file, .settings = thai}, refusal).text;
    });
    // In the box, the folder's leading slash is joined to the name it begins.
    EXPECT_EQ(said, "The host file " + file.string() + " is ignored: " + reason + "\n|th|Purlwick เปิดอยู่แล้ว " +
                        "ข้อมูลของเกมอยู่ที่ /\u2060" + refusal.Folder().string().substr(1));
  }
}

// Without a window the host takes a web address as a phone's browser would, and only while it lives: a game
// that outlives it hears that nothing opened.
TEST_F(HostTest, WebAddressesAreTakenWhileTheHostLives) {
  Launch();
  EXPECT_TRUE(Application::OpenUrl("https://example.org/"));
  EXPECT_EQ(Sent("openUrl"), 1u);
  host.reset();
  EXPECT_FALSE(Application::OpenUrl("https://example.org/"));
}

TEST_F(HostTest, AnAbValueOfTheWrongKindIsReportedAndLeavesTheDefault) {
  Launch(R"({"ab":{"inter_cd":"soon"}})");
  EXPECT_EQ(AbTestManager::Data()->inter_cd, 60);
  EXPECT_THAT(TakeErrors(), HasSubstr("inter_cd"));
}

TEST_F(HostTest, NonsenseGetsAnErrorReply) {
  Launch();
  for (const char* request :
       {"", R"({"method":"Dance"})", R"({"method":"ADClosed"})", R"({"method":"GetIntValue"})"}) {
    const auto reply =
        FromJson<NativeResponse>(Json::Parse(NativeServices::Current().sdk->HandleRequest(request)));
    EXPECT_NE(reply.code, 0) << request;
    EXPECT_TRUE(reply.data.IsNull()) << request;
  }
}

TEST_F(HostTest, MessagesNeverArriveInsideARequest) {
  Launch(R"({"region":"eea"})");
  ZuAd::PresentPrivacyUpdateForm();
  EXPECT_FALSE(ZuAd::IsGameInEeaResultReady());
  Play(0.02);
  EXPECT_TRUE(ZuAd::IsGameInEea());
}

TEST_F(HostTest, WireNamesComeFromTheSettings) {
  Launch(R"({"language":"nl"})");
  std::vector<std::vector<int>> names(static_cast<size_t>(ZuSdkConst::GetLanguage));
  names.push_back({'l' ^ 'k', 'n' ^ 'e', 'g' ^ 'k'});
  host->Change(Json::Object({{"sdk", Json::Object({{"nameKey", "ke"}, {"names", ToJson(names)}})}}));
  EXPECT_EQ(ZuBase::GetLanguage(), "nl");
  EXPECT_EQ(Sent("lng"), 1u);
  EXPECT_EQ(NativeNames::Of(ZuSdkConst::TrackEvent), "");
}

// On the desktop the system's language is the locale's, as a phone's is its setting, unless the host file
// names one; the game then speaks it, or the nearest language it has. Like a phone's SDK, the desktop's
// reports the language without its region, so every Chinese locale reads the one Chinese there is, Hong
// Kong's, while a host file that names a region of Chinese without texts of its own keeps English.
TEST_F(HostTest, TheLanguageIsTheLocalesUnlessTheHostFileNamesOne) {
  struct Case {
    const char *all, *messages, *lang, *host, *system, *spoken;
  };
  const Case cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "{}", "de-DE", "de"},
      {nullptr, "ja_JP.UTF-8", "de_DE.UTF-8", "{}", "ja-JP", "ja"},
      {"pt_BR.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8", "{}", "pt-BR", "pt"},
      {"", "", "fr_FR@euro", "{}", "fr-FR", "fr"},
      {"C.UTF-8", nullptr, "de_DE.UTF-8", "{}", "en-US", "en-US"},
      {nullptr, nullptr, "nl_BE.UTF-8", "{}", "nl-BE", "nl-NL"},
      {nullptr, nullptr, "zh_CN.UTF-8", "{}", "zh-CN", "zh-HK"},
      {nullptr, "zh_TW.UTF-8", "de_DE.UTF-8", "{}", "zh-TW", "zh-HK"},
      {nullptr, nullptr, "zh_HK.UTF-8", "{}", "zh-HK", "zh-HK"},
      {nullptr, nullptr, "sv_SE.UTF-8", "{}", "sv-SE", "en-US"},
      {nullptr, nullptr, nullptr, "{}", "en-US", "en-US"},
      {nullptr, nullptr, "de_DE.UTF-8", R"({"language":"fr"})", "de-DE", "fr"},
      {nullptr, nullptr, "de_DE.UTF-8", R"({"systemLanguage":"es-MX"})", "es-MX", "es"},
      {nullptr, nullptr, "de_DE.UTF-8", R"({"language":"zh-CN"})", "de-DE", "en-US"},
      {nullptr, nullptr, "de_DE.UTF-8", R"({"language":"zh"})", "de-DE", "zh-HK"},
  };
  UseShippedLanguages({"en-US", "de", "es", "fr", "ja", "nl-NL", "pt", "zh-HK"});
  FrameworkHooks::Current().device_language = [] { return ZuBase::GetLanguage().value_or(""); };
  const auto set = [](const char* variable, const char* value) {
    value ? setenv(variable, value, 1) : unsetenv(variable);
  };
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    saved.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
  }
  for (const Case& each : cases) {
    set("LC_ALL", each.all);
    set("LC_MESSAGES", each.messages);
    set("LANG", each.lang);
    host.emplace(HostOptions{.data_folder = folder, .settings = Json::Parse(each.host), .use_desktop = true});
    LocalizationHelper::SetCurrentLanguage();
    EXPECT_EQ(Device::Facts().system_language, each.system) << each.lang << " " << each.host;
    EXPECT_EQ(Localization::CurrentLanguage(), each.spoken) << each.lang << " " << each.host;
  }
  for (const auto& [variable, value] : saved) set(variable, value ? value->c_str() : nullptr);
}

TEST_F(HostTest, TheRequestLogStaysWithinItsLimitAndKeepsTheNewest) {
  for (int run = 0; run < 4; ++run) {
    RequestLog log(folder, 1000);
    for (int i = 0; i < 50; ++i) log.Append("m", Json::Object({{"n", run * 50 + i}}));
  }
  for (const auto& file : std::filesystem::directory_iterator(folder / "Host"))
    EXPECT_LE(file.file_size(), 1000u);
  const auto kept = RequestLog(folder).Read();
  ASSERT_GT(kept.size(), 25u);
  for (size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(kept[i].params["n"].AsInt(), static_cast<int>(200 - kept.size() + i));
}

TEST_F(HostTest, TheNotificationPermissionIsAskedForOnce) {
  Launch();
  EXPECT_EQ(host->Notifications().Permission(), NotificationPermission::NotRequested);
  host->Notifications().RequestPermission();
  EXPECT_TRUE(host->IsCoveringGame());
  EXPECT_EQ(host->Notifications().LastPermissionAnswer(), PermissionAnswer::Pending);
  host->Notifications().Answer(false);

  Launch();
  host->Notifications().RequestPermission();
  EXPECT_FALSE(host->IsCoveringGame());
  EXPECT_EQ(host->Notifications().LastPermissionAnswer(), PermissionAnswer::Denied);
}

// Whether a process of its own could lock the folder now, as another copy of the game would.
bool Free(const fs::path& folder) {
  const std::string lock = (folder / DataFolderLock::kFileName).string();
  return std::system(("flock --nonblock --conflict-exit-code 9 '" + lock + "' true").c_str()) == 0;
}

// A second copy of the game on a folder in use is refused before it reads or writes anything there. The
// system lets go of the folder when the copy that held it ends, a kill included, and the file left behind
// locks nobody out.
TEST_F(HostTest, ASecondCopyOnADataFolderInUseIsRefusedAndTouchesNothing) {
  const fs::path other = folder / "other";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const DataFolderLock lock(other);
    RequestLog(other).Append("m", Json::Object());
    WriteFileAtomically(other / "Host" / "notification_permission", "Allowed");
    static_cast<void>(write(ready[1], "!", 1));
    pause();
    _exit(0);
  }
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  close(ready[0]);
  close(ready[1]);
  const std::string before = Snapshot(other);
  try {
    host.emplace(HostOptions{.data_folder = other});
    ADD_FAILURE() << "a second host started";
  } catch (const DataFolderInUse& error) {
    EXPECT_THAT(error.what(), HasSubstr("already running"));
  }
  EXPECT_EQ(Snapshot(other), before);

  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(fs::is_regular_file(other / DataFolderLock::kFileName));
  host.emplace(HostOptions{.data_folder = other});
  EXPECT_EQ(host->Notifications().Permission(), NotificationPermission::Allowed);
  EXPECT_FALSE(Free(other));
  host.reset();
  EXPECT_TRUE(Free(other));
}

// The refused copy tells the player in the language that the first copy speaks, found as that copy finds it
// (the host file, then the desktop's locale), from the term tables that the build packed; without them it
// keeps to its English line.
TEST_F(HostTest, ARefusedCopySpeaksThePlayersLanguage) {
  const fs::path shipped = Application::StreamingAssetsPath();
  Application::SetStreamingAssetsPath(test::BuildRoot() / "content");
  const DataFolderInUse refusal(folder);
  const std::string where = refusal.Folder().string();
  // In the box, the folder's leading slash is joined to the name it begins.
  const std::string joined = "/\u2060" + where.substr(1);
  const char* locale = std::getenv("LC_ALL");
  const std::optional<std::string> kept = locale ? std::optional<std::string>(locale) : std::nullopt;
  setenv("LC_ALL", "de_AT.UTF-8", 1);
  const struct {
    const char* settings;
    bool use_desktop;
    std::string text;
  } cases[] = {
      {R"({"language": "th"})", true, "Purlwick เปิดอยู่แล้ว ข้อมูลของเกมอยู่ที่ " + joined},
      {R"({"systemLanguage": "pt-BR"})", false, "O Purlwick já está aberto, com os dados em " + joined},
      {"{}", true, "Purlwick läuft bereits, mit seinen Daten in " + joined},
      {"{}", false, "Purlwick is already running, with its data in " + joined},
      {R"({"language": "xx"})", true, "Purlwick is already running, with its data in " + joined},
  };
  for (const auto& [settings, use_desktop, text] : cases) {
    EXPECT_EQ(InUseMessage({.settings = Json::Parse(settings), .use_desktop = use_desktop}, refusal).text,
              text)
        << settings;
  }
  EXPECT_EQ(refusal.what(), "Purlwick is already running, with its data in " + where);

  // What does not read is passed over without a word, the refusal's one line being all that the copy prints.
  const test::ConsoleCapture console;
  const Json thai = Json::Parse(R"({"language": "th"})");
  WriteFileAtomically(folder / "broken.json", "{");
  const InUseWords in_thai = InUseMessage({.host_file = folder / "broken.json", .settings = thai}, refusal);
  EXPECT_EQ(in_thai.text, cases[0].text);
  EXPECT_EQ(in_thai.language, "th");
  EXPECT_EQ(in_thai.ok, "ตกลง");
  const fs::path damaged = folder / "damaged content" / "Packages" / "AppPackage";
  fs::create_directories(damaged);
  for (const fs::directory_entry& file :
       fs::directory_iterator(test::BuildRoot() / "content" / "Packages" / "AppPackage")) {
    if (file.path().extension() == ".manifest") WriteFileAtomically(damaged / file.path().filename(), "{}");
    if (file.path().extension() == ".version" || file.path().extension() == ".hash")
      fs::copy_file(file.path(), damaged / file.path().filename());
  }
  for (const char* content : {"damaged content", "no content"}) {
    Application::SetStreamingAssetsPath(folder / content);
    const InUseWords english = InUseMessage({.settings = thai}, refusal);
    EXPECT_EQ(english.text, refusal.what()) << content;
    EXPECT_EQ(english.language, "en-US") << content;
    EXPECT_EQ(english.ok, "OK") << content;
  }
  EXPECT_EQ(console.lines.size(), 0u) << console.lines.front().text;
  Application::SetStreamingAssetsPath(shipped);
  kept ? setenv("LC_ALL", kept->c_str(), 1) : unsetenv("LC_ALL");
}

// The refused copy's box is set as the game sets its own text, whatever fonts the window system has and
// whatever locale the C library was given (here one that no system generates): in the scripts beyond Latin,
// right to left in Arabic, every glyph is one that a font has, the words are wrapped to the card and ink
// is drawn where they stand.
TEST_F(HostTest, TheRefusedCopysBoxDrawsThePlayersLanguageInTheGamesOwnType) {
  const fs::path shipped = Application::StreamingAssetsPath();
  Application::SetStreamingAssetsPath(test::BuildRoot() / "content");
  const char* locale = std::getenv("LC_ALL");
  const std::optional<std::string> kept = locale ? std::optional<std::string>(locale) : std::nullopt;
  setenv("LC_ALL", "tlh_AQ.UTF-8", 1);
  const DataFolderInUse refusal(folder / "a folder with a rather long name" / "its data");
  for (const char* language : {"ja", "ar", "th", "ru", "ko", "zh-HK", "de"}) {
    const Json settings = Json::Parse(std::string(R"({"language": ")") + language + R"("})");
    const std::unique_ptr<MessageBox> box = MakeInUseBox({.settings = settings}, refusal, true);
    EXPECT_EQ(Localization::CurrentLanguage(), language);
    EXPECT_EQ(box->MissingGlyphs(), 0) << language;
    EXPECT_GT(box->TextLines(), 1) << language;

    const Bitmap shot = box->Capture();
    const Rect text = box->TextRect();
    EXPECT_GE(text.x, 0) << language;
    EXPECT_LE(text.x + text.width, static_cast<float>(shot.width)) << language;
    // The brown of the words on the cream of the card.
    int ink = 0, area = 0;
    for (int y = static_cast<int>(text.y); y < static_cast<int>(text.y + text.height); ++y) {
      for (int x = static_cast<int>(text.x); x < static_cast<int>(text.x + text.width); ++x) {
        const Rgba8 pixel = shot.At(x, shot.height - 1 - y);
        ++area;
        ink += pixel.r < 200 && pixel.b < 150;
      }
    }
    EXPECT_GT(ink, area / 20) << language;
    EXPECT_LT(ink, area / 2) << language;
    // The button is the kit's, read from the built-in content, not a plain shape: its top has the gloss.
    const Rect button = box->ButtonRect();
    const auto at = [&](float up) {
      return shot.At(static_cast<int>(button.x + button.width * 0.25f),
                     shot.height - 1 - static_cast<int>(button.y + button.height * up));
    };
    EXPECT_GT(at(0.8f).r, at(0.4f).r + 40) << language;
    EXPECT_GT(at(0.4f).g, at(0.4f).r) << language;
  }
  Localization::SetLanguage(Localization::kDefaultLanguage);
  Application::SetStreamingAssetsPath(shipped);
  kept ? setenv("LC_ALL", kept->c_str(), 1) : unsetenv("LC_ALL");
}

// Holds within one process share the lock, which lasts until the last of them is gone: the program keeps the
// folder across the starts that the game asks for again.
TEST_F(HostTest, TheFolderStaysHeldAcrossTheStartsOfOneProcess) {
  std::optional<DataFolderLock> program(folder / "data");
  host.emplace(HostOptions{.data_folder = folder / "data"});
  host.reset();
  EXPECT_FALSE(Free(folder / "data"));
  host.emplace(HostOptions{.data_folder = folder / "data"});
  program.reset();
  EXPECT_FALSE(Free(folder / "data"));
  host.reset();
  EXPECT_TRUE(Free(folder / "data"));
}

// The player, where the test runs as root: a user with no rights to what root leaves in the player's folder.
constexpr uid_t kPlayer = 65534;

// Where a copy runs, and so what the system's lock table shows it.
enum class Sight {
  // Every lock.
  Whole,
  // A PID namespace of its own, with its own /proc, as sandboxed apps run: no lock held outside it.
  OwnNamespace,
  // An empty /proc: no lock table at all.
  NoLockTable,
};

// Sets the process up to see as `sight` says; false where it cannot (only root may make namespaces here).
// For OwnNamespace this process waits in place of a child of its own, which is the namespace's first
// process and goes on from here.
bool See(Sight sight) {
  if (sight == Sight::Whole) return true;
  const int kinds = CLONE_NEWNS | (sight == Sight::OwnNamespace ? CLONE_NEWPID : 0);
  if (unshare(kinds) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (sight == Sight::NoLockTable) return mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
  const pid_t first = fork();
  if (first > 0) {
    int status = 0;
    waitpid(first, &status, 0);
    _exit(0);
  }
  return first == 0 && mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
}

// A copy of the game's hold on `data`, in a process of its own and with the player's rights. Once `go` is
// closed it takes the hold, says on `answer` whether it holds the folder ('H') or was refused ('R'), and
// keeps the hold until it is killed. Where it cannot see as `sight` says it answers 'U', and where the lock
// table shows it the lock at `shown`, 'S'.
pid_t StartCopy(const fs::path& data, const int (&go)[2], const int (&answer)[2], Sight sight = Sight::Whole,
                const fs::path& shown = {}) {
  const pid_t copy = fork();
  if (copy != 0) return copy;
  close(go[1]);
  close(answer[0]);
  char said = 'E';
  if (!See(sight)) said = 'U';
  if (said != 'U' && sight != Sight::Whole && IsLocked(shown)) said = 'S';
  // Within the folder, whose parents the player may not search.
  const bool player = said == 'E' && chdir(data.c_str()) == 0 &&
                      (geteuid() != 0 || (setgid(kPlayer) == 0 && setuid(kPlayer) == 0));
  // Set after the rights change, which clears it, and before the answer, after which the copy is killed.
  if (sight == Sight::OwnNamespace) prctl(PR_SET_PDEATHSIG, SIGKILL);
  static_cast<void>(read(go[0], &said, 1));
  try {
    if (player) {
      const DataFolderLock lock(".");
      said = 'H';
      static_cast<void>(write(answer[1], &said, 1));
      pause();
    }
  } catch (const DataFolderInUse&) {
    said = 'R';
  }
  static_cast<void>(write(answer[1], &said, 1));
  pause();
  _exit(0);
}

// Two copies started at once on a folder where what stands at the lock's name cannot be held: each finds it
// so, and only one of them may move it aside and hold the folder. The other, whether it finds it gone or
// comes to a new lock, is refused. A file that the player may not open, such as one that a run with root's
// rights left, is moved aside as a link is: a folder where the player may write can always be held.
TEST_F(HostTest, TwoCopiesThatFindTheLockUnusableAtOnceHoldTheFolderOneAtATime) {
  WriteFileAtomically(folder / "outside.txt", "not the game's");
  const std::pair<const char*, std::function<void(const fs::path&)>> kinds[] = {
      {"a dangling link", [](const fs::path& path) { fs::create_symlink("nowhere", path); }},
      {"a link to a file outside",
       [&](const fs::path& path) { fs::create_symlink(folder / "outside.txt", path); }},
      {"a file the player may not open",
       [](const fs::path& path) {
         WriteFileAtomically(path, "");
         fs::permissions(path, fs::perms::none);
       }},
  };
  constexpr int kRuns = 20;
  for (const auto& [kind, make] : kinds) {
    SCOPED_TRACE(kind);
    for (int run = 0; run < kRuns; ++run) {
      const fs::path data = folder / (std::string(kind) + ToText(run));
      fs::create_directories(data);
      make(data / DataFolderLock::kFileName);
      if (geteuid() == 0) ASSERT_EQ(chown(data.c_str(), kPlayer, kPlayer), 0);
      int go[2];
      int answer[2];
      ASSERT_EQ(pipe(go), 0);
      ASSERT_EQ(pipe(answer), 0);
      const pid_t copies[] = {StartCopy(data, go, answer), StartCopy(data, go, answer)};
      close(go[0]);
      close(go[1]);
      std::string said(2, ' ');
      ASSERT_EQ(read(answer[0], said.data(), 1), 1);
      ASSERT_EQ(read(answer[0], said.data() + 1, 1), 1);
      close(answer[0]);
      close(answer[1]);
      std::ranges::sort(said);
      EXPECT_EQ(said, "HR") << "run " << run;
      EXPECT_FALSE(Free(data));
      for (const pid_t copy : copies) {
        kill(copy, SIGKILL);
        waitpid(copy, nullptr, 0);
      }
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / DataFolderLock::kFileName)));
      EXPECT_TRUE(fs::exists(fs::symlink_status(data / "running.lock.damaged")));
      EXPECT_FALSE(fs::exists(fs::symlink_status(data / "running.lock.damaged2")));
    }
  }
  EXPECT_EQ(ReadFile(folder / "outside.txt"), "not the game's");
}

// A copy with other rights (one run as root) that holds the folder through a lock the player may not open is
// a copy at work, not something left in the way: the player's copy is refused and leaves its lock in place.
TEST_F(HostTest, ACopyOfAnotherUserThatHoldsTheFolderRefusesThePlayersCopy) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can leave the player a lock they may not open";
  const fs::path data = folder / "data";
  const fs::path lock = data / DataFolderLock::kFileName;
  fs::create_directories(data);
  WriteFileAtomically(lock, "");
  fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(chown(data.c_str(), kPlayer, kPlayer), 0);
  const int held = open(lock.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  int go[2];
  int answer[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(answer), 0);
  const pid_t copy = StartCopy(data, go, answer);
  close(go[0]);
  close(go[1]);
  char said = ' ';
  ASSERT_EQ(read(answer[0], &said, 1), 1);
  close(answer[0]);
  close(answer[1]);
  kill(copy, SIGKILL);
  waitpid(copy, nullptr, 0);
  EXPECT_EQ(said, 'R');
  EXPECT_FALSE(fs::exists(fs::symlink_status(data / "running.lock.damaged")));
  // Once that copy has ended, the lock it left is in the way and is replaced.
  close(held);
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(answer), 0);
  const pid_t next = StartCopy(data, go, answer);
  close(go[0]);
  close(go[1]);
  ASSERT_EQ(read(answer[0], &said, 1), 1);
  close(answer[0]);
  close(answer[1]);
  kill(next, SIGKILL);
  waitpid(next, nullptr, 0);
  EXPECT_EQ(said, 'H');
  EXPECT_TRUE(fs::exists(fs::symlink_status(data / "running.lock.damaged")));
}

// Where the system's lock table does not show root's lock to the player's copy (a copy in a PID namespace of
// its own, as sandboxed apps run, or no lock table at all), root's copy at work refuses it all the same, and
// once root's copy has ended, the lock it left is in the way and is replaced.
TEST_F(HostTest, ACopyOfAnotherUserRefusesThePlayersCopyWhereTheLockTableDoesNotShowIt) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can leave the player a lock they may not open";
  for (const Sight sight : {Sight::OwnNamespace, Sight::NoLockTable}) {
    SCOPED_TRACE(sight == Sight::OwnNamespace ? "a PID namespace of its own" : "no lock table");
    const fs::path data = folder / (sight == Sight::OwnNamespace ? "namespace" : "no table");
    const fs::path lock = data / DataFolderLock::kFileName;
    fs::create_directories(data);
    // What root's copy makes under umask 077.
    WriteFileAtomically(lock, "");
    fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(chown(data.c_str(), kPlayer, kPlayer), 0);
    // Root's copy, a process of its own.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t root = fork();
    if (root == 0) {
      const DataFolderLock lock(data);
      static_cast<void>(write(ready[1], "!", 1));
      pause();
      _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    close(ready[1]);
    const auto start = [&] {
      int go[2];
      int answer[2];
      EXPECT_EQ(pipe(go), 0);
      EXPECT_EQ(pipe(answer), 0);
      const pid_t copy = StartCopy(data, go, answer, sight, lock);
      close(go[0]);
      close(go[1]);
      char said = ' ';
      EXPECT_EQ(read(answer[0], &said, 1), 1);
      close(answer[0]);
      close(answer[1]);
      kill(copy, SIGKILL);
      waitpid(copy, nullptr, 0);
      return said;
    };
    const char first = start();
    if (first == 'U') GTEST_SKIP() << "this system makes no namespaces for the test";
    ASSERT_NE(first, 'S') << "the lock table shows the player's copy root's lock";
    EXPECT_EQ(first, 'R');
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / "running.lock.damaged")));
    kill(root, SIGKILL);
    waitpid(root, nullptr, 0);
    EXPECT_EQ(start(), 'H');
    EXPECT_TRUE(fs::exists(fs::symlink_status(data / "running.lock.damaged")));
  }
}

// The store's file that a run with root's rights left under umask 077, naming a purchase paid for and not yet
// delivered: it is out of the player's reach, not damaged. It is neither set aside nor written over, so no
// payment is taken meanwhile, and once it is given back the purchase is offered to the game.
TEST_F(HostTest, AStoreFileThePlayerMayNotReadIsLeftAsItIsAndTakesNoPayment) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can leave the player a file they may not open";
  const test::TempFolder data;
  const fs::path file = data.Path() / "Host" / "store.json";
  const std::string text = R"({"nextId":8,"unfinished":[{"transactionId":"sandbox-7","productKey":106}]})";
  fs::create_directories(file.parent_path());
  WriteFileAtomically(file, text);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(std::system(("chown -R " + ToText(kPlayer) + " '" + data.Path().string() + "'").c_str()), 0);
  ASSERT_EQ(chown(file.c_str(), 0, 0), 0);
  HostSettings settings;
  settings.store.purchase = StoreAnswer::paid;
  {
    ASSERT_EQ(seteuid(kPlayer), 0);
    RequestLog requests(data.Path());
    SandboxStore store(settings, requests, data.Path());
    std::vector<PurchaseAnswer> answers;
    store.SetListener([&](const PurchaseAnswer& answer) { answers.push_back(answer); });
    EXPECT_FALSE(store.PriceText(106).empty());
    store.RequestPurchase(106);
    store.Deliver();
    EXPECT_EQ(seteuid(0), 0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].outcome, PurchaseOutcome::Failed);
    EXPECT_TRUE(store.UnfinishedPurchases().empty());
  }
  EXPECT_EQ(ReadFile(file), text);
  EXPECT_FALSE(fs::exists(file.string() + ".damaged"));

  ASSERT_EQ(chown(file.c_str(), kPlayer, kPlayer), 0);
  ASSERT_EQ(seteuid(kPlayer), 0);
  RequestLog requests(data.Path());
  const SandboxStore store(settings, requests, data.Path());
  EXPECT_EQ(seteuid(0), 0);
  ASSERT_EQ(store.UnfinishedPurchases().size(), 1u);
  EXPECT_EQ(store.UnfinishedPurchases()[0].transactionId, "sandbox-7");
}

// The player's rights while it lives, where the test runs as root.
struct AsPlayer {
  AsPlayer() { EXPECT_EQ(seteuid(kPlayer), 0); }
  ~AsPlayer() { EXPECT_EQ(seteuid(0), 0); }
  AsPlayer(const AsPlayer&) = delete;
  AsPlayer& operator=(const AsPlayer&) = delete;
};

std::vector<std::string> UnfinishedIds(const SandboxStore& store) {
  std::vector<std::string> ids;
  for (const StorePurchase& purchase : store.UnfinishedPurchases()) ids.push_back(purchase.transactionId);
  return ids;
}

// The host's files that a failing disk or a busy system does not let be read at a start are out of reach, not
// damaged: the store's, naming a purchase paid for and not yet delivered, offers nothing and is written over
// by nothing until it reads, and the permission's answer is not replaced. The next start finds both as they
// were.
TEST_F(HostTest, HostFilesThatCannotBeReadForNowAreLeftAsTheyAre) {
  for (const char* error : {"EIO", "EMFILE", "ENFILE", "ENOMEM"}) {
    SCOPED_TRACE(error);
    const test::TempFolder data;
    const fs::path store_file = data.Path() / "Host" / "store.json";
    const fs::path answer_file = data.Path() / "Host" / "notification_permission";
    const std::string text = R"({"nextId":8,"unfinished":[{"transactionId":"sandbox-7","productKey":106}]})";
    WriteFileAtomically(store_file, text);
    WriteFileAtomically(answer_file, "Denied");
    HostSettings settings;
    settings.store.purchase = StoreAnswer::paid;
    settings.notifications = PermissionPolicy::allow;
    RequestLog requests(data.Path());
    {
      const test::FailingReads failing(Format("store.json:{0},notification_permission:{0}", error));
      const SandboxStore store(settings, requests, data.Path());
      EXPECT_TRUE(store.UnfinishedPurchases().empty());
      DesktopNotifications notifications(settings, requests, data.Path());
      notifications.RequestPermission();
    }
    EXPECT_EQ(ReadFile(store_file), text);
    EXPECT_EQ(ReadFile(answer_file), "Denied");
    EXPECT_FALSE(fs::exists(store_file.string() + ".damaged"));
    EXPECT_FALSE(fs::exists(answer_file.string() + ".damaged"));

    SandboxStore store(settings, requests, data.Path());
    EXPECT_EQ(UnfinishedIds(store), std::vector<std::string>{"sandbox-7"});
    EXPECT_EQ(DesktopNotifications(settings, requests, data.Path()).LastPermissionAnswer(),
              PermissionAnswer::Denied);
  }
}

// A store file that the player may read and not replace (root's `Host/`, 755, and file, 644, as a first run
// with sudo under umask 022 leaves them): what the store offers stays what the file says, whatever the game
// finishes or pays meanwhile, so the game never takes a purchase that the next start offers again for one
// the store has forgotten. Once the folder is given back, the same finish reaches the file.
TEST_F(HostTest, AStoreThatCannotWriteItsFileOffersWhatTheFileSays) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can leave the player a folder they may not write";
  const test::TempFolder data;
  const fs::path file = data.Path() / "Host" / "store.json";
  const std::string text =
      R"({"nextId":4,"unfinished":[{"transactionId":"sandbox-1","productKey":102},)"
      R"({"transactionId":"sandbox-2","productKey":102},{"transactionId":"sandbox-3","productKey":104}]})";
  fs::create_directories(file.parent_path());
  WriteFileAtomically(file, text);
  fs::permissions(file.parent_path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(
      file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  ASSERT_EQ(chown(data.Path().c_str(), kPlayer, kPlayer), 0);
  HostSettings settings;
  settings.store.purchase = StoreAnswer::paid;
  const std::vector<std::string> all = {"sandbox-1", "sandbox-2", "sandbox-3"};
  const std::string finished[] = {"sandbox-1", "sandbox-3"};
  std::optional<AsPlayer> player(std::in_place);
  RequestLog requests(data.Path());
  SandboxStore store(settings, requests, data.Path());
  std::vector<PurchaseAnswer> answers;
  store.SetListener([&](const PurchaseAnswer& answer) { answers.push_back(answer); });
  store.FinishPurchases(finished);
  EXPECT_EQ(UnfinishedIds(store), all);
  store.RequestPurchase(106);
  store.Deliver();
  EXPECT_EQ(UnfinishedIds(store), all);
  player.reset();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].outcome, PurchaseOutcome::Failed);
  EXPECT_EQ(ReadFile(file), text);

  ASSERT_EQ(std::system(("chown -R " + ToText(kPlayer) + " '" + data.Path().string() + "'").c_str()), 0);
  player.emplace();
  store.FinishPurchases(finished);
  store.RequestPurchase(106);
  store.Deliver();
  const SandboxStore next(settings, requests, data.Path());
  player.reset();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_THAT(answers[1].transactionId, testing::StartsWith("sandbox-4-"));
  const std::vector<std::string> left = {"sandbox-2", answers[1].transactionId};
  EXPECT_EQ(UnfinishedIds(store), left);
  EXPECT_EQ(UnfinishedIds(next), left);
}

// A store file out of the player's reach at the start and given back while the game runs: the next payment
// asked for is taken, numbered after the file's, and the purchase that the file names stays unfinished.
TEST_F(HostTest, AStoreFileGivenBackWhileTheGameRunsTakesTheNextPayment) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can leave the player a file they may not open";
  const test::TempFolder data;
  const fs::path file = data.Path() / "Host" / "store.json";
  fs::create_directories(file.parent_path());
  WriteFileAtomically(file, R"({"nextId":8,"unfinished":[{"transactionId":"sandbox-7","productKey":106}]})");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(std::system(("chown -R " + ToText(kPlayer) + " '" + data.Path().string() + "'").c_str()), 0);
  ASSERT_EQ(chown(file.c_str(), 0, 0), 0);
  HostSettings settings;
  settings.store.purchase = StoreAnswer::paid;
  std::optional<AsPlayer> player(std::in_place);
  RequestLog requests(data.Path());
  SandboxStore store(settings, requests, data.Path());
  std::vector<PurchaseAnswer> answers;
  store.SetListener([&](const PurchaseAnswer& answer) { answers.push_back(answer); });
  store.RequestPurchase(106);
  player.reset();
  ASSERT_EQ(chown(file.c_str(), kPlayer, kPlayer), 0);
  player.emplace();
  store.RequestPurchase(106);
  store.Deliver();
  const SandboxStore next(settings, requests, data.Path());
  player.reset();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].outcome, PurchaseOutcome::Failed);
  EXPECT_EQ(answers[1].outcome, PurchaseOutcome::Paid);
  EXPECT_THAT(answers[1].transactionId, testing::StartsWith("sandbox-8-"));
  const std::vector<std::string> unfinished = {"sandbox-7", answers[1].transactionId};
  EXPECT_EQ(UnfinishedIds(store), unfinished);
  EXPECT_EQ(UnfinishedIds(next), unfinished);
}

// The starts of a sandbox store on one data folder, each buying coin packs and finishing them as the game
// does once they are delivered, and every transaction id they gave.
struct StoreStarts {
  const fs::path data;
  HostSettings settings;
  std::vector<std::string> ids;

  explicit StoreStarts(fs::path folder) : data(std::move(folder)) {
    settings.store.purchase = StoreAnswer::paid;
  }
  fs::path File() const { return data / "Host" / "store.json"; }
  // A start that asks for `count` coin packs: how many were paid.
  int Buy(int count) {
    RequestLog requests(data);
    SandboxStore store(settings, requests, data);
    std::vector<std::string> paid;
    store.SetListener([&](const PurchaseAnswer& answer) {
      if (answer.outcome == PurchaseOutcome::Paid) paid.push_back(answer.transactionId);
    });
    for (int i = 0; i < count; ++i) store.RequestPurchase(104);
    store.Deliver();
    store.FinishPurchases(paid);
    ids.insert(ids.end(), paid.begin(), paid.end());
    return static_cast<int>(paid.size());
  }
  // A start killed where the stop point is: false when it never got there.
  bool KilledAt(const char* stop) const {
    const pid_t start = fork();
    if (start == 0) {
      setenv("PURLWICK_STOP_AT", stop, 1);
      RequestLog requests(data);
      const SandboxStore store(settings, requests, data);
      _exit(0);
    }
    int status = 0;
    waitpid(start, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
  // Something stands where the store's file goes, and the damaged file's text is kept, there or aside.
  void ExpectKept(const std::string& damaged) const {
    EXPECT_TRUE(fs::exists(fs::symlink_status(File())));
    bool kept = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(File().parent_path()))
      kept = kept || ReadFile(entry.path()) == damaged;
    EXPECT_TRUE(kept) << "the damaged file is lost";
  }
};

// No id that a store gave on a data folder comes back, whatever became of its file and whatever the clock
// did: the game takes an id it has delivered for delivered already, and would grant nothing for it.
TEST_F(HostTest, AStoreNeverGivesAnIdItGaveBeforeWhateverBecameOfItsFile) {
  const std::string damaged = R"({"nextId": 4, "unfinished": [{"transactionId": "sandbox-3", "produ)";
  const auto damage = [&](StoreStarts& starts) { WriteFileAtomically(starts.File(), damaged); };
  const std::pair<const char*, std::function<void(StoreStarts&)>> triggers[] = {
      {"deleted after 3",
       [](StoreStarts& starts) {
         EXPECT_EQ(starts.Buy(3), 3);
         fs::remove(starts.File());
       }},
      {"deleted after 10",
       [](StoreStarts& starts) {
         EXPECT_EQ(starts.Buy(10), 10);
         fs::remove(starts.File());
       }},
      {"an older copy put back",
       [&](StoreStarts& starts) {
         EXPECT_EQ(starts.Buy(3), 3);
         const std::string older = ReadFile(starts.File()).value();
         EXPECT_EQ(starts.Buy(3), 3);
         WriteFileAtomically(starts.File(), older);
       }},
      {"damaged, and a start killed before its successor is swapped in",
       [&](StoreStarts& starts) {
         EXPECT_EQ(starts.Buy(3), 3);
         damage(starts);
         EXPECT_TRUE(starts.KilledAt("keep-aside.written"));
         EXPECT_EQ(ReadFile(starts.File()), damaged);
         starts.ExpectKept(damaged);
       }},
      {"damaged, and a start killed once its successor is swapped in",
       [&](StoreStarts& starts) {
         EXPECT_EQ(starts.Buy(3), 3);
         damage(starts);
         EXPECT_TRUE(starts.KilledAt("keep-aside.swapped"));
         EXPECT_EQ(ReadFile(starts.File().string() + ".damaged"), damaged);
         starts.ExpectKept(damaged);
       }},
      {"damaged on a full disk, a purchase refused, a kill",
       [&](StoreStarts& starts) {
         EXPECT_EQ(starts.Buy(3), 3);
         damage(starts);
         const test::FullDisk full(1);
         EXPECT_EQ(starts.Buy(1), 0);
         starts.ExpectKept(damaged);
       }},
      {"damaged twice, the clock set back between",
       [&](StoreStarts& starts) {
         EXPECT_EQ(starts.Buy(3), 3);
         damage(starts);
         EXPECT_EQ(starts.Buy(2), 2);
         SetClock(WallClock::Now().AddHours(1));
         EXPECT_EQ(starts.Buy(1), 1);
         SetClock(WallClock::Now().AddHours(-1));
         damage(starts);
       }},
  };
  for (const auto& [trigger, happen] : triggers) {
    SCOPED_TRACE(trigger);
    StoreStarts starts(folder / trigger);
    happen(starts);
    EXPECT_EQ(starts.Buy(4), 4);
    EXPECT_EQ(starts.Buy(2), 2);
    std::vector<std::string> ids = starts.ids;
    std::ranges::sort(ids);
    std::vector<std::string> twice;
    for (auto same = ids.begin(); (same = std::ranges::adjacent_find(same, ids.end())) != ids.end(); ++same)
      twice.push_back(*same);
    EXPECT_THAT(twice, testing::IsEmpty()) << "given twice";
    EXPECT_THAT(starts.ids, testing::Each(testing::MatchesRegex("sandbox-[0-9]+-[0-9a-f]{16}")));
  }
}

// A damaged store file that the disk gives no room to replace stays where it is, found damaged again by the
// next start, which keeps it aside once; one that has gone meanwhile is simply replaced by the next write.
TEST_F(HostTest, ADamagedStoreFileStaysUntilItsSuccessorIsWritten) {
  const std::string cut = R"({"nextId": 3, "unfinished": [{"transactionId": "sandbox-2", "produ)";
  enum class Then { NextStart, SameRun, Gone };
  for (const auto& [then, name] : {std::pair{Then::NextStart, "there at the next start"},
                                   std::pair{Then::SameRun, "there while the run goes on"},
                                   std::pair{Then::Gone, "gone before the next write"}}) {
    SCOPED_TRACE(name);
    StoreStarts starts(folder / std::to_string(static_cast<int>(then)));
    fs::create_directories(starts.File().parent_path());
    WriteFileAtomically(starts.File(), cut);
    {
      std::optional<test::FullDisk> full(std::in_place, 1);
      RequestLog requests(starts.data);
      SandboxStore store(starts.settings, requests, starts.data);
      EXPECT_EQ(ReadFile(starts.File()), cut);
      if (then != Then::NextStart) {
        if (then == Then::Gone) fs::remove(starts.File());
        full.reset();
        std::vector<PurchaseAnswer> answers;
        store.SetListener([&](const PurchaseAnswer& answer) { answers.push_back(answer); });
        store.RequestPurchase(104);
        store.Deliver();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].outcome, PurchaseOutcome::Paid);
        EXPECT_EQ(UnfinishedIds(store), std::vector{answers[0].transactionId});
      }
    }
    EXPECT_EQ(starts.Buy(1), 1);
    EXPECT_EQ(ReadFile(starts.File().string() + ".damaged"),
              then == Then::Gone ? std::nullopt : std::optional(cut));
    EXPECT_FALSE(fs::exists(starts.File().string() + ".damaged2"));
    EXPECT_EQ(Logged("store.json.damaged"), then == Then::Gone ? 0 : 1);
    log.clear();
  }
}

// What stands where the host keeps its files is never read whole, waited on or written through: the host
// starts past it, keeps it aside, and asks for the permission again.
TEST_F(HostTest, OddThingsInThePlaceOfTheHostsFilesAreStartedPast) {
  const std::pair<const char*, std::function<void(const fs::path&)>> kinds[] = {
      {"a link to /dev/zero", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
      {"a pipe", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
      {"a 2 GB sparse file",
       [](const fs::path& path) {
         WriteFileAtomically(path, "{");
         fs::resize_file(path, std::uintmax_t{2} << 30);
       }},
      {"a folder", [](const fs::path& path) { fs::create_directories(path / "inside"); }},
  };
  for (const auto& [kind, make] : kinds) {
    SCOPED_TRACE(kind);
    const fs::path data = folder / kind;
    fs::create_directories(data / "Host");
    for (const char* name :
         {"running.lock", "Host/store.json", "Host/notification_permission", "Host/requests.jsonl"})
      make(data / name);
    const auto kept = [&](const char* name) { return fs::exists(fs::symlink_status(data / name)); };
    log.clear();

    host.emplace(HostOptions{.data_folder = data});
    EXPECT_FALSE(Free(data));
    EXPECT_EQ(Logged("store.json.damaged"), 1);
    EXPECT_TRUE(kept("Host/store.json.damaged"));
    EXPECT_EQ(Logged("notification_permission.damaged"), 1);
    EXPECT_EQ(host->Notifications().Permission(), NotificationPermission::NotRequested);
    host->Notifications().RequestPermission();
    host->Notifications().Answer(true);
    EXPECT_EQ(Sent("requestNotificationPermission"), 1u);
    EXPECT_EQ(ReadFile(data / "Host" / "notification_permission"), "Allowed");
    // A plain file stays where it is, however large.
    const bool plain = std::string_view(kind).ends_with("file");
    EXPECT_EQ(kept("running.lock.damaged"), !plain);
    EXPECT_EQ(kept("Host/requests.jsonl.damaged"), !plain);
    host.reset();
  }
}

// Nor is the request log written through a link to a file outside the folder.
TEST_F(HostTest, TheRequestLogWritesThroughNoLink) {
  WriteFileAtomically(folder / "outside.txt", "mine\n");
  fs::create_directories(folder / "data" / "Host");
  fs::create_symlink(folder / "outside.txt", folder / "data" / "Host" / "requests.jsonl");
  RequestLog(folder / "data").Append("m", Json::Object());
  EXPECT_EQ(ReadFile(folder / "outside.txt"), "mine\n");
  EXPECT_EQ(RequestLog(folder / "data").Find("m").size(), 1u);
}

TEST_F(HostTest, NotificationsFallDueOnceOrRepeatedly) {
  Launch();
  DesktopNotifications& service = host->Notifications();
  service.SetReceivedHandler(
      [&](const Notification& notification) { calls.push_back(notification.payload); });
  for (const auto& [payload, interval] : {std::pair{"once", 0}, {"again", 3}}) {
    Notification notification;
    notification.payload = payload;
    notification.fire_time = WallClock::UtcNow().UnixSeconds() + 2;
    notification.repeat_interval = interval;
    service.Schedule(notification);
  }
  Play(6);
  EXPECT_EQ(calls, (Texts{"once", "again", "again"}));
}

}  // namespace
}  // namespace purlwick
