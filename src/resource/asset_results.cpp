/*
 * Normalises asset addresses and error messages, and derives a request's status from its error.
 */
#include "resource/asset_results.h"

#include "base/format.h"
#include "base/strings.h"

namespace purlwick {

AssetAddress::AssetAddress(std::string_view text) : value_(Replace(Trim(text), "\\", "/")) {
  // Text of slashes alone is erased whole here. The next line then finds nothing, and npos + 1
  // wraps to 0, which is fine on an empty string.
  value_.erase(0, value_.find_first_not_of('/'));
  value_.erase(value_.find_last_not_of('/') + 1);
}

AssetError::AssetError(AssetErrorCode code, std::string_view message, std::string diagnosticId)
    : Code(code), DiagnosticId(std::move(diagnosticId)) {
  if (HasError()) Message = IsBlank(message) ? EnumName(code) : std::string(message);
}

std::string AssetError::ToString() const { return Format("{0}: {1} ({2})", Code, Message, DiagnosticId); }

AssetOutcome AssetOutcome::From(AssetAddress address, AssetError error, std::int64_t elapsedMilliseconds) {
  AssetRequestStatus status = error.HasError() ? AssetRequestStatus::Failed : AssetRequestStatus::Succeeded;
  // A cancellation is an error too, so this must come after the line above to replace Failed.
  if (error.Code == AssetErrorCode::Cancelled) status = AssetRequestStatus::Cancelled;
  return {status, std::move(address), std::move(error), elapsedMilliseconds};
}

}  // namespace purlwick
