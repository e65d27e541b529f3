#include "host/in_use_message.h"

#include <map>

#include "base/format.h"
#include "base/record.h"
#include "engine/loop/message_box.h"
#include "engine/packages/package.h"
#include "engine/render/sprite.h"
#include "engine/text/localization.h"
#include "framework/utility/localization_helper.h"
#include "resource/hot_update/hot_update_constants.h"

namespace purlwick {
namespace {

constexpr const char* kEnglishOk = "OK";

// The assets of the game's built-in copy, read without opening its package, each once.
class BuiltinContent : public AssetSource {
 public:
  using AssetSource::Load;
  std::shared_ptr<Asset> Load(const AssetType& type, std::string_view address) override {
    const std::string key(address);
    if (const auto found = loaded_.find(key); found != loaded_.end()) return found->second;
    std::optional<std::string> bytes = PackageManager::ReadBuiltin(HotUpdateConstants::AppPackageName, key);
    if (!bytes) throw AssetDecodeError("The game's content has no " + key);
    return loaded_[key] = type.DecodeOwned(address, std::move(*bytes), *this);
  }

 private:
  std::map<std::string, std::shared_ptr<Asset>> loaded_;
};

// None where it does not read: the box draws a plain shape in its place.
std::shared_ptr<Sprite> Picture(BuiltinContent& content, std::string_view address) {
  try {
    return content.Load<Sprite>(address);
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::optional<Json> BuiltinTable(const std::string& address) {
  const std::optional<std::string> text =
      PackageManager::ReadBuiltin(HotUpdateConstants::AppPackageName, address);
  return text ? Json::TryParse(*text) : std::nullopt;
}

// The folder as the box writes it: a line may not end at its leading slash, parting it from the name it
// begins.
std::string Shown(const std::filesystem::path& folder) {
  std::string text = folder.string();
  if (text.starts_with('/')) text.insert(1, "\u2060");  // a word joiner
  return text;
}

std::string Term(const std::optional<Json>& terms, std::string_view key, std::string english) {
  const Json* text = terms ? terms->Find(key) : nullptr;
  return text && text->IsString() ? text->AsString() : english;
}

}  // namespace

InUseWords InUseMessage(const HostOptions& options, const DataFolderInUse& refusal) {
  InUseWords english{std::string(Localization::kDefaultLanguage), refusal.what(), kEnglishOk};
  try {
    const std::optional<Json> languages = BuiltinTable("Text/languages.json");
    if (!languages) return english;
    const std::string language =
        LocalizationHelper::SupportedLanguage(StartingSettings(options, UnreadableFile::Ignored).language,
                                              FromJson<std::vector<std::string>>(*languages));
    // The packer refuses a table that lacks a term of the default language's, so each has both.
    const std::optional<Json> terms = BuiltinTable("Text/" + language + ".json");
    const Json* text = terms ? terms->Find("host_already_running") : nullptr;
    if (!text || !text->IsString()) return english;
    return {language, Format(text->AsString(), Shown(refusal.Folder())),
            Term(terms, "host_already_running_ok", kEnglishOk)};
  } catch (const std::exception&) {
    // Settings that do not read leave the refusal in English, unreported: its one line is all that a refused
    // copy prints.
    return english;
  }
}

std::unique_ptr<MessageBox> MakeInUseBox(const HostOptions& options, const DataFolderInUse& refusal,
                                         bool offscreen) {
  InUseWords words = InUseMessage(options, refusal);
  // The fonts, the line breaking and the direction follow the language.
  Localization::SetLanguage(words.language);
  BuiltinContent content;
  MessageBoxContent box{.title = "Purlwick",
                        .text = std::move(words.text),
                        .button = std::move(words.ok),
                        .look = {.backdrop = Picture(content, "UI/Backdrops/level.png"),
                                 .paws = Picture(content, "UI/Backdrops/paws.png"),
                                 .card = Picture(content, "UI/Kit/panel.png"),
                                 .button = Picture(content, "UI/Kit/button_green.png"),
                                 .peek = Picture(content, "UI/Kit/peek.png"),
                                 .peek_paw = Picture(content, "UI/Kit/peek_paw.png")}};
  return std::make_unique<MessageBox>(std::move(box), offscreen);
}

void ShowInUseBox(const HostOptions& options, const DataFolderInUse& refusal) {
  std::unique_ptr<MessageBox> box;
  try {
    box = MakeInUseBox(options, refusal);
  } catch (const std::runtime_error&) {
    return;
  }
  while (box->Step(1)) {
  }
}

}  // namespace purlwick
