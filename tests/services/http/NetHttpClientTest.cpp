/*
 * Runs NetHttpClient against real sockets on the loopback interface, so replies, refusals and
 * timeouts come from the network stack and not from a mock. A request goes through three steps:
 * the client queues it on the fixture's manual executor, Finish runs the queue on the test's own
 * thread, and the completed task yields an HttpResponse. LoopbackServer answers from a second
 * thread meanwhile, while SilentServer and ClosedPort supply the cases in which no reply arrives.
 * CheckHttpUrl is tested directly, since it needs neither a client nor a server.
 */
#include "services/http/NetHttpClient.h"
#include "services/http/ListenThread.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <thread>

#include <gtest/gtest.h>

using namespace services;
using namespace std::chrono_literals;

namespace {

// A server on 127.0.0.1 for one test, on a port the system picks; stopped on destruction.
class LoopbackServer {
public:
    LoopbackServer() {
        // Two-second limits keep a stalled connection from holding the server thread, which the
        // destructor has to join.
        server_.set_read_timeout(2, 0);
        server_.set_write_timeout(2, 0);
        server_.Get("/ok",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_.Post("/upload", [](const httplib::Request& req, httplib::Response& res) {
            std::string echo;
            // The echo puts name, content and file name into one string, so a single comparison
            // covers them all. A field "uid" holding "42" without a file name becomes "uid=42();".
            for (const auto& [name, file] : req.files) echo += name + "=" + file.content + "(" + file.filename + ");";
            res.set_content(echo, "text/plain");
        });
        // Binding comes before the thread starts, so port_ is already set when the constructor
        // returns and Url can be called at once.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = services::ListenInThread(server_);
    }
    ~LoopbackServer() {
        // The order matters: join waits for the listening loop to return, and stop is what ends
        // that loop.
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// A socket that is listening but never accepts or answers: connections succeed, replies never come.
class SilentServer {
public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The zeroed address leaves the port at 0, which asks the system for a free one;
        // getsockname below reads back the number it chose.
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // From here the kernel completes handshakes by itself and queues the connections, so a
        // client connects although accept is never called.
        listen(fd_, 4);
        socklen_t size = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &size);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { close(fd_); }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback port with nothing listening on it.
int ClosedPort() {
    // The port number is copied into the return value before probe is destroyed, so the caller
    // gets a number the system has just handed out and released.
    SilentServer probe;
    return probe.Port(); // closed again when probe goes
}

class NetHttpClientTest : public testing::Test {
protected:
    // Takes the task by value: the caller's copy and this one refer to the same request. An
    // incomplete task fails the test and gives an empty response, so Result is not called on a
    // task that has none.
    HttpResponse Finish(engine::Task<HttpResponse> task) {
        workers.RunAll(); // the request runs here, bounded by the client's timeout
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Result() : HttpResponse{};
    }
    // Declared before the client, which keeps a pointer to it, so it is built first and destroyed
    // last.
    engine::ManualExecutor workers;
    NetHttpClient client{&workers, 2s};
};

TEST_F(NetHttpClientTest, GetTellsSuccessFromErrorStatus) {
    LoopbackServer server;
    auto pending = client.Get(server.Url("/ok"));
    EXPECT_FALSE(pending.IsDone()) << "the request waits for a worker";
    const auto ok = Finish(pending);
    EXPECT_EQ(ok.kind, HttpResultKind::Success);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "hello");
    EXPECT_EQ(ok.error, "");

    const auto missing = Finish(client.Get(server.Url("/missing")));
    // A reply with status 404 is a ProtocolError: the server was reached and the status is kept,
    // unlike a ConnectionError, where no reply came.
    EXPECT_EQ(missing.kind, HttpResultKind::ProtocolError);
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.Succeeded());
}

TEST_F(NetHttpClientTest, FailuresWithoutAReplyAreConnectionErrors) {
    const auto refused = Finish(client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
    EXPECT_EQ(refused.kind, HttpResultKind::ConnectionError);
    EXPECT_NE(refused.error, "");

    // These addresses are turned down before any work is queued, so the tasks are complete without
    // Finish. The Pending check after the loop confirms that no request was left on the executor.
    for (const std::string url : {"", "not a url", "ftp://127.0.0.1/file", "file:///etc/passwd"}) {
        auto task = client.Get(url);
        ASSERT_TRUE(task.IsCompleted()) << "answered at once, without a request: " << url;
        EXPECT_EQ(task.Result().kind, HttpResultKind::ConnectionError) << url;
        EXPECT_NE(task.Result().error, "");
    }
    EXPECT_EQ(workers.Pending(), 0u);
}

TEST(CheckHttpUrl, TakesHttpAddressesOnlyAndReadsALongOneInOnePass) {
    const std::pair<std::string, std::string> cases[] = {
        {"http://127.0.0.1:8080/probe?x=1#top", ""},
        {"HTTPS://Example.com", ""},
        {"http://host?q", ""},
        {"https://host/#a fragment may hold spaces", ""},
        {"", "No address was given"},
        {"https://" + std::string(MaxUrlBytes, 'a'), "The address is longer than 2048 bytes"},
        {"file:///etc/passwd", "Only http and https addresses can be fetched"},
        {"ftp://127.0.0.1/file", "Only http and https addresses can be fetched"},
        {"not a url", "The address is not a valid URL"},
        {"1http://host/", "The address is not a valid URL"},
        {"http://", "The address is not a valid URL"},
        {"http:///path", "The address is not a valid URL"},
        {"http://host/a b", "The address is not a valid URL"},
        {"http://host/#line\nbreak", "The address is not a valid URL"},
    };
    for (const auto& [url, says] : cases) EXPECT_EQ(CheckHttpUrl(url), says) << url.substr(0, 40);
    // Once a pattern's recursion, which a long address overflowed.
    EXPECT_EQ(CheckHttpUrl("http://h/" + std::string(MaxUrlBytes - 9, 'a')), "");
}

TEST_F(NetHttpClientTest, AServerThatNeverAnswersTimesOut) {
    SilentServer silent;
    // Replaces the fixture's two seconds before the request is made. The connection itself
    // succeeds here, so it is the wait for a reply that has to run out.
    client.SetTimeout(300ms);
    const auto start = std::chrono::steady_clock::now();
    const auto reply = Finish(client.Get("http://127.0.0.1:" + std::to_string(silent.Port()) + "/"));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(reply.kind, HttpResultKind::ConnectionError);
    EXPECT_NE(reply.error, "");
    EXPECT_LT(took, 5s) << "bounded by the timeout, not left waiting";
}

TEST_F(NetHttpClientTest, TimeoutsAreAlwaysBounded) {
    client.SetTimeout(0ms);
    EXPECT_EQ(client.Timeout(), HttpClient::DefaultTimeout);
    client.SetTimeout(-5ms);
    EXPECT_EQ(client.Timeout(), HttpClient::DefaultTimeout);
    // Too large a value is cut to the maximum, while zero and negative values above fall back to
    // the default; no setting means waiting without end.
    client.SetTimeout(std::chrono::hours(24));
    EXPECT_EQ(client.Timeout(), HttpClient::MaxTimeout);
}

TEST_F(NetHttpClientTest, PostsMultipartFields) {
    LoopbackServer server;
    const auto reply = Finish(client.PostMultipart(
        server.Url("/upload"), {{"uid", "42", "", ""}, {"log", "line one\nline two", "logs.txt", "text/plain"}}));
    EXPECT_EQ(reply.kind, HttpResultKind::Success);
    // httplib keeps the fields in a map sorted by name, so "log" comes before "uid" although it
    // was posted second.
    EXPECT_EQ(reply.body, "log=line one\nline two(logs.txt);uid=42();") << "the server lists fields by name";
}

} // namespace
