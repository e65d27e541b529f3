// The native SDK's stand-in, behind the real wire: the game cannot tell. It answers from the host file.
#pragma once

#include <optional>
#include <string>

#include "host/ad_player.h"
#include "host/host_settings.h"
#include "host/message_queue.h"
#include "host/request_log.h"
#include "platform/device/native_services.h"

namespace purlwick {

class DesktopSdk final : public IAppBase {
 public:
  DesktopSdk(const HostSettings& settings, RequestLog& log, MessageQueue& messages, AdPlayer& ads)
      : settings_(settings), log_(log), messages_(messages), ads_(ads) {}

  // A request that makes no sense gets a reply with an error code and no data.
  std::string HandleRequest(const std::string& request) override;

 private:
  Json Answer(ZuSdkConst method, const Json& params);
  // `none` when there is no value; throws when there is one that `fits` refuses.
  Json AnswerAb(const Json& params, bool (Json::*fits)() const, Json none) const;
  const Json* FindAbValue(const std::string& key) const;
  void SetAbGroup(int group);

  const HostSettings& settings_;
  RequestLog& log_;
  MessageQueue& messages_;
  AdPlayer& ads_;
  std::optional<int> ab_group_;
  int shows_ = 0;
  bool announced_ = false;
};

}  // namespace purlwick
