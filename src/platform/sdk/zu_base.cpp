/*
 * Carries JSON requests to the native SDK and hands its messages to callbacks registered by name.
 * A request is wrapped with its native method name, passed as text through CallNativeEntry, and
 * its reply is unwrapped by GetResponseData before the header's templates read the data into a
 * record. Messages take the other way, from OnSendMessage to the callbacks stored under the
 * message's method. Both ways share the one Bridge in State(), which Init resets, so callbacks
 * added before Init are lost.
 */
#include "platform/sdk/zu_base.h"

#include <map>

#include "base/console.h"
#include "base/format.h"
#include "base/signal.h"
#include "platform/device/native_services.h"
#include "platform/sdk/zu_ab.h"
#include "platform/sdk/zu_ad.h"

namespace purlwick {
namespace {

struct Bridge {
  bool is_empty = false;
  std::map<std::string, Signal<const Json&>> message_callbacks;
  Lifetime waits;
};

Bridge& State() {
  static Bridge bridge;
  return bridge;
}

// Gives the caller a text in either case: a missing SDK or a std::exception from the call is
// logged and becomes "{}". In empty mode the return comes before the SDK is looked up, so none
// need be installed.
std::string CallNativeEntry(const std::string& request) {
  if (State().is_empty) return "success";
  try {
    IAppBase* sdk = NativeServices::Current().sdk;
    if (!sdk) throw std::runtime_error("no native SDK is installed");
    return sdk->HandleRequest(request);
  } catch (const std::exception& error) {
    Console::Error(Format("HandleRequest error: {0}", error.what()));
    return "{}";
  }
}

void LogParseError(const std::exception& error, const std::string& text) {
  LogSdkError(Format("Parse error: {0}\nJSON: {1}", error.what(), text));
}

// A code other than 0 is only logged, and the data is still handed on. An unreadable reply gives
// null data.
Json GetResponseData(const std::string& text) {
  try {
    auto reply = FromJson<NativeResponse>(Json::Parse(text));
    if (reply.code != 0) LogSdkError(Format("Code: {0}, Message: {1}", reply.code, reply.msg));
    return std::move(reply.data);
  } catch (const JsonError& error) {
    LogParseError(error, text);
    return {};
  }
}

}  // namespace

void LogSdkError(std::string_view message) { Console::Error(Format("[{0}]:{1}", "ZuSdk", message)); }

// The old callbacks and waits go before ZuAb and ZuAd start, so that whatever those two register
// while starting is kept.
void ZuBase::Init(bool is_empty) {
  State().is_empty = is_empty;
  State().message_callbacks.clear();
  State().waits.Reset();
  ZuAb::Init();
  ZuAd::Init();
  ZuUmp::GdprDataConsentSet = GDPRDataConsentSet::Personalized;
}

std::string ZuBase::Send(ZuSdkConst method, Json params) {
  const OptimizedNativeRequest request{.method = NativeNames::Of(method), .params = std::move(params)};
  return CallNativeEntry(ToJson(request).Dump());
}

Json ZuBase::HandleRequest(ZuSdkConst method, Json params) {
  return GetResponseData(Send(method, std::move(params)));
}

// GetResponseData deals with a broken envelope itself, so the error here comes from fitting the
// reply's data to the expected record.
void ZuBase::LogUnreadableReply(ZuSdkConst method, const JsonError& error) {
  LogSdkError(
      Format("ZuBase.HandleRequest[{0}](Sync): 解析响应失败: {1}", NativeNames::Of(method), error.what()));
}

std::optional<std::string> ZuBase::GetLanguage() {
  return Ask<LanguageResponse>(ZuSdkConst::GetLanguage).language;
}

std::optional<std::string> ZuBase::GetMediaSource() {
  return Ask<MediaSourceResponse>(ZuSdkConst::GetMediaSource).mediaSource;
}

void ZuBase::ExitAppProcessNative() { SendRequest(ZuSdkConst::ExitAppProcess); }

// The try also spans the callbacks, so a std::exception that escapes one is logged here with the
// message text and does not reach the native caller.
void NativeCallbackHandler::OnSendMessage(const std::string& message) {
  try {
    const auto parsed = FromJson<NativeRequest>(Json::Parse(message));
    CallbackManager::InvokeMessageCallback(parsed.method, parsed.params);
  } catch (const std::exception& error) {
    LogParseError(error, message);
  }
}

void NativeCallbackHandler::OnNativeCallback(const std::string& reply) { GetResponseData(reply); }

Owner NativeCallbackHandler::Host() { return State().waits; }

void CallbackManager::AddMessageCallback(const std::string& name, std::function<void(const Json&)> callback) {
  if (!name.empty()) State().message_callbacks[name].Connect(Owner::Forever(), std::move(callback));
}

// Uses find, not the index operator, so that a message nobody listens to is dropped without adding
// an empty entry to the map.
void CallbackManager::InvokeMessageCallback(const std::string& name, const Json& params) {
  const auto found = State().message_callbacks.find(name);
  if (found != State().message_callbacks.end()) found->second.Emit(params);
}

}  // namespace purlwick
