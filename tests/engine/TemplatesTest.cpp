/*
 * Builds object trees from JSON documents named by key and checks that they land under the given
 * parent, or that nothing does when the key is unknown.
 */
#include "engine/Templates.h"

#include <gtest/gtest.h>

#include "engine/Host.h"
#include "engine/SceneDocument.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class TemplatesTest : public EngineTest {
protected:
    TemplatesTest() {
        // The key becomes a path below the fixtures, so Prefabs/Box reads
        // documents/Prefabs/Box.json. A key without a file gives nullopt, which is how the
        // unknown-key test gets its error.
        assets.SetLocator([](const std::string& key) -> std::optional<std::filesystem::path> {
            std::filesystem::path file = std::string(STORIES_FIXTURES) + "/documents/" + key + ".json";
            if (std::filesystem::exists(file)) return file;
            return std::nullopt;
        });
    }
    ComponentRegistry registry;
    AssetStore assets;
};

TEST_F(TemplatesTest, InstantiatesByKeyUnderAParentEachTimeAfresh) {
    Object& parent = host.CreateObject("Canvas");
    Object& first = Templates::Instantiate("Prefabs/Box", &parent, registry, assets);
    Object& second = Templates::Instantiate("Prefabs/Box", &parent, registry, assets);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(parent.ChildCount(), 2u);
    EXPECT_FALSE(first.FindChild("Lid")->IsActiveSelf());
}

TEST_F(TemplatesTest, UnknownKeyIsAnErrorThatBuildsNothing) {
    Object& parent = host.CreateObject("Canvas");
    EXPECT_THROW(Templates::Instantiate("Prefabs/Missing", &parent, registry, assets), DocumentError);
    // The error leaves no partly built child behind under the parent.
    EXPECT_EQ(parent.ChildCount(), 0u);
}

} // namespace
