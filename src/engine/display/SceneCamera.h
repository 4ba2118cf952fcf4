#pragma once
#include "engine/Colour.h"
#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

// An orthographic camera over the 2D scene. Where it looks from is its object's Placement (added on
// first use), so views, backgrounds and the camera share one transform model; the orthographic size
// is half the height of the world area it shows.
class SceneCamera : public Component {
public:
    static constexpr const char* MainTag = "MainCamera";

    float orthographicSize = 5;
    Colour clearColour{0, 0, 0, 1};
    int depth = 0; // cameras draw in rising depth

    // World position and rotation through the object's placement; setters suit tweens.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Vector3 Rotation() const;
    void SetRotation(Vector3 rotation);
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size < 0 ? 0 : size; }

    // The first active and enabled camera whose object is tagged "MainCamera"; null when none.
    static SceneCamera* Main();
    // The main camera, else the first active and enabled camera of the loaded scenes; null when none.
    static SceneCamera* MainOrFirst();
};

} // namespace engine
