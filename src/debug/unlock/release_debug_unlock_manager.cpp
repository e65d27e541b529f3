/*
 * Feeds new touches to a tap matcher until its sequence is complete, then switches on log capture
 * and the debug button. OnInit decides whether to arm: install and language must qualify, and the
 * settings must yield a valid sequence. OnUpdate turns a touch into a zone and passes it on;
 * completion sets _isUnlocked, which ends the updates.
 */
#include "debug/unlock/release_debug_unlock_manager.h"

#include "base/date_time.h"
#include "base/debug_utility.h"
#include "base/time.h"
#include "debug/debug_ui_logic.h"
#include "engine/input/input.h"
#include "engine/scene/screen.h"
#include "engine/storage/device.h"
#include "framework/core/logic_manager.h"
#include "platform/device/native_services.h"
#include "platform/sdk/zu_sdk.h"

namespace purlwick {

void ReleaseDebugUnlockManager::OnInit() {
  _isEnabled = IsNaturalChineseUser();
  _isUnlocked = false;
  _sequence.reset();
  if (!_isEnabled) return;
  // The day is read once here, so passing midnight does not change the sequence until the next
  // OnInit.
  ReleaseDebugUnlockSequence sequence(NativeServices::Current().debug_unlock, WallClock::Now().Day());
  if (sequence.IsValid()) {
    _sequence = std::move(sequence);
  } else {
    _isEnabled = false;
  }
}

void ReleaseDebugUnlockManager::OnUpdate() {
  if (!_isEnabled || _isUnlocked || !_sequence) return;
  const std::optional<Vec2> position = TryGetPointerBeganPosition();
  if (!position) return;
  const ReleaseDebugUnlockZone zone = ReleaseDebugUnlockSequence::ResolveZone(
      *position, Screen::Size(), Screen::SafeArea(), NativeServices::Current().debug_unlock);
  // The unscaled clock keeps a paused or slowed game from stretching the time-out between taps.
  if (_sequence->TryRecordClick(zone, Time::UnscaledNow())) UnlockReleaseDebug();
}

void ReleaseDebugUnlockManager::OnRelease() {
  _isEnabled = false;
  _isUnlocked = false;
  _sequence.reset();
}

bool ReleaseDebugUnlockManager::IsNaturalChineseUser() {
  if (ZuSDK::IsBuyUser()) return false;
  return IsChineseSystemLanguage(Device::Facts().system_language);
}

bool ReleaseDebugUnlockManager::IsChineseSystemLanguage(std::string_view language) {
  // Cuts at the first hyphen or underscore, so "zh-Hans" and "zh_CN" both give "zh"; a name with
  // neither is compared whole.
  return language.substr(0, language.find_first_of("-_")) == "zh";
}

std::optional<Vec2> ReleaseDebugUnlockManager::TryGetPointerBeganPosition() {
  for (const Touch& touch : Input::Touches()) {
    if (touch.phase == TouchPhase::Began) return touch.position;
  }
  return std::nullopt;
}

void ReleaseDebugUnlockManager::UnlockReleaseDebug() {
  _isUnlocked = true;
  DebugUtility::ConfigureBufferedLogCapture(true, false);
  if (auto* debug = LogicManager::Find<DebugUILogic>()) debug->EnsureReleaseDebugButtonVisible();
}

}  // namespace purlwick
