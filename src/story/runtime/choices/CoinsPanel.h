#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SingleInstance.h"

// The small coin counter the framework's choice dialog shows while priced options are offered.
// `Child` is what shows and hides; its motion graph plays the "coin" states.
class CoinsPanel : public engine::Component {
public:
    static inline engine::SingleInstance<CoinsPanel> instance; // the latest that woke
    engine::Handle<engine::Object> Child;

    void Active(bool active);
    void Open();
    // Writes the same "coin" value as Open before it hides Child, so a graph that follows "coin"
    // sees no change on the way out.
    void Closed();

protected:
    void OnWake() override;

private:
    void SetCoin();
};
