#include "host/host_settings.h"

#include "base/console.h"
#include "base/files.h"
#include "base/format.h"

namespace purlwick {

void HostSettings::Overlay(const Json& json) {
  if (!json.IsObject()) throw JsonError("expected an object");
  Json merged = ToJson(*this);
  merged.Merge(json);
  *this = FromJson<HostSettings>(merged, kAuthoredContent);
}

void HostSettings::OverlayFile(const std::filesystem::path& file, UnreadableFile unreadable) {
  try {
    const std::optional<std::string> text = ReadFile(file);
    if (!text) throw JsonError("it cannot be read");
    Overlay(Json::Parse(*text));
  } catch (const JsonError& error) {
    if (unreadable == UnreadableFile::Logged)
      Console::Error(Format("The host file {0} is ignored: {1}", file.string(), error.what()));
  }
}

}  // namespace purlwick
