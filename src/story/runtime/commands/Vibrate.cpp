/*
 * Asks the device service for one vibration; a missing service is reported and the block goes on
 * all the same.
 */
#include "story/runtime/commands/Vibrate.h"

#include "common/Service.h"
#include "flowchart/MissingPiece.h"
#include "services/device/Device.h"

namespace Quillon {

void Vibrate::OnEnter() {
    if (auto device = Service<services::Device>::Get()) device->Vibrate();
    else MissingPiece::Report("vibration", "No device service: the story's vibrations are left out");
    Continue();
}

} // namespace Quillon
