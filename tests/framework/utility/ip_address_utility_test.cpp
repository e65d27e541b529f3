/*
 * Runs the external address lookup against a local HTTP server on its own thread, stepping the
 * routine by hand until it ends. Only a successful answer reaches the callback, with its body
 * untrimmed; the other two endpoints leave one log line each.
 */
#include "framework/utility/ip_address_utility.h"

#include <httplib.h>

#include <thread>

#include "base/guard.h"
#include "support/framework_fixture.h"

namespace purlwick {
namespace {

using IPAddressUtilityTest = test::FrameworkFixture;

TEST_F(IPAddressUtilityTest, HandsOverTheBodyOrOnlyLogs) {
  httplib::Server server;
  server.Get("/", [](const auto&, httplib::Response& response) {
    response.set_content("203.0.113.7\n", "text/plain");
  });
  const std::string url = Format("http://127.0.0.1:{0}/", server.bind_to_any_port("127.0.0.1"));
  std::jthread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
  // Declared after the thread, so it is destroyed first: the server must stop before the jthread
  // joins, or the join would wait forever.
  const Finally stop([&] {
    server.stop();
    IPAddressUtility::Endpoint.clear();
  });

  std::vector<std::string> answers;
  for (const std::string& endpoint : {url, url + "missing", std::string()}) {
    IPAddressUtility::Endpoint = endpoint;
    const Routine lookup = StartRoutine(
        Owner::Forever(),
        IPAddressUtility::GetExternalIPAddress([&](const std::string& ip) { answers.push_back(ip); }));
    while (lookup.IsRunning()) Step();
  }
  EXPECT_EQ(answers, std::vector<std::string>{"203.0.113.7\n"});
  EXPECT_EQ(Logged("[IPAddressUtility]"), 2);
}

}  // namespace
}  // namespace purlwick
