// Local notifications on a desktop. The permission is asked for as a phone would and its answer is kept; what
// is scheduled goes to the request log, and falls due only while the game runs.
#pragma once

#include <filesystem>
#include <map>

#include "framework/device/notification_service.h"
#include "host/host_settings.h"
#include "host/request_log.h"

namespace purlwick {

class DesktopNotifications final : public NotificationService {
 public:
  DesktopNotifications(const HostSettings& settings, RequestLog& log,
                       const std::filesystem::path& data_folder);

  void CreateChannel(const NotificationChannel& channel) override;
  NotificationPermission Permission() override {
    return asking_ ? NotificationPermission::RequestPending : permission_;
  }
  void RequestPermission() override;
  PermissionAnswer LastPermissionAnswer() override;
  int Schedule(Notification notification) override;
  void CancelAllScheduled() override { scheduled_.clear(); }
  void CancelAllDelivered() override { delivered_.clear(); }
  NotificationStatus Status(int identifier) override;
  void QueryLastResponded(std::function<void(std::optional<Notification>)> answer) override {
    answer(OpeningNotification());
  }
  std::optional<Notification> OpeningNotification() override;
  void SetReceivedHandler(std::function<void(const Notification&)> handler) override {
    received_ = std::move(handler);
  }

  // The permission dialog is up while this holds, and gives the player's answer.
  bool IsAsking() const { return asking_; }
  void Answer(bool allow);
  void DeliverDue();

 private:
  const HostSettings& settings_;
  RequestLog& log_;
  std::filesystem::path answer_file_;
  NotificationPermission permission_ = NotificationPermission::NotRequested;
  // The answer's file could not be read for now, and is not written over this run.
  bool out_of_reach_ = false;
  bool asking_ = false;
  int last_identifier_ = 0;
  std::map<int, Notification> scheduled_, delivered_;
  std::function<void(const Notification&)> received_;
};

}  // namespace purlwick
