#pragma once
#include "engine/Component.h"
#include "flowchart/Command.h"

// Pieces that flowcharts and episode scenes carry without behaviour. Content must not rely on them;
// the commands go on at once, so a block that holds one is never held up by it.
namespace Quillon {

class AddStatCommand : public Command {
public:
    bool notify = false;
};

class OpenCharacterUICommand : public Command {};

class WatchAdCommand : public Command {};

// Scene components whose start and per-frame hooks do nothing.
class CharacterChoiceCommand : public engine::Component {};
class SaveTypeFlowchart : public engine::Component {};

} // namespace Quillon
