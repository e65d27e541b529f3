// How an asset is named, and how a request for one ends.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <string>

#include "base/ref.h"

namespace purlwick {

class AssetLease;
class AssetInstanceLease;
class Node;
class SceneLease;

// Case-sensitive, with its extension. It does not say which package holds the asset.
class AssetAddress {
 public:
  AssetAddress() = default;
  // Trims blanks, turns backslashes into slashes, and trims slashes.
  explicit AssetAddress(std::string_view text);

  const std::string& Value() const { return value_; }
  const std::string& ToString() const { return value_; }
  bool IsValid() const { return !value_.empty(); }
  auto operator<=>(const AssetAddress&) const = default;

 private:
  std::string value_;
};

enum class AssetErrorCode {
  None,
  InvalidAddress,
  InvalidScope,
  ScopeClosed,
  NotInitialized,
  Cancelled,
  LoadFailed,
  TypeMismatch,
  InstantiateFailed,
  SceneUnloadFailed,
  MainThreadRequired,
  Exception,
};

struct AssetError {
  AssetError() = default;
  // A blank message becomes the code's name; `None` has no message.
  AssetError(AssetErrorCode code, std::string_view message, std::string diagnosticId = {});

  bool HasError() const { return Code != AssetErrorCode::None; }
  std::string ToString() const;

  AssetErrorCode Code = AssetErrorCode::None;
  std::string Message;
  std::string DiagnosticId;
};

enum class AssetRequestStatus { Succeeded, Failed, Cancelled };

// What the three kinds of result share.
struct AssetOutcome {
  static AssetOutcome From(AssetAddress address, AssetError error, std::int64_t elapsedMilliseconds);

  bool Succeeded() const { return Status == AssetRequestStatus::Succeeded; }

  AssetRequestStatus Status = AssetRequestStatus::Failed;
  AssetAddress Address;
  AssetError Error;
  std::int64_t ElapsedMilliseconds = 0;
};

// In each, the members below are set on success only.
template <class T>
struct AssetResult : AssetOutcome {
  std::shared_ptr<T> Asset;
  std::shared_ptr<AssetLease> Lease;
};

struct AssetInstanceResult : AssetOutcome {
  Ref<Node> Instance;
  std::shared_ptr<AssetInstanceLease> Lease;
};

struct SceneResult : AssetOutcome {
  Ref<Node> Scene;  // its top-level node
  std::shared_ptr<SceneLease> Lease;
};

}  // namespace purlwick
