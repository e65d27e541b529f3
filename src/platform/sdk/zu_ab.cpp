/*
 * Reads A/B values by sending one typed request per call and puts the caller's default in place of
 * a reply that means "no value". Nothing is cached here, so each read crosses the bridge. Init
 * registers for the two native data messages, which both reach listeners through a single signal.
 */
#include "platform/sdk/zu_ab.h"

#include <algorithm>
#include <cmath>

#include "platform/sdk/zu_base.h"

namespace purlwick {
namespace {

Signal<>& AbActions() {
  static Signal<> actions;
  return actions;
}

void AbLoadSuccess(const Json&) {
  // A listener's exception is logged and ends here instead of reaching the message dispatch.
  try {
    AbActions().Emit();
  } catch (const std::exception& error) {
    LogSdkError(error.what());
  }
}

bool IsNoValue(float value) {
  // The tolerance grows with the value but is at least 1e-6, so -1.0000005 means no value and
  // -0.999 is a real one.
  return std::abs(value - MobileDefault::DefaultFloat) < 1e-6f * std::max(std::abs(value), 1.0f);
}

}  // namespace

void ZuAb::Init() {
  CallbackManager::AddMessageCallback(NativeNames::Of(ZuSdkConst::AbLoadSuccess), AbLoadSuccess);
  CallbackManager::AddMessageCallback(NativeNames::Of(ZuSdkConst::AbDataUpdated), AbLoadSuccess);
}

Connection ZuAb::AddAbListener(std::function<void()> listener) {
  return AbActions().Connect(std::move(listener));
}

int ZuAb::GetAbIntValue(const std::string& key, int default_value) {
  const int value =
      ZuBase::Ask<AbIntResponse>(ZuSdkConst::GetIntValue, AbIntParam{key, default_value}).success;
  // With a default of 5, a reply of 0 gives 0 and a reply of -1 gives 5.
  return value == MobileDefault::DefaultINT ? default_value : value;
}

float ZuAb::GetAbFloatValue(const std::string& key, float default_value) {
  const float value =
      ZuBase::Ask<AbFloatResponse>(ZuSdkConst::GetFloatValue, AbFloatParam{key, default_value}).success;
  return IsNoValue(value) ? default_value : value;
}

std::string ZuAb::GetAbStringValue(const std::string& key, const std::string& default_value) {
  const auto reply =
      ZuBase::Ask<AbStringResponse>(ZuSdkConst::GetStringValue, AbStringParam{key, default_value});
  return reply.success.empty() ? default_value : reply.success;
}

bool ZuAb::GetAbBooleanValue(const std::string& key) {
  // A bool has no spare value for "none", so a reply without data reads as false.
  return ZuBase::Ask<AbBoolResponse>(ZuSdkConst::GetBoolValue, AbBoolParam{key, false}).success;
}

void ZuAb::SetABGroupId(int group_id) {
  ZuBase::SendRequest(ZuSdkConst::SetABGroupId, AbGroupParam{group_id});
}

void ZuAb::SetABTestDyeing(const std::string& param_key) {
  ZuBase::SendRequest(ZuSdkConst::SetABTestDyeing, ABTestDyeingParam{param_key});
}

}  // namespace purlwick
