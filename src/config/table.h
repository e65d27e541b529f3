// A read-only table of design data: the rows of one file, in file order and by key.
#pragma once

#include <functional>
#include <map>
#include <type_traits>

#include "config/columns.h"

namespace purlwick::cfg {

// The main line exists in this many variants; an A/B value picks the player's.
inline constexpr int kLevelGroupCount = 16;

// A table is named after its rows: a domain and a record name, such as "Pack.GameProp".
struct TableName {
  std::string record;
  // The journey's theme tables share their records but end every key in a digit of their own.
  std::string key_suffix = {};

  // "pack_tbgameprop"
  std::string File() const;
  // A stable 32-bit hash of the record name.
  std::int32_t TypeId() const;
};

class TableBase {
 public:
  // Fills the table from its file's document. Throws SerializationError and then leaves it as it was.
  virtual void Read(const TableName& name, const Json& document) = 0;
  // The type id of the table's rows.
  std::int32_t GetTypeId() const { return type_id_; }

 protected:
  ~TableBase() = default;
  // Adds the file and the row number to whatever `read_row` throws.
  void ReadRows(const TableName& name, const Json& document,
                const std::function<void(const Json&)>& read_row);

  static std::string KeyText(int key) { return std::to_string(key); }
  static std::string KeyText(std::string_view key) { return '"' + std::string(key) + '"'; }

 private:
  std::int32_t type_id_ = 0;
};

template <class Record, auto KeyField>
class Table final : public TableBase {
 public:
  using Key = std::remove_cvref_t<decltype(std::declval<Record>().*KeyField)>;
  using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;
  using Map = std::map<Key, const Record*, std::less<>>;

  Table() = default;
  Table(const TableName& name, const Json& document) { Read(name, document); }
  // The map points into the list, which a move keeps and a copy would not.
  Table(Table&&) = default;
  Table& operator=(Table&&) = default;

  // File order is part of the data: readers take rows by position and draw over running weights.
  const std::vector<Record>& DataList() const { return list_; }
  // In ascending key order.
  const Map& DataMap() const { return map_; }

  // Null when there is no such row.
  const Record* GetOrDefault(KeyView key) const {
    auto found = map_.find(key);
    return found == map_.end() ? nullptr : found->second;
  }
  // Throws std::out_of_range when there is no such row.
  const Record& Get(KeyView key) const {
    if (const Record* row = GetOrDefault(key)) return *row;
    throw std::out_of_range("no row has the key " + KeyText(key));
  }
  const Record& operator[](KeyView key) const { return Get(key); }

  void Read(const TableName& name, const Json& document) override {
    std::vector<Record> list;
    Map map;
    ReadRows(name, document, [&](const Json& row) {
      Record& record = list.emplace_back();
      AnyRecord(&record).Read(row, name.key_suffix);
      if (!map.emplace(record.*KeyField, nullptr).second) {
        throw SerializationError("the key " + KeyText(record.*KeyField) + " is repeated");
      }
    });
    for (const Record& record : list) map[record.*KeyField] = &record;
    list_ = std::move(list);
    map_ = std::move(map);
  }

 private:
  std::vector<Record> list_;
  Map map_;
};

}  // namespace purlwick::cfg
