#include "services/store/Store.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "services/database/EmbeddedDatabase.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

using services::Store;
namespace fs = std::filesystem;

namespace {

unsigned Mode(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 01000; // 01000: missing
}

} // namespace

// The store holds the key behind the hashed codes and addresses: nobody but the owner reads it.
class StoreModes : public EngineTest {};

TEST_F(StoreModes, TheFolderIsMadeOwnerOnlyAndTheStoreAndItsJournalTooAlsoWhenTheyWereNot) {
    TempFolder root;
    const auto folder = root.Path() / "stories";
    {
        auto store = std::make_shared<Store>(folder);
        services::EmbeddedDatabase db(store);
        ASSERT_TRUE(db.Write("users/u1/coins", 50).IsCompleted());
        EXPECT_EQ(Mode(folder), 0700u);
        EXPECT_EQ(Mode(folder / Store::FileName), 0600u);
        const auto journal = folder / (std::string(Store::FileName) + "-wal");
        ASSERT_TRUE(fs::exists(journal));
        EXPECT_EQ(Mode(journal), 0600u);
    }

    // A store and a folder an older build left readable by others.
    fs::permissions(folder / Store::FileName, fs::perms(0644));
    fs::permissions(folder, fs::perms(0755));
    Store again(folder);
    EXPECT_EQ(Mode(folder / Store::FileName), 0600u);
    EXPECT_EQ(Mode(folder), 0700u);
}
