/*
 * Shows one background at a time by copying a template under the holder and moving the holder's
 * camera views onto the copy's views. SetBackgroung does this in a fixed order: record the name,
 * pick the template, clear the holder, copy, align the views. Preloading is separate:
 * LoadBackGrounds collects the keys it keeps in _loaded, and ReleaseBackgrounds gives them back.
 */
#include "story/runtime/views/BackgroungManager.h"

#include <memory>

#include "common/Text.h"
#include "dialogs/ModalManager.h"
#include "engine/AssetStore.h"
#include "engine/ContentDelivery.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "engine/display/Placement.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"
#include "story/runtime/views/BackgroundView.h"

namespace Quillon {

void BackgroungManager::OnEnabled() { instance.Take(*this); }

void BackgroungManager::OnDisabled() { instance.Release(*this); }

void BackgroungManager::OnDestroyed() { instance.Release(*this); }

// Empty handles are skipped, and the first match wins when two templates share a name.
engine::Object* BackgroungManager::GetBack(const std::string& name) const {
    for (const auto& back : Backgroung)
        if (back && common::EqualsIgnoreCase(back->Name(), name)) return back.Get();
    return nullptr;
}

// Works in world space, so the two views may sit under different parents. A missing view on either
// side leaves the holder's view unchanged.
void BackgroungManager::SetView(View* holderView, const View* backgroundView) {
    if (!holderView || !backgroundView) return;
    auto& placement = engine::Placement::Of(holderView->GetObject());
    placement.SetWorldPosition(backgroundView->Position());
    placement.SetWorldRotation(backgroundView->Rotation());
    holderView->viewSize = backgroundView->viewSize;
}

engine::Object* BackgroungManager::SetBackgroung(const std::string& name) {
    // The save names what the story asked for, so a resume asks for the same thing again.
    if (StoryData* data = Story::GetStoryData()) data->BackgroundID = name;

    engine::Object* found = GetBack(name);
    // With templates A and B and an unknown name, found is null and source becomes A: A is shown,
    // yet the caller gets null.
    engine::Object* source = found;
    if (!source)
        for (const auto& back : Backgroung)
            if ((source = back.Get())) break;

    // The old background goes before the copy is attempted, so a missing template or a failed copy
    // leaves the holder empty and CurrentBack unset.
    for (const auto& child : GetObject().Children()) child->Destroy();
    CurrentBack.Reset();

    if (!found) {
        // The dialog opens later from the main queue, so the name is captured by value; the
        // caller's string may be gone by then.
        engine::Host::Current().MainQueue().Post([name] {
            Halden::UI::Modal::ModalManager::Show("Not found background " + name,
                                                  {Halden::UI::Modal::ModalButton("OK")});
        });
    }
    if (!source) {
        engine::Log::Error("BackgroungManager has no background templates; \"" + name + "\" cannot be shown");
        return nullptr;
    }

    // A copy goes through the document form, as templates do, so every registered part comes along.
    engine::SceneDocument documents;
    engine::Object* copy = nullptr;
    try {
        const engine::Json document = documents.Write({source}, source->Name());
        copy = &documents.Instantiate(document, &GetObject(), source->Name());
    } catch (const std::exception& e) {
        engine::Log::Error("Background \"" + source->Name() + "\" could not be copied: " + e.what());
        return nullptr;
    }
    copy->SetName(source->Name());
    // The copy is switched on even if the template itself was off.
    copy->Activate(true);
    CurrentBack = copy->GetHandle();

    if (auto* views = copy->FindInChildren<BackgroundView>(true)) {
        SetView(GG.Get(), views->GG.Get());
        SetView(NPC.Get(), views->NPC.Get());
        SetView(AUTHOR.Get(), views->AUTHOR.Get());
        // Without a START view here, the holder's START keeps the place an earlier background gave
        // it.
        if (views->START) SetView(START.Get(), views->START.Get());
    } else {
        engine::Log::Warning("Background \"" + copy->Name() +
                             "\" has no BackgroundView; the camera views stay where they are");
    }
    return found ? copy : nullptr;
}

engine::Routine BackgroungManager::LoadBackGrounds() {
    // The list may change while a download is awaited; the routine walks the list it started with.
    const std::vector<std::string> keys = BackgroundAssets;
    for (const auto& key : keys) {
        auto task = engine::ContentDelivery::Shared().DownloadDependencies(key);
        co_await engine::Until([task] { return task.IsDone(); });
        // A failed key is released at once and skipped, and the remaining keys still load.
        if (!task.IsCompleted()) {
            engine::ContentDelivery::Shared().Release(key);
            continue;
        }
        // Recorded before the file is read, so a template that proves unreadable is still released
        // later.
        _loaded.push_back(key);
        const auto file = engine::ContentDelivery::Shared().FileOf(key);
        // The key stands in for the root name when there is no file, no object or no readable
        // document. A key bg_park whose first object is named Park is stored as Park -> bg_park; a
        // later key with the same root name replaces it.
        std::string rootName = key;
        try {
            if (file) {
                const auto document = engine::SceneDocument::ReadFile(*file);
                if (document.contains("objects") && !document["objects"].empty())
                    rootName = document["objects"][0].value("name", key);
            }
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("Background template ") + key + " is unreadable: " + e.what());
        }
        Backgrounds[rootName] = key;
    }
}

void BackgroungManager::ReleaseBackgrounds() {
    for (const auto& key : _loaded) engine::ContentDelivery::Shared().Release(key);
    _loaded.clear();
    Backgrounds.clear();
}

} // namespace Quillon
