/*
 * Forwards text reads and writes on objects to a setter and getter supplied through Bind. Until
 * then SetText returns false and GetText returns nothing.
 */
#include "story/runtime/TextElements.h"

namespace Quillon {
namespace {

// A function-local static is built on first use, so Bind works even during static initialisation.
TextElements::Setter& SetterSlot() {
    static TextElements::Setter setter;
    return setter;
}
TextElements::Getter& GetterSlot() {
    static TextElements::Getter getter;
    return getter;
}

} // namespace

void TextElements::Bind(Setter setter, Getter getter) {
    SetterSlot() = std::move(setter);
    GetterSlot() = std::move(getter);
}

bool TextElements::SetText(engine::Object& object, const std::string& text) {
    return SetterSlot() && SetterSlot()(object, text);
}

std::optional<std::string> TextElements::GetText(const engine::Object& object) {
    if (!GetterSlot()) return std::nullopt;
    return GetterSlot()(object);
}

} // namespace Quillon
