#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

// Plays its direct children as the frames of an animation: one child shown at a time, each for
// `timer` seconds of scaled time, cycling from the last back to the first. The next frame is shown
// in the same step the previous one is hidden, so there is never a moment with none shown.
class BGAnimator : public engine::Component {
public:
    float timer = 0.1f;
    std::vector<engine::Handle<engine::Object>> childs; // gathered when it wakes
    int m_index = 0;
    double m_countdown = 0;
    bool m_active = false;

    void SetActive(engine::Object&) {} // bound by scenes; does nothing

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    void Show(int index, bool on);
};
