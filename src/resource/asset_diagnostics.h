// The recent history of one asset service's requests, a record per event.
#pragma once

#include <deque>
#include <string>

#include "base/signal.h"
#include "resource/asset_results.h"

namespace purlwick {

enum class AssetDiagnosticEventKind { Started, Succeeded, Failed, Cancelled, Released, SceneUnloadFailed };

struct AssetDiagnosticRecord {
  std::string Id;  // shared by all records of one request
  AssetDiagnosticEventKind Kind = AssetDiagnosticEventKind::Started;
  AssetAddress Address;
  std::string ExpectedType;
  std::string ScopeName;
  AssetErrorCode ErrorCode = AssetErrorCode::None;
  std::int64_t ElapsedMilliseconds = 0;
  std::string Message;
};

class AssetServiceDiagnostics {
 public:
  static constexpr std::size_t MaxRecordCount = 512;

  // Adds the first record of a request and gives it, to be passed back with each later event.
  AssetDiagnosticRecord Start(AssetAddress address, std::string expectedType, std::string scopeName);
  void Complete(AssetDiagnosticRecord started, AssetDiagnosticEventKind kind, const AssetError& error,
                std::int64_t elapsedMilliseconds);

  std::deque<AssetDiagnosticRecord> Snapshot() const { return records_; }
  std::string ToJson() const;
  // Ids go on counting.
  void Clear() { records_.clear(); }

  Signal<const AssetDiagnosticRecord&> Recorded;

 private:
  void Add(const AssetDiagnosticRecord& record);

  std::deque<AssetDiagnosticRecord> records_;
  int requests_ = 0;
};

}  // namespace purlwick
