#include "framework/storage/storage_file.h"

#include "base/debug_utility.h"
#include "base/files.h"
#include "framework/storage/persistent_file_utility.h"
#include "framework/storage/storage_manager.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "StorageFile";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

StorageFile::StorageFile(std::string file_name) : name_(std::move(file_name)) {
  StorageManager* storage = StorageManager::InstanceOrNull();
  if (storage) storage->WaitForWritesOf(name_);
  // Not damaged, only out of reach: it is left alone, and the run plays from first-run values.
  if (storage && storage->IsSaveFolderUnusable()) return;
  try {
    ReadTexts();
  } catch (const std::filesystem::filesystem_error& error) {
    // A file that cannot be read for now (another user's, a failing disk, no descriptor or memory to spare)
    // is out of reach as well: neither set aside nor written over, so that it is all there once it reads.
    if (ClassifyReadFailure(error.code().value()) == ReadFailure::OutOfReach) {
      OutOfReach(error.what(), error.code());
    } else {
      ReportDamage(error.what());
    }
  } catch (const std::bad_alloc& error) {
    OutOfReach(error.what(), std::make_error_code(std::errc::not_enough_memory));
  } catch (const std::exception& error) {
    ReportDamage(error.what());
  }
}

void StorageFile::OutOfReach(const std::string& why, std::error_code error) {
  out_of_reach_ = true;
  if (StorageManager* storage = StorageManager::InstanceOrNull()) storage->SaveOutOfReach(name_, why, error);
}

void StorageFile::ReadTexts() {
  // A file that is there is never written empty, so an empty one is damaged: only an absent one is new.
  std::string text = PersistentFileUtility::LoadFile(name_, "{}");
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());

  const Json document = Json::Parse(text);
  for (const auto& [record, value] : document.Members()) {
    if (value.IsString()) {
      texts_.Set(record, value.AsString());
    } else {
      ReportDamage(record + " is not a text");
    }
  }
}

std::optional<Json> StorageFile::ParseRecord(const std::string& record) {
  const std::string* text = texts_.Find(record);
  if (!text) return std::nullopt;
  std::optional<Json> json = Json::TryParse(*text);
  if (json && json->IsObject()) return json;
  ReportDamage(record + " is not a JSON object");
  return std::nullopt;
}

void StorageFile::ReportDamage(const std::string& problem) {
  if (out_of_reach_) return;
  const std::string what = "Damaged save file " + name_;
  try {
    DebugUtility::LogError(kTag, what, problem, "kept as " + PersistentFileUtility::SetAside(name_).string());
  } catch (const std::filesystem::filesystem_error& error) {
    DebugUtility::LogError(kTag, what, problem, std::string("no copy kept: ") + error.what());
    // What could not be kept is not written over, unless it has gone.
    if (ClassifyReadFailure(error.code().value()) != ReadFailure::Absent)
      OutOfReach(error.what(), error.code());
  } catch (const std::bad_alloc& error) {
    DebugUtility::LogError(kTag, what, problem, std::string("no copy kept: ") + error.what());
    OutOfReach(error.what(), std::make_error_code(std::errc::not_enough_memory));
  }
}

StorageFile::~StorageFile() {
  if (StorageManager* storage = StorageManager::InstanceOrNull()) storage->Forget(*this);
}

void StorageFile::Clear(const std::string& record) {
  records_.erase(record);
  texts_.Erase(record);
  WriteNow();
}

void StorageFile::ClearAllStorage() {
  records_.clear();
  texts_.clear();
  WriteNow();
}

void StorageFile::WriteNow() {
  dirty_ = true;
  if (StorageManager* storage = StorageManager::InstanceOrNull()) return storage->WriteNow(*this);
  CheckDirty();
}

void StorageFile::CheckDirty() {
  if (!dirty_ || out_of_reach_) return;
  try {
    PersistentFileUtility::SaveFile(name_, Text());
    dirty_ = failing_ = false;
  } catch (const std::exception& error) {
    WriteFailed(error.what());
  }
}

std::string StorageFile::Text() const { return ToJson(texts_).Dump(); }

void StorageFile::WriteFailed(const char* why) {
  dirty_ = true;
  // It is tried again every frame; saying so once is enough.
  if (std::exchange(failing_, true)) return;
  DebugUtility::LogError(kTag, "Cannot write " + name_, why);
  if (StorageManager* storage = StorageManager::InstanceOrNull()) storage->ProgressNotSaved();
}

}  // namespace purlwick
