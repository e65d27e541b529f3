#include "engine/net/http_request.h"

#include <gmock/gmock.h>

#include "support/await.h"
#include "support/loopback_server.h"
#include "support/paths.h"

namespace purlwick {
namespace {

using testing::HasSubstr;

class HttpRequestTest : public testing::Test {
 protected:
  HttpRequestTest() { WriteFileAtomically(folder.Path() / "file", "0123456789"); }

  HttpRequest& Get(const std::string& url, HttpOptions options = {}) {
    request.emplace(url, std::move(options));
    test::StepUntil([&] { return request->IsDone(); });
    return *request;
  }

  test::TempFolder folder;
  test::LoopbackServer server{folder.Path()};
  std::optional<HttpRequest> request;
};

TEST_F(HttpRequestTest, GivesTheBodyOrAnErrorWithTheStatus) {
  EXPECT_EQ(Get(server.Url() + "/file").Text(), "0123456789");
  EXPECT_TRUE(request->Succeeded());
  EXPECT_THAT(Get(server.Url() + "/other").Error(), HasSubstr("HttpCode=404"));
  EXPECT_EQ(request->Text(), "");
  EXPECT_THAT(Get(server.Url() + "/file", {.max_bytes = 9}).Error(), HasSubstr("too long"));
  EXPECT_THAT(Get("file://" + (folder.Path() / "file").string()).Error(), HasSubstr("HttpCode=0"));

  server.SetTamper([](const auto&, auto& response) { test::LoopbackServer::CutOff(response, 4); });
  EXPECT_FALSE(Get(server.Url() + "/file").Succeeded());
}

TEST_F(HttpRequestTest, GivesUpOnASilentServer) {
  std::atomic<bool> released = false;
  server.SetTamper([&](const auto&, auto&) { released.wait(false); });
  EXPECT_THAT(Get(server.Url() + "/file", {.timeout_seconds = 0.05}).Error(), HasSubstr("Timeout"));
  EXPECT_THAT(Get(server.Url() + "/file", {.stall_seconds = 1}).Error(), HasSubstr("Timeout"));
  released = true;
  released.notify_all();
  server.SetTamper(nullptr);
}

TEST_F(HttpRequestTest, ResumesAFileWithoutSpoilingIt) {
  const HttpOptions resume{.file = folder.Path() / "part", .resume = true};
  WriteFileAtomically(resume.file, "abcd");
  EXPECT_FALSE(Get(server.Url() + "/other", resume).Succeeded());
  EXPECT_EQ(ReadFile(resume.file), "abcd");

  EXPECT_EQ(Get(server.Url() + "/file", resume).ReceivedBytes(), 10);
  EXPECT_EQ(ReadFile(resume.file), "abcd456789");

  // A server that knows nothing of ranges.
  WriteFileAtomically(resume.file, "abcd");
  server.SetTamper([](const httplib::Request& asked, httplib::Response& response) {
    const_cast<httplib::Request&>(asked).ranges.clear();
    response.status = 200;
  });
  EXPECT_TRUE(Get(server.Url() + "/file", resume).Succeeded());
  EXPECT_EQ(ReadFile(resume.file), "0123456789");
}

// A link where the download goes (to a file elsewhere, or to none yet) is moved aside: the body goes to a
// file of its own, and nothing elsewhere is written or made.
TEST_F(HttpRequestTest, NeverWritesADownloadThroughALink) {
  const test::TempFolder outside;
  const std::filesystem::path elsewhere = outside.Path() / "elsewhere", nowhere = outside.Path() / "nowhere";
  // Shorter than the body, so that a resumed download asks for the rest of it.
  WriteFileAtomically(elsewhere, "abcd");
  for (const bool resume : {false, true}) {
    for (const std::filesystem::path& target : {elsewhere, nowhere}) {
      SCOPED_TRACE(target.filename().string() + (resume ? ", resumed" : ""));
      const HttpOptions options{.file = folder.Path() / "part", .resume = resume};
      std::filesystem::remove(options.file);
      std::filesystem::create_symlink(target, options.file);
      Get(server.Url() + "/file", options);
      EXPECT_EQ(ReadFile(elsewhere), "abcd");
      EXPECT_FALSE(std::filesystem::exists(nowhere));
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(options.file)));
      // A download resumed from what the link led to holds only the rest: the bundle's hash refuses it.
      if (!resume || target == nowhere) EXPECT_EQ(ReadFile(options.file), "0123456789");
      std::filesystem::remove(folder.Path() / "part.damaged");
    }
  }
}

}  // namespace
}  // namespace purlwick
