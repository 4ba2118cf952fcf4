/*
 * Reads and writes a scene object's text through a replaceable setter and getter held in two
 * slots. Bind fills both slots together, but each call checks only its own, so binding an empty
 * getter leaves reads on the object's UiText while writes go to the setter.
 */
#include "flowchart/TextElements.h"
#include "common/Global.h"

#include "engine/Object.h"
#include "engine/ui/UiText.h"

namespace Quillon {
namespace {

TextElements::Setter& SetterSlot() {
    static common::Global<TextElements::Setter> setter;
    return setter;
}
TextElements::Getter& GetterSlot() {
    static common::Global<TextElements::Getter> getter;
    return getter;
}

} // namespace

void TextElements::Bind(Setter setter, Getter getter) {
    SetterSlot() = std::move(setter);
    GetterSlot() = std::move(getter);
}

bool TextElements::SetText(engine::Object& object, const std::string& text) {
    // A bound setter's answer is final: its false is returned as is, without trying the UiText.
    if (SetterSlot()) return SetterSlot()(object, text);
    auto* element = object.Get<engine::UiText>();
    if (!element) return false;
    element->SetText(text);
    return true;
}

std::optional<std::string> TextElements::GetText(const engine::Object& object) {
    if (GetterSlot()) return GetterSlot()(object);
    if (auto* element = object.Get<engine::UiText>()) return element->Text();
    return std::nullopt;
}

} // namespace Quillon
