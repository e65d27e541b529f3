#include "host/in_use_message.h"

#include "base/format.h"
#include "base/record.h"
#include "engine/packages/package.h"
#include "framework/utility/localization_helper.h"
#include "resource/hot_update/hot_update_constants.h"

namespace purlwick {
namespace {

std::optional<Json> BuiltinTable(const std::string& address) {
  const std::optional<std::string> text =
      PackageManager::ReadBuiltin(HotUpdateConstants::AppPackageName, address);
  return text ? Json::TryParse(*text) : std::nullopt;
}

}  // namespace

std::string InUseMessage(const HostOptions& options, const DataFolderInUse& refusal) {
  try {
    const std::optional<Json> languages = BuiltinTable("Text/languages.json");
    if (!languages) return refusal.what();
    const std::string language =
        LocalizationHelper::SupportedLanguage(StartingSettings(options, UnreadableFile::Ignored).language,
                                              FromJson<std::vector<std::string>>(*languages));
    // The packer refuses a table that lacks a term of the default language's, so each has it.
    const std::optional<Json> terms = BuiltinTable("Text/" + language + ".json");
    const Json* text = terms ? terms->Find("host_already_running") : nullptr;
    return text && text->IsString() ? Format(text->AsString(), refusal.Folder().string()) : refusal.what();
  } catch (const std::exception&) {
    // Settings that do not read leave the refusal in English, unreported: its one line is all that a refused
    // copy prints.
    return refusal.what();
  }
}

}  // namespace purlwick
