/*
 * Resolves an option's label, treating an empty translation as a missing one so that the item's
 * description is used instead.
 */
#include "story/runtime/choices/Choice.h"

#include "flowchart/Translator.h"

namespace Quillon {

std::string Choice::Text() const {
    if (!asset) return {};
    if (!asset->assetID.empty()) {
        std::string translated = Translator::Translate(asset->assetID);
        if (!translated.empty()) return translated;
    }
    return asset->textDescription;
}

} // namespace Quillon
