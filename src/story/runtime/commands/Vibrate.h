#pragma once
#include "flowchart/Command.h"

namespace Quillon {

// Makes the phone vibrate once, then goes on.
class Vibrate : public Command {
public:
    void OnEnter() override;
};

} // namespace Quillon
