#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector.h"

namespace engine {

// The rectangle of an interface element: where it sits relative to its parent's anchors, its size,
// its pivot, and its local scale and rotation. Drawing order among siblings is the object's sibling
// order (later siblings draw on top).
class UiRect : public Component {
public:
    Vector2 anchoredPosition;
    Vector2 size{100, 100};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector3 localScale = Vector3::One();
    float rotation = 0; // degrees about the axis facing the viewer

    std::size_t SiblingIndex() const { return GetObject().SiblingIndex(); }
    void SetSiblingIndex(std::size_t index) { GetObject().SetSiblingIndex(index); }
    void SetAsLastSibling() {
        GetObject().SetSiblingIndex(GetObject().Parent() ? GetObject().Parent()->ChildCount() : SIZE_MAX);
    }
    void SetAsFirstSibling() { GetObject().SetSiblingIndex(0); }
};

} // namespace engine
