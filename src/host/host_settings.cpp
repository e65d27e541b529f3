#include "host/host_settings.h"

#include <cerrno>
#include <system_error>

#include "base/console.h"
#include "base/files.h"
#include "base/format.h"
#include "framework/storage/persistent_file_utility.h"

namespace purlwick {
namespace {

// A host file is whatever the player names, so it is read as a save is: a pipe, a device or a huge file in
// its place is passed over at once, never waited on or read whole.
constexpr std::size_t kMostHostFileBytes = PersistentFileUtility::kMostFileBytes;

std::string WhyUnread(int error) {
  if (error == EINVAL) return "it is no plain file";
  if (error == EFBIG) return Format("it holds more than {0} MiB", kMostHostFileBytes >> 20);
  return "it cannot be read: " + std::generic_category().message(error);
}

}  // namespace

void HostSettings::Overlay(const Json& json) {
  if (!json.IsObject()) throw JsonError("expected an object");
  Json merged = ToJson(*this);
  merged.Merge(json);
  *this = FromJson<HostSettings>(merged, kAuthoredContent);
}

void HostSettings::OverlayFile(const std::filesystem::path& file, UnreadableFile unreadable) {
  try {
    const std::optional<std::string> text = ReadFile(file, kMostHostFileBytes);
    if (!text) throw JsonError(WhyUnread(errno));
    Overlay(Json::Parse(*text));
  } catch (const JsonError& error) {
    if (unreadable == UnreadableFile::Logged)
      Console::Error(Format("The host file {0} is ignored: {1}", file.string(), error.what()));
  }
}

}  // namespace purlwick
