#pragma once
#include <vector>

#include "engine/Host.h"
#include "flowchart/Flowchart.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/ExtendedCharacter.h"

namespace Skein {

// What a story script is imported into: the scene's flowchart, its catalogue, its speakers and the
// drawers of their portraits. The importer builds on the flowchart and the story assets alone, so
// it opens no database and no socket.
struct ImportScene {
    Quillon::Flowchart* flowchart = nullptr;
    StoryDB* catalogue = nullptr;
    std::vector<Quillon::Character*> speakers;
    std::vector<ExtendedCharacter*> drawers;

    // The first flowchart and catalogue and every speaker and drawer of the loaded scenes, inactive
    // ones included: an authored scene keeps them hidden until a script shows them.
    static ImportScene Find(const engine::Host& host);
};

} // namespace Skein
