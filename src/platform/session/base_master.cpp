/*
 * Prepares what the rest of the program reads from BaseMaster: the debug flag, the project
 * settings, the asset key and the session record. The settings come from a file whose name holds
 * its own key: FindBootResource picks the file, Decipher unlocks it and CreateFromDict maps the
 * numbered JSON keys to fields. A failure along that path is logged in Load and leaves the
 * settings empty, so start-up goes on.
 */
#include "platform/session/base_master.h"

#include <filesystem>
#include <optional>

#include "base/console.h"
#include "base/files.h"
#include "base/format.h"
#include "base/strings.h"
#include "engine/storage/application.h"
#include "platform/device/native_services.h"
#include "platform/session/ciphers.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBootResourcePrefix = "ruxo";

std::optional<fs::path> FindBootResource() {
  std::optional<fs::path> first;
  // With an error code the iterator does not throw on a missing folder; the loop just runs zero
  // times.
  std::error_code no_such_folder;
  for (const auto& entry :
       fs::directory_iterator(Application::StreamingAssetsPath() / "Resources", no_such_folder)) {
    if (!ToLower(entry.path().stem().string()).starts_with(kBootResourcePrefix)) continue;
    // Directory order is unspecified, so the smallest path is taken to make the choice repeatable
    // when several files match.
    if (!first || entry.path() < *first) first = entry.path();
  }
  return first;
}

std::string Decipher(const fs::path& resource) {
  // The prefix was matched without regard to case, but the key part keeps its case, which the
  // letter shift preserves.
  const std::string shifted_key = resource.stem().string().substr(kBootResourcePrefix.size());
  const auto key =
      EncryptKey(Caesar::Encrypt(shifted_key, NativeServices::Current().boot_letter_shift)).XxTeaKey();
  if (!key) throw std::runtime_error("the resource's name is too short to hold a key");
  const auto bytes = ReadFile(resource);
  if (!bytes) throw std::runtime_error("the resource cannot be read");
  const auto plain = Ruxo::Decrypt(*bytes, *key);
  if (!plain) throw std::runtime_error("the key does not fit the resource");
  return *plain;
}

}  // namespace

ProjectInfo ProjectInfo::Load() {
  try {
    if (const auto resource = FindBootResource()) return CreateFromDict(Json::Parse(Decipher(*resource)));
  } catch (const std::exception& error) {
    Console::Error(Format("Load ProjectInfo failed: {0}", error.what()));
  }
  return {};
}

ProjectInfo ProjectInfo::CreateFromDict(const Json& values) {
  if (!values.IsObject()) throw JsonError("expected an object");
  ProjectInfo info;
  int key = 0;
  ForEachField(info, [&](std::string_view, auto& field) {
    // Keys count from 1 in field order, so "1" is ProjectId and "3" is EnableEngineSDK; reordering
    // the field list would change what a file means. A missing or null value leaves the field's
    // default.
    const Json& value = values[std::to_string(++key)];
    if (!value.IsNull()) ReadJson(value, field, {.strictTypes = true});
  });
  return info;
}

void BaseMaster::Init() {
  IsDebug = NativeServices::Current().is_debug;
  if (!IsDebug) Console::Warning("[Master]:调试模式关闭，使用'TOLVER_DEBUG'宏开启。");

  Project = ProjectInfo::Load();
  // Needs Project to be loaded first, since the key is copied from it.
  AssetLoader = {Project.EncryptedKey};

  Session = SessionRecord::Load();
  if (Session.CountLaunch(Version::Parse(Application::Version()))) Session.Save();
}

}  // namespace purlwick
