/*
 * Keeps a rolling log of asset requests. Start stores a first record and hands it back; Complete
 * turns a copy of it into a further record with the same id. Both go through Add, which bounds the
 * log and tells the listeners.
 */
#include "resource/asset_diagnostics.h"

#include "base/format.h"
#include "base/json.h"

namespace purlwick {

AssetDiagnosticRecord AssetServiceDiagnostics::Start(AssetAddress address, std::string expectedType,
                                                     std::string scopeName) {
  // The counter rises before use, so the first id carries 1.
  const AssetDiagnosticRecord record{Format("asset-{0:D5}", ++requests_), AssetDiagnosticEventKind::Started,
                                     std::move(address), std::move(expectedType), std::move(scopeName)};
  Add(record);
  return record;
}

// Works on its own copy, so the caller's record stays as it was and can serve for a later event.
void AssetServiceDiagnostics::Complete(AssetDiagnosticRecord started, AssetDiagnosticEventKind kind,
                                       const AssetError& error, std::int64_t elapsedMilliseconds) {
  started.Kind = kind;
  started.ErrorCode = error.Code;
  started.ElapsedMilliseconds = elapsedMilliseconds;
  started.Message = error.Message;
  Add(started);
}

void AssetServiceDiagnostics::Add(const AssetDiagnosticRecord& record) {
  // Makes room first, so the log never exceeds the limit. A request's first record can be gone
  // while later ones remain.
  if (records_.size() == MaxRecordCount) records_.pop_front();
  records_.push_back(record);
  // Comes after storing, so a listener that takes a snapshot finds this record in it.
  Recorded.EmitGuarded(record);
}

std::string AssetServiceDiagnostics::ToJson() const {
  Json records = Json::Array();
  for (const AssetDiagnosticRecord& record : records_) {
    records.Append(Json::Object({{"id", record.Id},
                                 {"kind", EnumName(record.Kind)},
                                 {"address", record.Address.Value()},
                                 {"expectedType", record.ExpectedType},
                                 {"scope", record.ScopeName},
                                 {"errorCode", EnumName(record.ErrorCode)},
                                 {"elapsedMilliseconds", record.ElapsedMilliseconds},
                                 {"message", record.Message}}));
  }
  return Json::Object({{"records", std::move(records)}}).Dump(4);
}

}  // namespace purlwick
