/*
 * Has each active and enabled CustomBackground set its background, then continues within the same
 * call without waiting for anything.
 */
#include "story/runtime/views/SetCustomBackgroundCommand.h"

#include "engine/Host.h"
#include "engine/Log.h"
#include "story/runtime/views/CustomBackground.h"

void SetCustomBackgroundCommand::OnEnter() {
    for (auto* custom : engine::Host::Current().FindAll<CustomBackground>()) {
        if (!custom->IsActiveAndEnabled()) continue;
        engine::Log::Info("SetBackground");
        custom->SetBackground();
    }
    Continue();
}
