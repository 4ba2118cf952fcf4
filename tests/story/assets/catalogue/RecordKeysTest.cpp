/*
 * Writes small JSON assets to a temporary folder, loads them through an AssetStore and checks that
 * a name or ID unfit as a record key raises an AssetError and leaves nothing loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/AssetStore.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/current/Cover.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

// A story's key and an accessory's sub-slot key maps of the player's record. A name the database
// refuses as a key would fail every save of the record, so the content refuses it when it loads.
TEST(RecordKeys, ContentThatWouldKeyTheRecordBadlyIsRefusedWhenItLoadsNamingFileAndField) {
    TempFolder folder;
    const auto write = [&](const std::string& key, const std::string& json) {
        const auto file = folder.Path() / (key + ".json");
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before anything loads it.
        std::ofstream(file) << json;
    };
    // The accepted case: it differs from the next file only in having an underscore where that one
    // has a dot.
    write("stories/QY_Cover", R"({"kind": "Cover"})");
    write("stories/QY.Cover", R"({"kind": "Cover"})");
    // An explicit name takes the place of the file's name, so the text checked is A#B, not Named,
    // and the message gives the field without the file note.
    write("stories/Named", R"({"kind": "Cover", "name": "A#B"})");
    write("slots/ear", R"({"kind": "SlotSO", "ID": "ear.left"})");
    write("slots/neck$", R"({"kind": "SlotSO"})");
    engine::AssetStore store;
    // The lambda refers to folder, which is declared before the store and so outlives it.
    store.SetLocator([&](const std::string& key) -> std::optional<fs::path> {
        const auto file = folder.Path() / (key + ".json");
        return fs::exists(file) ? std::optional(file) : std::nullopt;
    });
    RegisterCoverKind(store);
    RegisterStoryAssetKinds(store);

    EXPECT_EQ(store.Load<Cover>("stories/QY_Cover")->name, "QY_Cover");
    struct Case {
        std::string key, field, value;
        bool cover;
    };
    for (const Case& c : {Case{"stories/QY.Cover", "name (the file's name)", "QY.Cover", true},
                          Case{"stories/Named", "name", "A#B", true}, Case{"slots/ear", "ID", "ear.left", false},
                          Case{"slots/neck$", "ID (the file's name)", "neck$", false}}) {
        SCOPED_TRACE(c.key);
        try {
            if (c.cover) store.Load<Cover>(c.key);
            else store.Load<SlotSO>(c.key);
            // Reached only when the load throws nothing; an exception of another type passes the
            // handler and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const engine::AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find((folder.Path() / (c.key + ".json")).string() + ": " + c.field + " \"" + c.value +
                                   "\" cannot key the player's record"),
                      std::string::npos)
                << message;
        }
        EXPECT_FALSE(store.IsLoaded(c.key));
    }
}
