#pragma once
#include "engine/ComponentRegistry.h"

// Registers every type of the story with its field table: the flowchart's own, then each room's
// (say, choices and forks, audio, episode, views, looks, commands, the story assets), and binds
// what the layers below leave to the story: the road a stopped runaway block takes
// ("PreventiveWork"), the record a variable change lands in and the view a resumed save point
// shows. Safe to call again.
void RegisterStory(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());
