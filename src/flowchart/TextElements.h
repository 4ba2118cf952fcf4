#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Object;
}

namespace Quillon {

// How the framework reaches the text element of a scene object (the "BlockText" debug label,
// SetText): the object's UiText, unless a setter and getter are bound in its place (tools, tests).
class TextElements {
public:
    using Setter = std::function<bool(engine::Object&, const std::string&)>;
    using Getter = std::function<std::optional<std::string>(const engine::Object&)>;

    static void Bind(Setter setter, Getter getter);

    // False when the object has no text element.
    static bool SetText(engine::Object& object, const std::string& text);
    static std::optional<std::string> GetText(const engine::Object& object);
};

} // namespace Quillon
