#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

// A button that makes a downloadable object on its first press and shows or hides it on later ones.
class InstantiateContent : public engine::Component {
public:
    std::string objectRef;             // the template's content key
    engine::Handle<engine::Object> go; // the object made, none at first

    void InitAndInstantiate();

private:
    bool loading_ = false; // a press while the content is on its way makes no second object
};
