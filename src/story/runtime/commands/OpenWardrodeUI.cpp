/*
 * Covers the screen with a colour, opens the look panel under it, then clears the cover and lets
 * the block go on. Control runs through two nested fade callbacks, with Continue() at the end of
 * the second; without a camera manager the panel opens and the block goes on at once.
 */
#include "story/runtime/commands/OpenWardrodeUI.h"

#include "engine/Host.h"
#include "engine/Log.h"
#include "flowchart/Block.h"
#include "story/runtime/views/CameraManager.h"
#include "story/runtime/views/CloseBehindWhite.h"
#include "story/scene/CharacterUI.h"

namespace Quillon {
namespace {

CharacterUI* PanelFor(const engine::Handle<CharacterUI>& named) {
    // The panel named on the command wins, then the shared instance, and a search through the host
    // is the last resort.
    if (auto* panel = named.Get()) return panel;
    if (auto* panel = CharacterUI::instance.Get()) return panel;
    return engine::Host::Current().Find<CharacterUI>(true);
}

} // namespace

void OpenWardrodeUI::OnEnter() {
    auto self = GetHandle<OpenWardrodeUI>();
    const auto open = [self] {
        // This may run a whole fade after OnEnter, so the command is fetched again through its
        // handle; once it is gone, no panel is opened.
        OpenWardrodeUI* command = self.Get();
        if (!command) return;
        Block* target = command->targetBlock.Get();
        engine::Log::Info(target ? target->blockName : std::string("no target block"));
        if (CharacterUI* panel = PanelFor(command->Wardrode)) {
            panel->Open(target, command->GetFlowchart());
        } else {
            // Without a panel nothing would ever start the target: the story goes on there instead.
            engine::Log::Error(command->GetLocationIdentifier() + ": there is no look panel in the scene");
            StartAtEndOfFrame(command->targetBlock);
        }
    };
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) {
        open();
        Continue();
        return;
    }
    cameras->ScreenFadeTexture(CameraManager::CreateColorTexture(fadeColor, 32, 32));
    cameras->Fade(1, duration, [self, open] {
        open();
        OpenWardrodeUI* command = self.Get();
        CameraManager* camerasNow = CameraManager::Instance();
        // With the camera manager gone during the first fade there is no second one to call
        // Continue(), so it is called here; otherwise the block would stay at this command.
        if (!command || !camerasNow) {
            if (command) command->Continue();
            return;
        }
        camerasNow->Fade(0, command->duration, [self] {
            if (auto* c = self.Get()) c->Continue();
        });
    });
}

void OpenWardrodeUI::GetConnectedBlocks(std::vector<Block*>& connected) const {
    if (auto* block = targetBlock.Get()) connected.push_back(block);
}

std::string OpenWardrodeUI::GetSummary() const {
    const Block* block = targetBlock.Get();
    return block ? block->blockName : "Error: no target block";
}

} // namespace Quillon
