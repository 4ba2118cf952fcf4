#include "story/runtime/say/CustomTag.h"

#include "common/Text.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace Quillon {
void CustomTag::OnStart() {
    if (tagStartSymbol.empty())
        engine::Log::Warning("CustomTag on " + GetObject().Name() + " has no start symbol; it replaces nothing");
}

std::string CustomTag::ReplaceActiveTags(std::string text) {
    const engine::Host* host = engine::Host::TryCurrent();
    if (!host) return text;
    for (const CustomTag* tag : host->FindAll<CustomTag>()) {
        if (!tag->IsActiveAndEnabled() || tag->IsDestroying() || tag->tagStartSymbol.empty()) continue;
        text = common::ReplaceAll(std::move(text), tag->tagStartSymbol, tag->replaceTagStartWith);
        if (!tag->tagEndSymbol.empty() && !tag->replaceTagEndWith.empty())
            text = common::ReplaceAll(std::move(text), tag->tagEndSymbol, tag->replaceTagEndWith);
    }
    return text;
}

} // namespace Quillon
