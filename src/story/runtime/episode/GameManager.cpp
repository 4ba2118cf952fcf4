/*
 * Hides the item pop-up at scene start; without an object of that name nothing happens.
 */
#include "story/runtime/episode/GameManager.h"

#include "engine/Host.h"
#include "engine/Object.h"

void GameManager::OnStart() {
    if (engine::Object* panel = engine::Host::Current().FindByName(ItemPanelName, true)) panel->Activate(false);
}
