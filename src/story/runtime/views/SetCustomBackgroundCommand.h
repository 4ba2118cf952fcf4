#pragma once
#include "flowchart/Command.h"

// Refreshes every active variable-driven background of the loaded scenes from the save, then goes on.
class SetCustomBackgroundCommand : public Quillon::Command {
public:
    void OnEnter() override;
};
