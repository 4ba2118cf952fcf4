#pragma once
#include "engine/Component.h"
#include "engine/Host.h"
#include "engine/Object.h"

// Its object survives scene changes (it becomes a root of the persistent scene).
class DontDestroy : public engine::Component {
protected:
    void OnWake() override { engine::Host::Current().KeepAcrossScenes(GetObject()); }
};
