#pragma once
#include <string>

#include "engine/Component.h"

namespace Quillon {

// An author's own text tag: wherever a say line or a title card holds its start or end symbol, the
// symbol stands for its replacement (rich-text styles, writer tags or plain words). A story names a
// look once ("{thought}" ... "{/thought}" for "<i>" ... "</i>") and writes it in every line and in
// every language's translation. A tag counts while it is enabled on an active object.
class CustomTag : public engine::Component {
public:
    std::string tagStartSymbol;
    std::string tagEndSymbol;
    std::string replaceTagStartWith;
    std::string replaceTagEndWith;

    // `text` with the symbols of every tag that counts replaced, tag by tag in scene order: every
    // start symbol, and every end symbol when both it and its replacement are set (a tag without an
    // end replacement leaves its end symbol as written). What a replacement brings in is not searched
    // again by the same tag, so a replacement may hold its own symbol.
    static std::string ReplaceActiveTags(std::string text);

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Quillon
