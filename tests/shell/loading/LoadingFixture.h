/*
 * Gives the loading tests a small running game: a private content folder, a scripted network, a
 * current story and an overlay to start loads from. A test scripts the network or a content call,
 * starts a load, steps frames until a scene, screen or dialog appears, and presses dialog buttons.
 * The constructor's order matters: the folder is filled before the content service is pointed at
 * it, and the story service is set before the overlay is built. The HTTP client is shared with the
 * probe, so a test can change the network in the middle of a load.
 */
#pragma once
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Service.h"
#include "dialogs/GenericModal.h"
#include "dialogs/ModalManager.h"
#include "engine/AssetStore.h"
#include "engine/ContentDelivery.h"
#include "engine/Templates.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "player/startup/ConnectivityManager.h"
#include "services/http/HttpClient.h"
#include "shell/loading/LoadingScene.h"
#include "shell/loading/LoadingScreen.h"
#include "shell/startup/GameContent.h"
#include "story/assets/current/Cover.h"
#include "story/assets/current/StoriesService.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/OpenDialog.h"
#include "support/TempFolder.h"

// An HTTP client that answers every probe the same way, a frame later, as a real request would.
class SwitchableHttp final : public services::HttpClient {
public:
    bool online = true;
    // Each Get takes one entry from the front. With {true} here and `online` false, the first
    // probe succeeds and the following ones fail.
    std::deque<bool> next; // answers taken before `online` is
    engine::Task<services::HttpResponse> Get(const std::string&) override {
        // The local hides the member, so a queued answer counts for this one request and leaves
        // the lasting setting as it was.
        bool online = this->online;
        if (!next.empty()) {
            online = next.front();
            next.pop_front();
        }
        auto source = std::make_shared<engine::TaskSource<services::HttpResponse>>();
        services::HttpResponse response;
        response.kind = online ? services::HttpResultKind::Success : services::HttpResultKind::ConnectionError;
        response.status = online ? 200 : 0;
        // Posting leaves the returned task unfinished, so callers go through their waiting path.
        // The lambda holds the source by shared pointer, which keeps it alive until the queue
        // runs.
        engine::Host::Current().MainQueue().Post([source, response] { source->SetResult(response); });
        return source->GetTask();
    }
    engine::Task<services::HttpResponse> PostMultipart(const std::string&,
                                                       const std::vector<services::MultipartField>&) override {
        return engine::Task<services::HttpResponse>::FromResult({});
    }
    void SetTimeout(std::chrono::milliseconds) override {}
    std::chrono::milliseconds Timeout() const override { return DefaultTimeout; }
};

// The shipped content (the shell and the story QY) plus a stand-in menu scene "menuNew", the dialog
// service, the reachability probe over a switchable network, and QY as the current story; the asking
// scene "menu" holds the loader overlay.
class LoadingFixture : public EngineTest {
protected:
    LoadingFixture() {
        const auto shipped = std::filesystem::path(STORIES_FIXTURES) / ".." / ".." / "content";
        // Links rather than copies: a test can swap a package inside the temporary folder and
        // leave the shipped one untouched.
        for (const char* package : {"shell", "qy", "localization"})
            std::filesystem::create_directory_symlink(std::filesystem::canonical(shipped / package),
                                                      folder.Path() / package);
        std::filesystem::create_directory_symlink(std::filesystem::path(STORIES_FIXTURES) / "loading" / "menu",
                                                  folder.Path() / "menu");
        engine::ContentDelivery::Reset(folder.Path());
        content().Attach(host);
        RegisterGameContent();
        engine::Localization::LoadFolder(folder.Path() / "localization");
        engine::Localization::SetLanguage("English");

        host.CreateScene("menu");
        engine::Templates::Instantiate("Prefabs/ModalManager");
        auto& probeObject = host.CreateObject("Connectivity");
        auto& probe = probeObject.Add<Corvane::Utilities::ConnectivityManager>();
        probe.http = http;
        probe.pingUrl = probe.fallbackUrl = "http://probe.test/";

        auto service = std::make_shared<StoriesService>();
        // The loaded cover is dereferenced at once, so every test on this fixture needs this key
        // in the linked content.
        service->SetCurrentCover(*engine::AssetStore::Shared().Load<Cover>("stories/QY_Cover"));
        Service<StoriesService>::Set(service);
        Player::Instance();
        overlay = &engine::Templates::Instantiate("Prefabs/LoaderOverlay");
    }

    static engine::ContentDelivery& content() { return engine::ContentDelivery::Shared(); }
    LoadingScene& sceneChange() const { return *overlay->Get<LoadingScene>(); }
    // Progress counts from zero: 2 selects the third loading picture.
    static void SetProgress(int progress) { Player::GetOrCreatePurchasedItems("QY_Cover").SetProgress(progress); }
    static LoadingScreen* Screen() { return engine::Host::Current().Find<LoadingScreen>(); }

    // Steps until the condition holds (at most `limit` frames); false when it never did.
    template <class F>
    bool StepUntil(F done, int limit = 200) {
        // The condition is tested before each frame, so one that already holds costs no step. The
        // check after the loop catches one that comes true on the very last frame.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }

    static Halden::UI::Modal::GenericModal* OpenDialog() { return dialogs::Open(); }
    // The key of the open dialog's body ("" when none): bodies show the key's text.
    static bool DialogShows(const std::string& key) { return dialogs::Shows(key); }
    void Press(const std::string& label) {
        // A failed ASSERT leaves this helper but not the test that called it, so the caller still
        // runs its next lines.
        ASSERT_NE(OpenDialog(), nullptr) << "no dialog to press " << label << " in";
        auto* button = dialogs::Button(label);
        ASSERT_NE(button, nullptr) << "no button " << label;
        button->Click();
        StepFrames(2);
    }

    TempFolder folder;
    LogCapture log;
    std::shared_ptr<SwitchableHttp> http = std::make_shared<SwitchableHttp>();
    // Not owned. Tests that look for the asking scene after a load copy this object's name
    // beforehand.
    engine::Object* overlay = nullptr;
};
