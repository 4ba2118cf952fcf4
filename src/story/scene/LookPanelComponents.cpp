/*
 * Registers the look panel's parts with the component registry and the catalogue kinds with the
 * asset store, including the command that opens the panel.
 */
#include "story/scene/LookPanelComponents.h"

#include "flowchart/Block.h"
#include "flowchart/CommandRegistration.h"
#include "story/assets/catalogue/NPCCustomItems.h"
#include "story/runtime/commands/OpenWardrodeUI.h"
#include "story/scene/CharacterUI.h"
#include "story/scene/NPCUIBackPanel.h"
#include "story/scene/OpenWarderobeButton.h"
#include "story/scene/UICharacterButton.h"

void RegisterLookPanelComponents(engine::ComponentRegistry& registry, engine::AssetStore& assets) {
    RegisterCharacterUI(registry);
    RegisterLookTabs(registry);
    RegisterNPCStrip(registry);
    registry.Register<OpenWarderobeButton>("OpenWarderobeButton");
    using Quillon::OpenWardrodeUI;
    // The returned registration is kept because the command's own fields and its block names are
    // added to it below.
    auto open = Quillon::RegisterCommand<OpenWardrodeUI>(registry, "OpenWardrodeUI");
    open.Ref("Wardrode", &OpenWardrodeUI::Wardrode)
        .Field("duration", &OpenWardrodeUI::duration)
        .Field("fadeColor", &OpenWardrodeUI::fadeColor)
        .Ref("targetBlock", &OpenWardrodeUI::targetBlock);
    // The panel's submit is the only way on, so it needs a block to go to.
    Quillon::NamesBlocks(open, "targetBlock", [](const OpenWardrodeUI& c) {
        // The list has one entry even when no target is set; the name is then empty, so an unset
        // target still shows up as an entry instead of vanishing from the list.
        return std::vector{c.targetBlock ? c.targetBlock->blockName : std::string()};
    });
    RegisterNPCCatalogueKinds(assets);
}
