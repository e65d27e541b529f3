// The bridge to the publisher's native SDK: JSON requests answered at once, and JSON messages that arrive
// later. A failure is logged and becomes a zero, empty or default answer; it never reaches the caller.
// Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "platform/sdk/native_names.h"
#include "platform/sdk/wire.h"

namespace purlwick {

void LogSdkError(std::string_view message);

class ZuBase {
 public:
  // Starts the bridge afresh. With `is_empty` it runs without a native SDK, and no request is answered.
  static void Init(bool is_empty = false);

  // The reply is not read.
  static void SendRequest(ZuSdkConst method) { Send(method, Json::Object()); }
  static void SendRequest(ZuSdkConst method, const Record auto& params) { Send(method, ToJson(params)); }

  // The reply's data, whatever its code; a fresh record when there is none.
  template <Record Response>
  static Response Ask(ZuSdkConst method) {
    return ReadReply<Response>(method, Json::Object());
  }
  template <Record Response>
  static Response Ask(ZuSdkConst method, const Record auto& params) {
    return ReadReply<Response>(method, ToJson(params));
  }

  // A message's parameters; a fresh record when they are missing or unreadable.
  template <Record Params>
  static Params CheckMessageParams(const Json& params) {
    try {
      if (!params.IsNull()) return FromJson<Params>(params);
      LogSdkError("CheckMessageParams null, paramsData: ");
    } catch (const JsonError&) {
      LogSdkError("CheckMessageParams error, paramsData: " + params.Dump());
    }
    return {};
  }

  static std::optional<std::string> GetLanguage();
  static std::optional<std::string> GetMediaSource();
  static void ExitAppProcessNative();

  // This platform has no app-tracking permission.
  static bool CanShowAppTrackDialog() { return false; }
  static void ShowAppTrackDialog() {}
  static void OpenAppTrackingSettings() {}

 private:
  static std::string Send(ZuSdkConst method, Json params);
  static Json HandleRequest(ZuSdkConst method, Json params);
  static void LogUnreadableReply(ZuSdkConst method, const JsonError& error);

  template <class Response>
  static Response ReadReply(ZuSdkConst method, Json params) {
    try {
      return FromJson<Response>(HandleRequest(method, std::move(params)));
    } catch (const JsonError& error) {
      LogUnreadableReply(method, error);
      return {};
    }
  }
};

// Where the native side delivers its texts.
class NativeCallbackHandler {
 public:
  static void OnSendMessage(const std::string& message);
  // A reply that comes late. Every request is answered at once, so only its error code is of interest.
  static void OnNativeCallback(const std::string& reply);
  // Owns the bridge's waits, until the bridge is started afresh.
  static Owner Host();
};

class CallbackManager {
 public:
  // Callbacks stay for the run, and are called in the order they were added.
  static void AddMessageCallback(const std::string& name, std::function<void(const Json& params)> callback);
  static void InvokeMessageCallback(const std::string& name, const Json& params);
};

}  // namespace purlwick
