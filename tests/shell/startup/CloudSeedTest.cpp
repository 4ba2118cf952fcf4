// The embedded cloud's first nodes come from the content, once: what the store holds since stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "services/database/EmbeddedDatabase.h"
#include "services/store/Store.h"
#include "shell/startup/GameStartup.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// Gives each test an empty content folder and an embedded database on an empty data folder, so
// whatever a node holds was put there by the test or by seeding.
class CloudSeedTest : public EngineTest {
protected:
    void Seed(const std::string& package, const std::string& path, const std::string& text) {
        // Seed("qy", "stories/QY", ...) writes qy/cloud/stories/QY.json: the part below "cloud" is
        // the node's path in the database. The stream is a temporary, closed at the end of its
        // statement, so the file is complete before seeding reads it.
        const auto file = content.Path() / package / "cloud" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    services::Json Node(const std::string& path) {
        const auto read = db->Read(path);
        // A node that is absent, or a read that has not completed, comes back as a null value.
        return read.IsCompleted() && read.Result().exists ? read.Result().Value() : services::Json();
    }

    // Declared before the database, so the folders outlive the store that works in them.
    TempFolder content, data;
    std::shared_ptr<services::EmbeddedDatabase> db =
        std::make_shared<services::EmbeddedDatabase>(std::make_shared<services::Store>(data.Path()));
    LogCapture log;
};

TEST_F(CloudSeedTest, EachNodeIsWrittenWhereTheStoreHoldsNothingAndABadFileIsLeftOut) {
    Seed("qy", "stories/QY", R"({"CLOTH": [{"description": "Coat", "id": 1, "price": 15}]})");
    Seed("qy", "stories/WQ", "{ not json");
    Seed("wq", "promo/SPRING", R"({"coins": 20})");
    // Stored before seeding with 5 coins, against 20 in the content file, to show which of the two
    // wins.
    ASSERT_TRUE(db->Write("promo/SPRING", services::Json{{"coins", 5}}).IsCompleted());

    GameStartup::SeedCloud(*db, content.Path());
    EXPECT_EQ(Node("stories/QY/CLOTH")[0]["price"], 15);
    EXPECT_EQ(Node("promo/SPRING/coins"), 5) << "a value the store holds stays";
    EXPECT_TRUE(Node("stories/WQ").is_null());
    EXPECT_TRUE(log.Mentions("stories/WQ")) << "the file that does not read is named";

    // A price changed in the store is not put back by the next start.
    auto cloth = Node("stories/QY/CLOTH");
    cloth[0]["price"] = 9;
    ASSERT_TRUE(db->Write("stories/QY/CLOTH", cloth).IsCompleted());
    // The second call stands for the next start on the same store. The content still says 15, but
    // the node exists by now and keeps 9.
    GameStartup::SeedCloud(*db, content.Path());
    EXPECT_EQ(Node("stories/QY/CLOTH")[0]["price"], 9);
}

} // namespace
