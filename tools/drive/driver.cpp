#include "drive/driver.h"

#include <sys/stat.h>

#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "base/debug_utility.h"
#include "base/freed_memory.h"
#include "base/strings.h"
#include "base/time.h"
#include "drive/screen_query.h"
#include "engine/input/input.h"
#include "engine/storage/application.h"
#include "framework/storage/storage_manager.h"
#include "platform/hooks.h"
#include "resource/hot_update/persistent_state.h"

namespace purlwick {
namespace {

// Drawing is not needed to play, but it finds missing terms and bad geometry.
constexpr int kFramesPerDrawList = 20;

const Driver::Commands& AllCommands() {
  static const Driver::Commands commands = [] {
    Driver::Commands all;
    AddBasicCommands(all);
    AddPlayCommands(all);
    AddCheckCommands(all);
    return all;
  }();
  return commands;
}

// As the disk holds it: a link stays a link and a pipe a pipe, whatever a script put in the folder.
void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  fs::create_directory(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    const fs::path copy = to / entry.path().filename();
    if (entry.is_symlink()) {
      fs::copy_symlink(entry.path(), copy);
    } else if (entry.is_directory()) {
      CopyFolder(entry.path(), copy);
    } else if (entry.is_regular_file()) {
      fs::copy_file(entry.path(), copy);
    } else if (entry.is_fifo() && ::mkfifo(copy.c_str(), 0644) != 0) {
      throw fs::filesystem_error("cannot copy", entry.path(),
                                 std::error_code(errno, std::generic_category()));
    }
  }
}

}  // namespace

Arguments::Arguments(std::string_view line) : line_(line) {
  std::istringstream stream(line_);
  while (stream >> std::ws && !stream.eof()) {
    starts_.push_back(static_cast<size_t>(stream.tellg()));
    stream >> std::quoted(words_.emplace_back());
  }
}

const std::string& Arguments::Word(size_t index) const {
  if (index >= words_.size()) throw DriveError("an argument is missing");
  return words_[index];
}

std::string Arguments::Rest(size_t index) const {
  const std::string& word = Word(index);
  return index + 1 == words_.size() ? word : line_.substr(starts_[index]);
}

int Arguments::Integer(size_t index) const {
  const std::optional<int> value = ParseInt(Word(index));
  if (!value) throw DriveError(Format("\"{0}\" is no whole number", Word(index)));
  return *value;
}

double Arguments::Number(size_t index, std::optional<double> fallback) const {
  const std::optional<double> value =
      index >= words_.size() && fallback ? fallback : ParseDouble(Word(index));
  if (!value) throw DriveError(Format("\"{0}\" is no number", Word(index)));
  return *value;
}

Driver::Driver(GameOptions options, bool verbose) : options_(std::move(options)), faults_(verbose) {
  options_.headless = true;
  if (!options_.clock) options_.clock = DateTime(2026, 3, 10, 12);
}

void Driver::Run(std::string_view script) {
  for (const std::string& text : Split(script, '\n')) {
    const std::string_view line = Trim(text);
    if (line.empty() || line.starts_with('#')) continue;
    const Arguments arguments(line);
    const auto command = AllCommands().find(arguments.Word(0));
    try {
      if (command == AllCommands().end()) throw DriveError("unknown command");
      command->second(*this, arguments);
      faults_.Check();
    } catch (const std::exception& error) {
      throw DriveError(Format("{0}: {1}", line, error.what()));
    }
  }
}

Game& Driver::GetGame() {
  if (!game_) {
    game_.emplace(options_);
    faults_.Attach();
    lists_.Attach();
  }
  return *game_;
}

Game& Driver::GetLoadedGame() {
  Until("the saves to load", [] { return StartupFlags::Current().IsAllModelInitFinish; });
  return GetGame();
}

void Driver::WhenSavesLoaded(std::function<void()> change) {
  if (game_ && StartupFlags::Current().IsAllModelInitFinish) return change();
  save_changes_.push_back(std::move(change));
}

void Driver::Relaunch() {
  namespace fs = std::filesystem;
  if (!game_) return;
  const fs::path data = options_.host.data_folder, before = data.string() + ".before-relaunch";
  // What was handed to the disk is on it by the time of the kill.
  if (StorageManager* storage = StorageManager::InstanceOrNull()) storage->WaitForWrites();
  CopyFolder(data, before);
  ++options_.seed;
  EndGame();
  // Nor does a new process know what this one held in memory only.
  HotUpdatePersistentStateStore::ForgetKeptAside();
  fs::remove_all(data);
  fs::rename(before, data);
}

// The next game goes on from this one's time, in the same install.
void Driver::EndGame() {
  options_.clock = WallClock::Now();
  const std::filesystem::path content = Application::StreamingAssetsPath();
  game_.reset();
  Application::SetStreamingAssetsPath(content);
}

void Driver::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    Engine& engine = GetGame().GetEngine();
    // Start-up turns the logger off in a release, and errors must still be heard.
    DebugUtility::OpenLog = true;
    engine.Step(kFrameSeconds);
    // As the game's loop does between frames; here every frame has time to spare.
    ReturnFreedMemoryIfAsked();
    // The game's own: it starts again from what is on disk, with no kill in between.
    if (Application::IsRelaunchRequested()) {
      EndGame();
      continue;
    }
    if (after_frame_) after_frame_();
    if (Time::FrameCount() % kFramesPerDrawList == 0) engine.BuildDrawList();
    if (StartupFlags::Current().IsAllModelInitFinish) {
      for (const auto& change : std::exchange(save_changes_, {})) change();
    }
    faults_.Check();
  }
}

void Driver::Wait(double seconds) { Step(RoundToInt(seconds / kFrameSeconds)); }

bool Driver::TryUntil(const std::function<bool()>& condition, double seconds) {
  GetGame();
  for (int frames = RoundToInt(seconds / kFrameSeconds); !condition(); --frames) {
    if (frames <= 0) return false;
    Step();
  }
  return true;
}

void Driver::Until(std::string_view what, const std::function<bool()>& condition, double seconds) {
  if (!TryUntil(condition, seconds)) throw DriveError(Format("waited {0} s in vain for {1}", seconds, what));
}

void Driver::Advance(double seconds) {
  if (game_)
    return WallClock::SetVirtualUtc(WallClock::UtcNow().AddSeconds(seconds), VirtualOffset(options_));
  options_.clock = options_.clock->AddSeconds(seconds);
}

void Driver::UseZone(const std::string& zone) {
  setenv("TZ", zone.c_str(), 1);
  WallClock::RefreshTimeZone();
  options_.device_zone = true;
}

void Driver::Tap(std::string_view name) {
  // A node that is still sliding in would be gone from under the finger by the release.
  std::optional<Vec2> point, previous;
  const bool ready = TryUntil([&] {
    previous = std::exchange(point, ReachablePoint(name));
    return point && previous && Distance(*point, *previous) < 3;
  });
  if (ready) return TapAt(*point);
  const Node* node = FindVisible(name);
  throw DriveError(node ? "it is covered by " + DescribeWhatIsOver(*node) : "no such node is visible");
}

void Driver::TapAt(Vec2 point) {
  Press(point);
  Release();
}

void Driver::Press(Vec2 point) {
  GetGame();
  Input::PostTouchDown(finger_ = point);
  Step();
}

void Driver::MoveTo(Vec2 point) {
  Input::PostTouchMove(finger_ = point);
  Step();
}

void Driver::Release() {
  Input::PostTouchUp(finger_);
  Step();
}

}  // namespace purlwick
