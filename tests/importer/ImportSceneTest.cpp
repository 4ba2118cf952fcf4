/*
 * Builds a small scene by hand and checks that one ImportScene::Find call returns pointers to the
 * very components placed in it, including one on a deactivated object.
 */
#include "importer/ImportScene.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

class ImportSceneTest : public EngineTest {};

// An authored scene keeps its speakers hidden until a script shows them: they are found all the same.
TEST_F(ImportSceneTest, FindsTheFlowchartTheCatalogueAndEverySpeakerAndDrawerHiddenOrNot) {
    auto& flowchart = host.CreateObject("Flowchart").Add<Quillon::Flowchart>();
    auto& catalogue = host.CreateObject("StoryDB").Add<StoryDB>();
    auto& anna = host.CreateObject("Anna");
    auto& annaSpeaks = anna.Add<Quillon::Character>();
    auto& annaDrawn = anna.Add<ExtendedCharacter>();
    auto& mark = host.CreateObject("Mark");
    auto& markSpeaks = mark.Add<Quillon::Character>();
    // Deactivated before the search: a lookup limited to active objects would miss this speaker.
    mark.Activate(false);

    const Skein::ImportScene scene = Skein::ImportScene::Find(host);
    EXPECT_EQ(scene.flowchart, &flowchart);
    EXPECT_EQ(scene.catalogue, &catalogue);
    // Comparing vectors fixes the order too, Anna before Mark. Mark has no ExtendedCharacter, so
    // one drawer is expected.
    EXPECT_EQ(scene.speakers, (std::vector<Quillon::Character*>{&annaSpeaks, &markSpeaks}));
    EXPECT_EQ(scene.drawers, std::vector<ExtendedCharacter*>{&annaDrawn});
}

} // namespace
