/*
 * Collects and hides the children on waking, then lets each update count down and swap frames. The
 * first update only shows the starting frame and fills the countdown.
 */
#include "widgets/motion/BGAnimator.h"

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"

using engine::Log;

void BGAnimator::OnWake() {
    for (const auto& child : GetObject().Children()) {
        childs.push_back(child->GetHandle());
        child->Activate(false);
        Log::Info(child->Name());
    }
}

void BGAnimator::Show(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(childs.size())) return;
    if (auto* child = childs[static_cast<std::size_t>(index)].Get()) child->Activate(on);
}

void BGAnimator::OnUpdate() {
    if (childs.empty()) return;
    // Both fields are public, so an index out of range restarts at the first frame.
    if (m_index < 0 || m_index >= static_cast<int>(childs.size())) m_index = 0;
    if (!m_active) {
        m_active = true;
        Show(m_index, true);
        m_countdown = timer;
        Log::Info("1");
        return;
    }
    m_countdown -= engine::Host::Current().DeltaTime();
    if (m_countdown > 1e-6) return; // float timers leave a sliver that is not a frame
    // Restarts from the full timer and drops any overshoot, so one long update advances a single
    // frame.
    m_countdown = timer;
    const int shown = m_index;
    m_index = (m_index + 1) % static_cast<int>(childs.size());
    Log::Info(Log::Format("m_index {0}", m_index));
    // Hide comes before show because with one child both indices are 0, and the reverse order
    // would leave it hidden.
    Show(shown, false);
    Show(m_index, true);
}
