/*
 * Builds the story cards on waking and finds story definitions by name. OnWake walks _covers in
 * order, skips null entries and stories with reused paid option ids, and fills one card from the
 * template for each of the others. A missing container or an unusable template ends the work at
 * that point.
 */
#include "shell/menu/Covers.h"

#include "engine/Log.h"
#include "engine/Templates.h"
#include "shell/menu/CoverUI.h"
#include "shell/menu/StoryPreview.h"
#include "story/runtime/choices/PaidOptionIds.h"

using engine::Log;

// Searches all definitions, so a story that OnWake left out of the list is still found here.
std::shared_ptr<Cover> Covers::GetCover(const std::string& id) const {
    for (const auto& cover : _covers)
        if (cover && cover->name == id) return cover;
    return nullptr;
}

void Covers::OnWake() {
    auto* container = _container.Get();
    if (!container) {
        Log::Error("The story list has no container for its cards");
        return;
    }
    for (const auto& cover : _covers) {
        if (!cover) continue;
        if (const auto reused = Quillon::PaidOptionIds::Reused(*cover); !reused.empty()) {
            for (const auto& message : reused) Log::Error(message);
            Log::Error("The story " + cover->name + " is left out of the story list");
            continue;
        }
        auto* card = engine::Templates::TryInstantiate(_storyprefab, container);
        if (!card) return; // logged; every card would fail the same way
        auto* ui = card->FindInChildren<CoverUI>(true);
        if (!ui) {
            Log::Error("The story card template " + _storyprefab + " has no CoverUI");
            // Removes the unusable object again; the remaining stories would use the same
            // template, so they are not tried.
            card->Destroy();
            return;
        }
        ui->Init(_preview, cover->name, cover->_cover, cover->storyName, cover->_storyDescription, "");
    }
}
