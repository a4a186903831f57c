#pragma once
// A plain-http server on 127.0.0.1 for tests (the connectivity probe is
// plain http). Register handlers (cpp-httplib's) on server(), then Start();
// it runs until destroyed.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

class LoopbackHttp {
public:
    LoopbackHttp() {
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
    }
    void Start() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~LoopbackHttp() { Stop(); }
    // Stops listening and waits for the requests being handled: an owner
    // whose handlers use its own members calls this before they go.
    void Stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;
    httplib::Server& server() { return server_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};
