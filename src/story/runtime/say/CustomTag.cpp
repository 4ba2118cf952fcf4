#include "story/runtime/say/CustomTag.h"

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace Quillon {
namespace {

std::string ReplaceAll(std::string text, const std::string& symbol, const std::string& replacement) {
    for (std::size_t at = text.find(symbol); at != std::string::npos; at = text.find(symbol, at + replacement.size()))
        text.replace(at, symbol.size(), replacement);
    return text;
}

} // namespace

void CustomTag::OnStart() {
    if (tagStartSymbol.empty())
        engine::Log::Warning("CustomTag on " + GetObject().Name() + " has no start symbol; it replaces nothing");
}

std::string CustomTag::ReplaceActiveTags(std::string text) {
    const engine::Host* host = engine::Host::TryCurrent();
    if (!host) return text;
    for (const CustomTag* tag : host->FindAll<CustomTag>()) {
        if (!tag->IsActiveAndEnabled() || tag->IsDestroying() || tag->tagStartSymbol.empty()) continue;
        text = ReplaceAll(std::move(text), tag->tagStartSymbol, tag->replaceTagStartWith);
        if (!tag->tagEndSymbol.empty() && !tag->replaceTagEndWith.empty())
            text = ReplaceAll(std::move(text), tag->tagEndSymbol, tag->replaceTagEndWith);
    }
    return text;
}

} // namespace Quillon
