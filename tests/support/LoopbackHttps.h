#pragma once
// An HTTPS server on 127.0.0.1 for tests, with a certificate of a test
// authority (which the test names to the HTTP client). Register handlers
// (cpp-httplib's) on server(), then Start(); it runs until destroyed.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/device/TestCertificates.h"

class LoopbackHttps {
public:
    explicit LoopbackHttps(const std::string& dir)
        : certs_(testcerts::Make(dir)), server_(certs_.good.c_str(), certs_.key.c_str()) {
        // One request a connection, so stopping never waits for an idle client.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
    }
    void Start() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~LoopbackHttps() { Stop(); }
    // Stops listening and waits for the requests being handled: an owner
    // whose handlers use its own members calls this before they go.
    void Stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    httplib::SSLServer& server() { return server_; }
    const std::string& caFile() const { return certs_.ca; }
    std::string url(const std::string& path) const { return "https://localhost:" + std::to_string(port_) + path; }

private:
    testcerts::Set certs_;
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
};
