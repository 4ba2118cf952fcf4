/*
 * Turns a key into text through a bound lookup or, when the slot is empty, the localization table.
 * TranslateOrKey builds on Translate and covers its blank results.
 */
#include "flowchart/Translator.h"
#include "common/Global.h"

#include <algorithm>
#include <cctype>

#include "engine/localization/Localization.h"

namespace Quillon {
namespace {

Translator::Lookup& LookupSlot() {
    static common::Global<Translator::Lookup> lookup;
    return lookup;
}

bool IsBlank(const std::string& text) {
    // An empty text counts as blank too, since all_of is true over no characters.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

void Translator::Bind(Lookup lookup) { LookupSlot() = std::move(lookup); }

std::string Translator::Translate(const std::string& key) {
    return LookupSlot() ? LookupSlot()(key) : engine::Localization::TextOrEmpty(key);
}

std::string Translator::TranslateOrKey(const std::string& key) {
    std::string text = Translate(key);
    return IsBlank(text) ? key : text;
}

} // namespace Quillon
