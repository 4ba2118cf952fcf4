#include "story/runtime/say/CustomTag.h"

#include <algorithm>

#include "common/Global.h"
#include "common/Text.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace Quillon {
namespace {

// Tags that count now; most scenes have none, and then a line is not walked against the scene.
common::Global<int> liveTags;

} // namespace

void CustomTag::OnEnabled() { ++liveTags; }

// A reset of the process's state while tags were live must not leave the count below zero.
void CustomTag::OnDisabled() { liveTags = std::max(liveTags - 1, 0); }

void CustomTag::OnStart() {
    if (tagStartSymbol.empty())
        engine::Log::Warning("CustomTag on " + GetObject().Name() + " has no start symbol; it replaces nothing");
}

std::string CustomTag::ReplaceActiveTags(std::string text) {
    const engine::Host* host = engine::Host::TryCurrent();
    if (!host || liveTags == 0) return text;
    for (const CustomTag* tag : host->FindAll<CustomTag>()) {
        if (!tag->IsActiveAndEnabled() || tag->IsDestroying() || tag->tagStartSymbol.empty()) continue;
        text = common::ReplaceAll(std::move(text), tag->tagStartSymbol, tag->replaceTagStartWith);
        if (!tag->tagEndSymbol.empty() && !tag->replaceTagEndWith.empty())
            text = common::ReplaceAll(std::move(text), tag->tagEndSymbol, tag->replaceTagEndWith);
    }
    return text;
}

} // namespace Quillon
