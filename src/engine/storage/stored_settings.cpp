/*
 * Caches one JSON object of settings and writes it out as a whole. Each read or change goes
 * through a load step that rereads the file when the persistent data folder has moved; Save then
 * passes the text to the plugged-in writer or writes it directly. A writer reports back later, and
 * its report decides whether the values count as unsaved again.
 */
#include "engine/storage/stored_settings.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "base/console.h"
#include "base/files.h"
#include "base/json.h"
#include "engine/storage/application.h"

namespace purlwick {
namespace {

// A few dozen values; anything larger is not a settings file.
constexpr std::size_t kMostBytes = 1 << 20;

struct Settings {
  std::filesystem::path folder;  // the one `values` came from; empty before the first use
  Json values;
  bool changed = false;
  // Since the last write that reached the disk, one failed; it was logged.
  bool failing = false;
  // The file could not be read for now: it is never written this run, so that what it holds is there once
  // it reads again.
  bool out_of_reach = false;

  std::filesystem::path File() const { return folder / "settings.json"; }
};

// Allocated and never destroyed, so it can still be used while other statics are torn down.
Settings& Stored() {
  static Settings& settings = *new Settings;
  return settings;
}

StoredSettings::Writer* writer = nullptr;
// While a writer is awaited, and whether a Save was left for it.
bool awaiting_writer = false;
bool left_for_writer = false;

Settings& Loaded() {
  Settings& settings = Stored();
  if (settings.folder == Application::PersistentDataPath()) return settings;
  // A write still queued could be for the very file read next, and reading first would bring back
  // older values.
  if (writer) writer->WaitForWrites();
  // Also clears the three flags, so unsaved changes to the previous folder end here.
  settings = {Application::PersistentDataPath(), Json::Object()};
  // The failure is classified by errno, so a value left by an earlier call must not be mistaken
  // for this one's.
  errno = 0;
  if (const auto text = ReadFile(settings.File(), kMostBytes)) {
    if (auto values = Json::TryParse(*text); values && values->IsObject()) {
      settings.values = std::move(*values);
    } else {
      // The values stay an empty object, and the next Save with a change replaces the damaged
      // file.
      Console::Warning("Ignoring damaged settings: " + settings.File().string());
    }
  } else if (ClassifyReadFailure(errno) == ReadFailure::OutOfReach) {
    settings.out_of_reach = true;
    Console::Error(
        "The settings " + settings.File().string() + " cannot be read (" +
        std::generic_category().message(errno) +
        "), so they are not saved this run; they are left as they are, and there once they read again");
  }
  return settings;
}

void Failed(Settings& settings, std::string_view why) {
  if (!std::exchange(settings.failing, true)) Console::Error("Cannot save the settings: " + std::string(why));
}

void Set(std::string_view key, Json value) {
  Settings& settings = Loaded();
  // Setting an equal value does not mark a change, so Save has nothing to write.
  if (settings.values[key] == value) return;
  settings.values.Set(key, std::move(value));
  settings.changed = true;
}

}  // namespace

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) {
  const Json& value = Loaded().values[key];
  return value.IsString() ? value.AsString() : std::string(fallback);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) { Set(key, value); }

int StoredSettings::GetInt(std::string_view key, int fallback) {
  const Json& value = Loaded().values[key];
  // An integer beyond int gives the fallback rather than a wrapped value: with a 32-bit int,
  // 2147483648 is one too many.
  return value.IsInteger() && std::in_range<int>(value.AsInt64()) ? value.AsInt() : fallback;
}

void StoredSettings::SetInt(std::string_view key, int value) { Set(key, value); }

bool StoredSettings::HasKey(std::string_view key) { return Loaded().values.Find(key) != nullptr; }

void StoredSettings::DeleteKey(std::string_view key) {
  Settings& settings = Loaded();
  // Or-ing keeps a change already pending when this key was not there to erase.
  settings.changed |= settings.values.Erase(key);
}

void StoredSettings::Save() {
  Settings& settings = Loaded();
  if (!settings.changed || settings.out_of_reach) return;
  if (!writer && awaiting_writer) {
    left_for_writer = true;
    return;
  }
  std::string text = settings.values.Dump(2);
  if (writer && writer->Write(settings.File(), text)) {
    // Cleared on handing over, before the outcome is known; WriteFailed sets it again. The failing
    // flag waits for Written.
    settings.changed = false;
    return;
  }
  try {
    WriteFileAtomically(settings.File(), text);
    settings.changed = settings.failing = false;
  } catch (const std::filesystem::filesystem_error& error) {
    Failed(settings, error.what());
  }
}

bool StoredSettings::IsOutOfReach() { return Loaded().out_of_reach; }

void StoredSettings::Reload() {
  // The folder becomes empty, so the next use reads the file again. The writer stays plugged in.
  Stored() = {};
  awaiting_writer = left_for_writer = false;
}

void StoredSettings::WriteThrough(Writer* through) {
  writer = through;
  if (!writer) return;
  awaiting_writer = false;
  // The writer is already set and the flag cleared, so this Save goes to it.
  if (std::exchange(left_for_writer, false)) Save();
}

void StoredSettings::StopWritingThrough(const Writer& through) {
  if (writer == &through) writer = nullptr;
}

void StoredSettings::AwaitWriter() { awaiting_writer = true; }

void StoredSettings::WriteFailed(const std::filesystem::path& file, std::string_view why) {
  // Uses Stored because Loaded might reload and wait on the very writer that is reporting.
  Settings& settings = Stored();
  // A file from an earlier folder is only logged; the current values were not part of it.
  if (settings.File() != file) return Console::Error("Cannot save the settings: " + std::string(why));
  settings.changed = true;
  Failed(settings, why);
}

void StoredSettings::Written(const std::filesystem::path& file) {
  Settings& settings = Stored();
  if (settings.File() == file) settings.failing = false;
}

}  // namespace purlwick
