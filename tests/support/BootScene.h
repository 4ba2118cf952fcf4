/*
 * Puts the start-up under a test's control, from the scripted answers to the dialogs a player
 * would see. A test fills in the answers and failures, calls Boot, steps frames and presses
 * buttons, then reads what the recorders collected. The replaced steps look at the failure fields
 * when they are called, and the HTTP client takes its answers from queues, so an outcome can
 * differ between a first attempt and a retry. Dialogs are found and pressed by the text on their
 * buttons.
 */
#pragma once
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sodium.h>

#include "common/Service.h"
#include "dialogs/GenericModal.h"
#include "dialogs/ModalManager.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "player/cloud/DBProcessor.h"
#include "player/startup/AppUpdate.h"
#include "player/startup/CloudAuth.h"
#include "player/startup/ConnectedCoroutine.h"
#include "player/startup/ConnectivityManager.h"
#include "player/startup/StartupSeams.h"
#include "services/auth/EmbeddedAuth.h"
#include "services/device/LocalDevice.h"
#include "services/http/HttpClient.h"
#include "shell/startup/GameStartup.h"
#include "support/EngineTest.h"
#include "support/OpenDialog.h"
#include "support/TempFolder.h"
#include "support/TestCloud.h"

// An HTTP client whose answers the test decides per address (true: 200, false: 503; none left:
// 503). Answers arrive on the main thread a frame later, as a real request's would.
class ScriptedHttp final : public services::HttpClient {
public:
    // Each request uses up one answer of its address: with {false, true} queued, the first gets
    // 503, the second 200 and a third 503 again. The address is recorded whatever the answer.
    engine::Task<services::HttpResponse> Get(const std::string& url) override {
        requests.push_back(url);
        bool ok = false;
        if (auto it = answers.find(url); it != answers.end() && !it->second.empty()) {
            ok = it->second.front();
            it->second.pop_front();
        }
        auto source = std::make_shared<engine::TaskSource<services::HttpResponse>>();
        services::HttpResponse response;
        response.kind = ok ? services::HttpResultKind::Success : services::HttpResultKind::ProtocolError;
        response.status = ok ? 200 : 503;
        if (!ok) response.error = "HTTP error status 503";
        // The lambda holds the source by shared pointer, because Get has returned by the time the
        // queue runs it. The caller therefore gets a task that is still pending, and code that
        // expects an immediate result is caught out.
        engine::Host::Current().MainQueue().Post([source, response] { source->SetResult(response); });
        return source->GetTask();
    }
    // Completes at once with a default response and is not added to the recorded requests.
    engine::Task<services::HttpResponse> PostMultipart(const std::string&,
                                                       const std::vector<services::MultipartField>&) override {
        return engine::Task<services::HttpResponse>::FromResult({});
    }
    // Ignored: no answer here depends on waiting, and Timeout keeps reporting the default.
    void SetTimeout(std::chrono::milliseconds) override {}
    std::chrono::milliseconds Timeout() const override { return DefaultTimeout; }

    std::map<std::string, std::deque<bool>> answers;
    std::vector<std::string> requests;
};

// The game's start-up over fakes: the shipped content, English, a scripted database, the embedded
// sign-in service and a local device in a fresh folder, the probe answered by a scripted client; the
// start-up steps other parts own replaced by recorders. Nothing starts until Boot(), which builds the
// boot scene "loader" as the game does.
class BootSceneTest : public EngineTest {
protected:
    static constexpr const char* Primary = "http://primary.test/";
    static constexpr const char* Fallback = "http://fallback.test/";

    BootSceneTest() {
        SetFixedClock(common::DateTime(2024, 5, 1, 10, 45, 12, common::DateTimeKind::Utc), 180);
        // Climbs two levels from the fixtures folder: with root/tests/fixtures it arrives at
        // root/content.
        const auto content = std::filesystem::path(STORIES_FIXTURES) / ".." / ".." / "content";
        GameStartup::LoadTexts(content);
        GameStartup::LoadContent(host, content);

        store = std::make_shared<services::Store>(folder.Path());
        services::EmbeddedAuth::Options options;
        // libsodium's lowest cost settings keep password hashing quick; stronger ones would slow
        // down each test that signs in with a password.
        options.passwordOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
        options.passwordMemLimit = crypto_pwhash_MEMLIMIT_MIN;
        auth = std::make_shared<services::EmbeddedAuth>(store, options);
        device = std::make_shared<services::LocalDevice>(folder.Path());
        // The database is the one TestCloud put in its slot.
        GameStartup::WireServices({.auth = auth, .device = device, .http = http});
        GameStartup::StartLanguage("English");
    }

