#include "player/startup/ConnectivityManager.h"

#include <gtest/gtest.h>

#include "services/http/ListenThread.h"
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "services/http/NetHttpClient.h"
#include "support/EngineTest.h"

using Corvane::Utilities::ConnectivityManager;
using namespace std::chrono_literals;

namespace {

// A server on 127.0.0.1 for one test: "/ok" answers, "/fail" answers 500, "/hang" holds the
// request until the test ends (at most a few seconds). Each path counts its requests.
class ProbeServer {
public:
    ProbeServer() {
        server_.Get("/ok", [this](const httplib::Request&, httplib::Response& res) {
            ++ok;
            res.set_content("ok", "text/plain");
        });
        server_.Get("/fail", [this](const httplib::Request&, httplib::Response& res) {
            ++fail;
            res.status = 500;
        });
        server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            ++hang;
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, 5s, [this] { return release_; });
            res.status = 503;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = services::ListenInThread(server_);
    }
    ~ProbeServer() {
        Release();
        server_.stop();
        thread_.join();
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    std::atomic<int> ok{0}, fail{0}, hang{0};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

class ConnectivityManagerTest : public EngineTest {
protected:
    void SetUp() override {
        manager = &host.CreateObject("Connectivity").Add<ConnectivityManager>();
        manager->printDebugMessages = true;
        manager->http = std::make_shared<services::NetHttpClient>(&pool, 3s);
        manager->timeoutSeconds = 2.0;
    }
    void TearDown() override {
        server.Release();
        EngineTest::TearDown();
    }

    // Runs one probe to its answer: frames of 10 ms of engine time, 5 real milliseconds apart so the
    // request threads can work. The probe's limit counts engine time, so a loaded machine must still
    // get a loopback answer within it: 2 s of engine time is at least 1 s of wall time here.
    // Bounded: at most 30 s of engine time.
    std::optional<bool> Probe(const std::string& primary, const std::string& fallback) {
        manager->pingUrl = primary;
        manager->fallbackUrl = fallback;
        std::optional<bool> answer;
        int calls = 0;
        host.StartRoutine(manager->TestConnection([&](bool connected) {
            ++calls;
            answer = connected;
        }));
        for (int i = 0; i < 3000 && !answer; ++i) {
            host.Step(0.01);
            std::this_thread::sleep_for(5ms);
        }
        StepFrames(3);
        EXPECT_LE(calls, 1) << "the answer comes once";
        return answer;
    }

    ProbeServer server;
    engine::ThreadPoolExecutor pool{4}; // requests held by "/hang" must not starve the others
    ConnectivityManager* manager = nullptr;
    LogCapture log;
};

TEST_F(ConnectivityManagerTest, PrimaryAnswers) {
    EXPECT_EQ(Probe(server.Url("/ok"), server.Url("/fail")), true);
    EXPECT_EQ(server.ok, 1);
    EXPECT_EQ(server.fail, 0) << "no fallback request";
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "ConnectivityManager:: TestConnection"));
}

TEST_F(ConnectivityManagerTest, HttpErrorStatusFallsBackToTheSecondAddress) {
    EXPECT_EQ(Probe(server.Url("/fail"), server.Url("/ok")), true);
    EXPECT_EQ(server.fail, 1);
    EXPECT_EQ(server.ok, 1);
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "ConnectivityManager:: TestConnectionOtherURL"));
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "ConnectivityManager:: Connection Error::"))
        << "the fallback succeeded, so its error text is empty";
}

TEST_F(ConnectivityManagerTest, BothFailing) {
    EXPECT_EQ(Probe(server.Url("/fail"), "http://127.0.0.1:1/"), false);
    EXPECT_EQ(server.fail, 1);
    EXPECT_TRUE(log.Mentions("ConnectivityManager:: Connection Error::"));
}

TEST_F(ConnectivityManagerTest, EmptyAddressAnswersFalseWithoutARequest) {
    EXPECT_EQ(Probe("", server.Url("/ok")), false);
    EXPECT_EQ(server.ok, 0);
    EXPECT_EQ(log.Count("ConnectivityManager:: Ping URL in Connectivity Manager ( Inspector ) is missing"), 1);
    EXPECT_TRUE(log.Contains(common::LogLevel::Error,
                             "ConnectivityManager:: Ping URL in Connectivity Manager ( Inspector ) is missing"));
}

TEST_F(ConnectivityManagerTest, AServerThatNeverAnswersTimesOut) {
    // Far below the client's own limit: the probe's limit in real time ends the wait.
    EXPECT_EQ(Probe(server.Url("/hang"), server.Url("/hang")), false);
    EXPECT_GE(server.hang, 1);
    EXPECT_TRUE(log.Mentions("Connection Error::The request timed out"));
    host.SetTimeScale(0); // start-up probes while game time is stopped
    EXPECT_EQ(Probe(server.Url("/hang"), server.Url("/ok")), true);
}

TEST_F(ConnectivityManagerTest, LaterManagerRemovesItselfAndTheFirstSurvivesSceneChanges) {
    auto& second = host.CreateObject("Another").Add<ConnectivityManager>();
    (void)second;
    StepFrames(1);
    EXPECT_EQ(host.FindAll<ConnectivityManager>().size(), 1u);
    EXPECT_EQ(ConnectivityManager::Instance.Get(), manager);
    EXPECT_TRUE(manager->GetObject().GetScene()->IsPersistent());
}

} // namespace
