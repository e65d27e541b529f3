// A static file server on this machine that a test can make misbehave.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "base/files.h"

namespace purlwick::test {

class LoopbackServer {
 public:
  // Sees each response before it is sent, on the server's thread.
  using Tamper = std::function<void(const httplib::Request&, httplib::Response&)>;

  explicit LoopbackServer(std::filesystem::path root) : root_(std::move(root)) {
    setenv("no_proxy", "127.0.0.1", 1);
    server_.set_keep_alive_max_count(1);
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      if (const auto bytes = ReadFile(root_ / request.path.substr(1))) {
        response.set_content(*bytes, "application/octet-stream");
      } else {
        response.status = 404;
        response.set_content("not found", "text/plain");
      }
      std::unique_lock lock(mutex_);
      paths_.push_back(request.path);
      if (tamper_) tamper_(request, response);
      released_.wait(lock, [&] { return !Held(request.path); });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    Release();
    server_.stop();
    thread_.join();
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void SetTamper(Tamper tamper) {
    const std::lock_guard lock(mutex_);
    tamper_ = std::move(tamper);
  }
  // Answers every path that contains `piece` with this status and body.
  void Answer(std::string piece, int status, std::string body = "error") {
    SetTamper([=](const httplib::Request& request, httplib::Response& response) {
      if (request.path.find(piece) == std::string::npos) return;
      response.status = status;
      response.body = body;
    });
  }

  // Holds back every answer to a path that contains `piece` until Release, as a slow server would; the
  // other answers go on meanwhile.
  void Hold(std::string piece) {
    const std::lock_guard lock(mutex_);
    held_ = std::move(piece);
  }
  void Release() {
    {
      const std::lock_guard lock(mutex_);
      held_.clear();
    }
    released_.notify_all();
  }

  int Requests(std::string_view piece) const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(std::ranges::count_if(
        paths_, [&](const std::string& path) { return path.find(piece) != path.npos; }));
  }

  // Promises the whole body, sends the first `length` bytes and hangs up.
  static void CutOff(httplib::Response& response, std::size_t length) {
    const std::string body = std::exchange(response.body, "");
    response.set_content_provider(body.size(), "application/octet-stream",
                                  [body, length](std::size_t, std::size_t, httplib::DataSink& sink) {
                                    sink.write(body.data(), length);
                                    return false;
                                  });
  }

 private:
  bool Held(const std::string& path) const { return !held_.empty() && path.find(held_) != path.npos; }

  std::filesystem::path root_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> paths_;
  Tamper tamper_;
  std::string held_;
  std::condition_variable released_;
};

}  // namespace purlwick::test