    // Must come before anything that uses probe, driver or cloudAuth. Failures and catalogues may
    // be changed after it, since the steps capture the fixture and read its fields on each call.
    void Boot() {
        GameStartup::BootOptions options{Primary, Fallback, {}};
        options.steps.updateCatalogues = [this] {
            // Counted before the outcome is chosen, so failed updates are included. An empty
            // catalogueFailure means success.
            ++catalogueUpdates;
            return catalogueFailure.empty() ? engine::Task<std::vector<std::string>>::FromResult(catalogues)
                                            : engine::Task<std::vector<std::string>>::FromError(catalogueFailure);
        };
        options.steps.loadFirstScene = [this](const std::string& scene) {
            scenesLoaded.push_back(scene);
            return sceneFailure.empty() ? engine::Task<void>::FromResult()
                                        : engine::Task<void>::FromError(sceneFailure);
        };
        options.steps.loadSceneDirect = [this](const std::string& scene) { directLoads.push_back(scene); };
        const auto scene = GameStartup::BuildBootScene(host, options);
        // ASSERT leaves only Boot, not the test that called it; after a failure here the three
        // pointers are still null.
        ASSERT_TRUE(scene.dialogs);
        probe = scene.probe;
        driver = scene.driver;
        cloudAuth = scene.cloudAuth;
        DBProcessor::OnUserDataLoaded.Subscribe([this] { ++loaded; });
    }

    void Frames(int n = 5) { StepFrames(n); }

    // The dialog open now: its body text and the labels of its shown buttons ("" when none is open).
    struct Dialog {
        std::string body, error;
        std::vector<std::string> buttons;
    };
    static Halden::UI::Modal::GenericModal* OpenDialog() { return dialogs::Open(); }
    // Reads the dialog without failing when there is none or a part is absent. The error text
    // counts only while its object is active, and buttons are listed in the modal's order, leaving
    // out hidden ones and those without a "Label" child.
    static Dialog Shown() {
        Dialog d;
        auto* modal = OpenDialog();
        if (!modal) return d;
        d.body = modal->m_Body ? modal->m_Body->Text() : "";
        d.error = modal->m_Error && modal->m_Error->GetObject().IsActive() ? modal->m_Error->Text() : "";
        for (const auto& b : modal->m_Buttons)
            if (b && b->GetObject().IsActive())
                if (auto* label = b->GetObject().FindChild("Label"))
                    d.buttons.push_back(label->Get<engine::UiText>()->Text());
        return d;
    }
    // Looks the dialog up anew on each call, as an earlier press may have replaced it, and steps
    // two frames so that the effects of the click can arrive.
    void Press(const std::string& label) {
        ASSERT_NE(OpenDialog(), nullptr) << "no dialog to press " << label << " in";
        auto* button = dialogs::Button(label);
        ASSERT_NE(button, nullptr) << "no button " << label;
        button->Click();
        Frames(2);
    }
    std::string Status() const { return cloudAuth->text->Text(); }
    std::string UidLine() const { return cloudAuth->textUID->Text(); }

    // Declared ahead of the store and the device, which work in it: members are destroyed in
    // reverse order, so the fixture lets go of both first.
    TempFolder folder;
    std::shared_ptr<services::Store> store;
    std::shared_ptr<services::EmbeddedAuth> auth;
    std::shared_ptr<services::LocalDevice> device;
    // Built before the constructor's body runs, so its database is already in the slot when the
    // services are wired.
    TestCloud cloud{""};
    std::shared_ptr<ScriptedHttp> http = std::make_shared<ScriptedHttp>();

    // Owned by the boot scene and null until Boot has built it.
    Corvane::Utilities::ConnectivityManager* probe = nullptr;
    ConnectedCoroutine* driver = nullptr;
    CloudAuth* cloudAuth = nullptr;

    std::vector<std::string> catalogues;
    std::string catalogueFailure, sceneFailure;
    int catalogueUpdates = 0;
    std::vector<std::string> scenesLoaded, directLoads;
    int loaded = 0;
    LogCapture log;
};
