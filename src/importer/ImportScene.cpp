/*
 * Gathers an import's targets from the host by type, in the order of ImportScene's members.
 */
#include "importer/ImportScene.h"

namespace Skein {

ImportScene ImportScene::Find(const engine::Host& host) {
    return {host.Find<Quillon::Flowchart>(true), host.Find<StoryDB>(true), host.FindAll<Quillon::Character>(true),
            host.FindAll<ExtendedCharacter>(true)};
}

} // namespace Skein
