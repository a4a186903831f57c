/*
 * Runs the HTTP client against a small TLS server living on a second thread of the test program.
 * The fixture makes certificates in the data folder and names their authority to the client, so a
 * test picks a certificate, starts a server with it and requests a path. Transfers complete only
 * inside an engine frame, so tests step frames until the transfer is done and then look at it. The
 * server thread must be stopped and joined before its socket and TLS context are released.
 */
#include <gtest/gtest.h>

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <poll.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/device/TestCertificates.h"
#include "platform/core/Time.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Files.h"
#include "platform/device/Http.h"
#include "platform/device/Image.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {

// A loopback HTTPS server with one certificate, on a free port: one
// connection at a time, one request per connection.
class TlsServer {
public:
    // The defaults describe a plain success, so a route sets only what differs.
    struct Reply {
        int status = 200;
        std::string reason = "OK";
        std::string type = "text/plain";
        std::string body;
    };

    TlsServer(const std::string& cert, const std::string& key) {
        // A client that hangs up mid-reply must not end the test program.
        std::signal(SIGPIPE, SIG_IGN);
        ctx_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_file(ctx_, cert.c_str(), SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(ctx_, key.c_str(), SSL_FILETYPE_PEM);
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        // No port was set before the bind, so the system picked a free one; asking the socket for
        // its address is how Url learns it.
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, because Serve uses the context and the listening socket from its first
        // turn.
        thread_ = std::thread([this] { Serve(); });
    }
    ~TlsServer() {
        stop_ = true;
        // Serve still uses the socket and the context until it returns, so both are released only
        // after the join. The wait is short when idle, as the poll wakes every 50 ms.
        thread_.join();
        ::close(fd_);
        SSL_CTX_free(ctx_);
    }
    std::string Url(const std::string& path, const std::string& host = "localhost") const {
        return "https://" + host + ":" + std::to_string(port_) + path;
    }

private:
    // Matches the whole path. A request to /echo that is not a POST falls through to the 404, like
    // an unknown path.
    static Reply Route(const std::string& method, const std::string& path, const std::string& headers,
                       const std::string& body) {
        Reply r;
        if (path == "/hello") {
            r.body = "bonjour";
        } else if (path == "/secret") {
            r = {401, "Unauthorized", "text/plain", "go away"};
        } else if (method == "POST" && path == "/echo") {
            nlohmann::ordered_json j;
            j["body"] = body;
            auto at = headers.find("Content-Type: ");
            // 14 is the length of "Content-Type: ". If this is the last header, no line end
            // follows it in the head; the count then becomes huge and substr stops at the end of
            // the text.
            j["type"] = at == std::string::npos ? "" : headers.substr(at + 14, headers.find("\r\n", at) - at - 14);
            r.type = "application/json";
            r.body = j.dump();
        } else if (path == "/picture") {
            Image img;
            img.Reset(4, 3);
            img.EncodePng(r.body);
            r.type = "image/png";
        } else {
            r = {404, "Not Found", "text/plain", ""};
        }
        return r;
    }

    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The timeout lets the loop look at stop_ even when no client comes; waiting in accept
            // would block the destructor's join.
            if (::poll(&p, 1, 50) <= 0) continue;
            int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            SSL* ssl = SSL_new(ctx_);
            SSL_set_fd(ssl, client);
            // A client that rejects the certificate breaks off here. The connection is then just
            // closed and the loop goes on to the next one.
            if (SSL_accept(ssl) == 1) Answer(ssl);
            SSL_free(ssl);
            ::close(client);
        }
    }

    void Answer(SSL* ssl) {
        std::string in;
        char buf[4096];
        size_t headerEnd = std::string::npos;
        size_t need = 0;
        for (;;) {
            int n = SSL_read(ssl, buf, sizeof buf);
            // The client left before its request was complete, so there is nobody to answer.
            if (n <= 0) return;
            in.append(buf, static_cast<size_t>(n));
            // Searches everything received so far, so a blank line split between two reads is
            // still found. Once found, the position is kept and the length is not parsed again.
            if (headerEnd == std::string::npos && (headerEnd = in.find("\r\n\r\n")) != std::string::npos) {
                auto cl = in.find("Content-Length: ");
                // A match past the head belongs to the body and does not count. Without the header
                // the need is 0, so a GET is complete at its blank line.
                need = cl != std::string::npos && cl < headerEnd ? std::stoul(in.substr(cl + 16)) : 0;
            }
            // The 4 is the blank line itself: a head of 100 bytes with a 13-byte body is complete
            // at 117 bytes.
            if (headerEnd != std::string::npos && in.size() >= headerEnd + 4 + need) break;
        }
        std::string head = in.substr(0, headerEnd);
        std::string method = head.substr(0, head.find(' '));
        // For "GET /hello HTTP/1.1" the method has 3 characters and the second space is at 10, so
        // this takes 10 - 3 - 1 = 6 characters from position 4, "/hello".
        std::string path = head.substr(method.size() + 1, head.find(' ', method.size() + 1) - method.size() - 1);
        Reply r = Route(method, path, head, in.substr(headerEnd + 4, need));
        std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " + r.reason + "\r\nContent-Type: " + r.type +
                          "\r\nContent-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n" + r.body;
        SSL_write(ssl, out.data(), static_cast<int>(out.size()));
        SSL_shutdown(ssl);
    }

    SSL_CTX* ctx_ = nullptr;
    int fd_ = -1;
    int port_ = 0;
    // Atomic because the test's thread sets it while the server's thread reads it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

class HttpTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(dataDir);
        certs = testcerts::Make(dataDir.string());
        Http::SetCAFile(certs.ca);
    }
    void TearDown() override {
        // The authority is a static setting, so it is cleared here and does not carry over to
        // later tests.
        Http::SetCAFile("");
        EngineTest::TearDown();
    }
    // Steps frames until the transfer is done (the completion runs inside a frame).
    void Finish(const std::shared_ptr<HttpTransfer>& t, double seconds = 10) {
        // Real time has to pass for the network and the server thread, hence the sleep. At 5 ms a
        // turn, 200 turns are about a second, so the default gives up after some 10 seconds.
        for (int i = 0; i < seconds * 200 && !t->isDone(); ++i) {
            engine->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(t->isDone()) << t->request().url;
    }
    testcerts::Set certs;
};

TEST_F(HttpTest, CertificatesAreCheckedAgainstTheNamedAuthority) {
    struct Case { std::string cert; const char* host; bool ok; };
    // The good certificate has to hold for both the name and the numeric address. The other three
    // must each be refused.
    for (const Case& c : {Case{certs.good, "localhost", true}, Case{certs.good, "127.0.0.1", true},
                          Case{certs.selfSigned, "localhost", false}, Case{certs.wrongHost, "localhost", false},
                          Case{certs.expired, "localhost", false}}) {
        // A server carries one certificate, so each row gets its own, shut down at the end of the
        // turn.
        TlsServer server(c.cert, certs.key);
        auto t = Http::Get(server.Url("/hello", c.host));
        Finish(t);
        EXPECT_EQ(t->succeeded(), c.ok) << c.cert << " " << c.host << ": " << t->error();
        if (c.ok) {
            EXPECT_EQ(t->status(), 200);
            EXPECT_EQ(t->text(), "bonjour");
        } else {
            // The connection failed before any HTTP reply, so there is no status, only an error
            // text.
            EXPECT_EQ(t->status(), 0);
            EXPECT_FALSE(t->error().empty());
        }
    }
    // Without the test's authority the good certificate is unknown too.
    Http::SetCAFile("");
    TlsServer server(certs.good, certs.key);
    auto t = Http::Get(server.Url("/hello"));
    Finish(t);
    EXPECT_FALSE(t->succeeded());
}

