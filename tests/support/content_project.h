// A small content folder of a test's own, packed by the real purlwick-pack.
#pragma once

#include <cstdlib>

#include "base/files.h"
#include "base/format.h"
#include "support/paths.h"

namespace purlwick::test {

class ContentProject {
 public:
  ContentProject() {
    SetServer("");
    Write("hot_update_profile.json", R"({"ResourceRules": [], "Features": []})");
  }

  std::filesystem::path Path(std::string_view name) const { return root_.Path() / name; }
  void Write(std::string_view file, std::string_view text) const {
    WriteFileAtomically(Path("content") / file, text);
  }

  // Empty for a game without one.
  void SetServer(const std::string& url, const std::string& fallback = "") const {
    Write("release.json",
          Format(R"({{"environment": "debug", "remoteEnabled": {0}, "primaryCdnBaseUrl": "{1}",
                                      "fallbackCdnBaseUrl": "{2}"}})",
                 url.empty() ? "false" : "true", url, fallback));
  }

  // Into Path("game") and Path("server"). Each gives the packer's errors, which are none on success.
  std::string Build() const { return Run("--out game"); }
  std::string Publish() const { return Run("--publish server"); }

  std::string Run(const std::string& arguments) const {
    const std::string command =
        Format("cd '{0}' && '{1}' --cache cache {2} >output 2>errors", root_.Path().string(),
               (BuildRoot() / "bin/purlwick-pack").string(), arguments);
    return std::system(command.c_str()) == 0 ? "" : "failed: " + ReadFile(Path("errors")).value_or("");
  }

 private:
  TempFolder root_;
};

}  // namespace purlwick::test
