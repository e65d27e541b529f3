// One save file: a JSON object from record class names to texts, each text the record's own JSON.
// A record is any struct with a field list (base/record.h); its class and field names are part of the
// format. Its first-run values are its initialisers, or what its `static T GetDefaultValue()` gives.
//
// Nothing here throws. Of a damaged file a copy is set aside, and whatever cannot be read starts from
// first-run values. A file that cannot be read for now (one this user may not open, a failing disk, no
// descriptor or memory to spare: ReadFailure::OutOfReach) is not damaged but out of reach: it plays from
// first-run values and is never written over. So is a damaged file of which no copy can be kept. A write
// that fails leaves the file dirty.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "base/record.h"

namespace purlwick {

// Marks a struct as a saved record.
struct BaseStorage {};

class StorageFile {
 public:
  // Reads the file at once, after what the StorageManager is writing. It need not be registered.
  explicit StorageFile(std::string file_name);
  ~StorageFile();
  StorageFile(const StorageFile&) = delete;
  StorageFile& operator=(const StorageFile&) = delete;

  const std::string& fileName() const { return name_; }

  // The live record: every caller gets the same object, until it is cleared. Never null.
  template <Record T>
  std::shared_ptr<T> GetStorage() {
    std::shared_ptr<void>& live = records_[TypeName<T>()];
    if (!live) live = std::make_shared<T>(Load<T>());
    return std::static_pointer_cast<T>(live);
  }

  // Takes the record as it is now, and writes the file at once or at the next CheckDirty.
  template <Record T>
  void SetStorage(bool immediate) {
    texts_.Set(TypeName<T>(), ToJson(*GetStorage<T>()).Dump());
    dirty_ = true;
    if (immediate) CheckDirty();
  }

  // Both write the file at once (through the StorageManager when there is one).
  template <Record T>
  void ClearStorage() {
    Clear(TypeName<T>());
  }
  void ClearAllStorage();

  void CheckDirty();

 private:
  // The storage manager writes files in the background, and several as one set, through these.
  friend class StorageManager;
  std::string Text() const;
  bool IsDirty() const { return dirty_; }
  void Sending() { dirty_ = false; }
  void Written() { failing_ = false; }
  // Leaves it dirty.
  void WriteFailed(const char* why);

  template <class T>
  static T FirstRunValue() {
    if constexpr (requires { T::GetDefaultValue(); }) {
      return T::GetDefaultValue();
    } else {
      return T{};
    }
  }

  template <class T>
  T Load() {
    const std::optional<Json> stored = ParseRecord(TypeName<T>());
    if (!stored) return FirstRunValue<T>();
    T record{};
    T::Fields([&](std::string_view name, auto field) {
      try {
        JsonReader().ReadMember(*stored, name, record.*field);
      } catch (const JsonError& error) {
        ReportDamage(TypeName<T>() + ": " + error.what());
        record.*field = FirstRunValue<T>().*field;
      }
    });
    return record;
  }

  void ReadTexts();
  std::optional<Json> ParseRecord(const std::string& record);
  void ReportDamage(const std::string& problem);
  void OutOfReach(const std::string& why, std::error_code error);
  void Clear(const std::string& record);
  void WriteNow();

  std::string name_;
  OrderedMap<std::string, std::string> texts_;
  std::map<std::string, std::shared_ptr<void>> records_;
  bool dirty_ = false;
  bool failing_ = false;
  bool out_of_reach_ = false;
};

}  // namespace purlwick
