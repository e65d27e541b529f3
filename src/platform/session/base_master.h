// The first thing that start-up runs: the debug switch, the boot configuration and the session record.
#pragma once

#include <string>

#include "base/json.h"
#include "platform/session/session_record.h"

namespace purlwick {

// The publisher's settings for a build. They come enciphered, in a file of the content's Resources folder
// whose name is "ruxo" followed by the shifted key. A build without one has an empty record.
struct ProjectInfo {
  std::string ProjectId;
  std::string ReleaseProjectId;
  bool EnableEngineSDK = false;
  std::string EncryptedKey;
  std::string AttributionDevKey;
  std::string AttributionAppId;
  std::string TrackServerHost;
  std::string AbtestServerHost;
  std::string DecryptIv;
  std::string SignMagicNum;
  std::string Aes;
  std::string PublicKeyRsaXML;
  // In the file a field's key is its place in this list, from 1.
  PURLWICK_FIELDS(ProjectInfo, ProjectId, ReleaseProjectId, EnableEngineSDK, EncryptedKey, AttributionDevKey,
                  AttributionAppId, TrackServerHost, AbtestServerHost, DecryptIv, SignMagicNum, Aes,
                  PublicKeyRsaXML)

  // A failure is logged and gives an empty record.
  static ProjectInfo Load();
  // Throws JsonError on a value of the wrong kind.
  static ProjectInfo CreateFromDict(const Json& values);
};

struct BaseMaster {
  struct Loader {
    std::string key;
  };

  static void Init();

  static inline bool IsDebug = false;
  static inline ProjectInfo Project;
  static inline Loader AssetLoader;
  static inline SessionRecord Session;
};

}  // namespace purlwick