TEST_F(HttpTest, RepliesErrorsAndCompletionOnTheMainThread) {
    TlsServer server(certs.good, certs.key);
    auto main = std::this_thread::get_id();
    std::thread::id ranOn;
    // No frame has this number, so the check below also fails if the callback never ran.
    int frameOfCompletion = -1;
    auto t = Http::Get(server.Url("/secret"), [&](HttpTransfer& done) {
        ranOn = std::this_thread::get_id();
        frameOfCompletion = static_cast<int>(Time::frameCount);
    });
    Finish(t);
    EXPECT_EQ(ranOn, main);
    EXPECT_GT(frameOfCompletion, 0) << "delivered inside a frame";
    EXPECT_EQ(t->status(), 401);
    EXPECT_TRUE(t->unauthorized());
    // For a reply with a failing status, the error is the status and the reason as the server sent
    // them.
    EXPECT_EQ(t->error(), "401 Unauthorized");

    auto missing = Http::Get(server.Url("/missing"));
    Finish(missing);
    EXPECT_EQ(missing->status(), 404);
    EXPECT_EQ(missing->error(), "404 Not Found");

    // The members are deliberately out of alphabetical order, so a body that was parsed and
    // written again with sorted keys would not match.
    auto json = Http::Post(server.Url("/echo"), R"({"b":1,"a":2})", "application/json");
    Finish(json);
    auto reply = nlohmann::ordered_json::parse(json->text());
    EXPECT_EQ(reply["body"], R"({"b":1,"a":2})");
    EXPECT_EQ(reply["type"], "application/json");
    EXPECT_EQ(reply.begin().key(), "body") << "member order kept";

    // An unescaped & would start a new pair, and a bare + reads as a space in a form, so both must
    // be escaped. The é becomes its two UTF-8 bytes.
    auto form = Http::PostForm(server.Url("/echo"), {{"userId", "a&b"}, {"email", "zoé+1@example.org"}});
    Finish(form);
    auto formReply = nlohmann::json::parse(form->text());
    EXPECT_EQ(formReply["body"], "userId=a%26b&email=zo%C3%A9%2B1%40example.org");
    EXPECT_EQ(formReply["type"], "application/x-www-form-urlencoded");

    std::string path = DataFolder::Path() + "/imgUser/kid.png";
    Files::CreateDirectory(DataFolder::Path() + "/imgUser");
    auto pic = Http::DownloadToFile(server.Url("/picture"), path);
    Finish(pic);
    Image img;
    ASSERT_TRUE(img.LoadFile(path));
    EXPECT_EQ(img.width(), 4);
    EXPECT_EQ(pic->downloadProgress(), 1.f);
}

TEST_F(HttpTest, AServerThatNeverAnswersTimesOut) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Nobody ever accepts. The system still completes the TCP connection from the backlog, so the
    // client connects and then waits for a TLS answer that does not come, rather than being
    // refused.
    ASSERT_EQ(::listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    HttpRequest r;
    r.url = "https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/never";
    r.timeoutMs = 300;
    auto t = Http::Send(r);
    // The bound of about 5 seconds is far above the 300 ms limit, so the transfer's own timeout
    // ends the wait.
    Finish(t, 5);
    EXPECT_TRUE(t->timedOut());
    EXPECT_FALSE(t->succeeded());
    ::close(fd);

    // An aborted transfer never completes.
    bool ran = false;
    auto late = Http::Get("https://127.0.0.1:1/none", [&](HttpTransfer&) { ran = true; });
    // No frame has run since the request, so the callback cannot have fired yet; the frames that
    // follow give it every chance to.
    late->Abort();
    engine->StepFrames(20);
    EXPECT_FALSE(ran);
}

TEST(HttpEscape, EscapesPathSeparatorsAndReservedCharacters) {
    struct Case { const char* in; const char* out; };
    // The slash is escaped as well, so a text stays within one path segment. A space becomes %20,
    // not a plus, and a real plus becomes %2B, which lets every row be turned back exactly.
    for (const Case& c : {Case{"abc-._~", "abc-._~"}, Case{"a b/c\\d", "a%20b%2Fc%5Cd"}, Case{"é", "%C3%A9"},
                          Case{"?&=#+", "%3F%26%3D%23%2B"}}) {
        EXPECT_EQ(Http::EscapeURL(c.in), c.out);
        EXPECT_EQ(Http::UnescapeURL(c.out), c.in);
    }
}
