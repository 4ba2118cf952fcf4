#pragma once
#include "story/runtime/say/ZEPAnimation.h"

namespace ZEP {

// A strategy that leaves every line to the author: whatever the line, it answers AUTHOR. Kept for
// content that names it; the animator makes ZEPAnimation itself.
class Default : public ZEPAnimation {
public:
    using ZEPAnimation::Invoke;
    virtual State Invoke(bool, bool, bool) { return State::AUTHOR; }
};

} // namespace ZEP
