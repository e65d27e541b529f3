/*
 * Derives a table's file name and type id from its record name, and runs the row loop behind
 * Table::Read.
 */
#include "config/table.h"

#include "base/format.h"
#include "base/json.h"
#include "base/strings.h"

namespace purlwick::cfg {

std::string TableName::File() const { return ToLower(Replace(record, ".", "_tb")); }

std::int32_t TableName::TypeId() const {
  std::uint32_t hash = 0;
  // Unsigned arithmetic wraps instead of overflowing. "ab" gives 31 * 97 + 98 = 3105.
  for (const unsigned char character : record) hash = 31 * hash + character;
  return static_cast<std::int32_t>(hash);
}

void TableBase::ReadRows(const TableName& name, const Json& document,
                         const std::function<void(const Json&)>& read_row) {
  if (!document.IsArray()) throw SerializationError(name.File() + ": expected an array of rows");
  for (size_t i = 0; i < document.Size(); ++i) {
    try {
      read_row(document[i]);
    } catch (const SerializationError& error) {
      throw SerializationError(Format("{0}, row {1}: {2}", name.File(), i + 1, error.what()));
    }
  }
  // Reached only after the last row was read, so a failed read keeps the old id.
  type_id_ = name.TypeId();
}

}  // namespace purlwick::cfg
