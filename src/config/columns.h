// How a table record lists its columns. A record names each JSON key once, in its `Columns`
// function; the reader and the text form both walk that list.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace purlwick {
class Json;
}

namespace purlwick::cfg {

struct AwardItem;

// A table file that does not fit its record. The message names the file, the row and the key.
class SerializationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One overload for each type a column can have.
class ColumnVisitor {
 public:
  virtual void operator()(std::string_view key, int& value) = 0;
  virtual void operator()(std::string_view key, std::int64_t& value) = 0;
  virtual void operator()(std::string_view key, float& value) = 0;
  virtual void operator()(std::string_view key, double& value) = 0;
  virtual void operator()(std::string_view key, bool& value) = 0;
  virtual void operator()(std::string_view key, std::string& value) = 0;
  virtual void operator()(std::string_view key, std::vector<int>& value) = 0;
  virtual void operator()(std::string_view key, std::vector<AwardItem>& value) = 0;

 protected:
  ~ColumnVisitor() = default;
};

// A reward: so many of one item of the catalogue.
struct AwardItem {
  int ItemID = 0;
  int ItemCnt = 0;

  bool operator==(const AwardItem&) const = default;
  void Columns(ColumnVisitor& column) {
    column("itemID", ItemID);
    column("itemCnt", ItemCnt);
  }
};

struct vector2 {
  float X = 0, Y = 0;

  void Columns(ColumnVisitor& column) {
    column("x", X);
    column("y", Y);
  }
};

struct vector3 {
  float X = 0, Y = 0, Z = 0;

  void Columns(ColumnVisitor& column) {
    column("x", X);
    column("y", Y);
    column("z", Z);
  }
};

// A record of any type, so that reading and printing need not be templates.
class AnyRecord {
 public:
  template <class Record>
  explicit AnyRecord(Record* record)
      : record_(record),
        visit_([](void* r, ColumnVisitor& column) { static_cast<Record*>(r)->Columns(column); }) {}

  // Every column must be in `row` with exactly its JSON type; other members are ignored.
  // `key_suffix` is appended to each key. Throws SerializationError.
  void Read(const Json& row, std::string_view key_suffix = {}) const;
  std::string ToString() const;

 private:
  void* record_;
  void (*visit_)(void*, ColumnVisitor&);
};

template <class Record>
Record Deserialize(const Json& row) {
  Record record;
  AnyRecord(&record).Read(row);
  return record;
}

// "{ itemID:1001,itemCnt:50,}"
template <class Record>
std::string ToString(Record record) {
  return AnyRecord(&record).ToString();
}

}  // namespace purlwick::cfg
