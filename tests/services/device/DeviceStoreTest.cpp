/*
 * Runs the device store on temporary folders to pin down what survives from one store object to
 * the next. Integers, floats and texts share one set of keys in memory, and Flush writes them to a
 * single JSON file by way of a .tmp file beside it. A second DeviceStore on the same folder plays
 * the later run and sees only what was flushed. A file that cannot be read is moved to a numbered
 * name and reported, and the store starts empty.
 */
#include "services/device/DeviceStore.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

using services::DeviceStore;

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    // Binary mode keeps the bytes exact, so a comparison shows every change. A file that cannot be
    // opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    // The unnamed stream closes at the end of this statement, so a store opened on the next line
    // sees all the bytes. A file already there is overwritten.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so the names are sorted to make the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DeviceStore, ValuesOfEveryKindComeBackInALaterRun) {
    TempFolder folder;
    {
        // The block ends this store before the next one opens the folder, so whatever the second
        // store knows came from the file.
        DeviceStore store(folder.Path());
        EXPECT_TRUE(store.Problem().empty());
        EXPECT_TRUE(store.SetInteger("Love", -7));
        EXPECT_TRUE(store.SetInteger("Big", std::numeric_limits<int>::max()));
        // 0.1f has no exact binary form, so the exact comparison below holds only if the file
        // carries enough digits to give the same float back.
        EXPECT_TRUE(store.SetFloat("volume", 0.1f));
        EXPECT_TRUE(store.SetText("sound", "off"));
        EXPECT_TRUE(store.SetText("name", "Анна \"Эн\"\nиз дома"));
        EXPECT_TRUE(store.SetText("", "an empty key is a key like any other"));
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.HasUnflushedChanges());
    }
    DeviceStore again(folder.Path());
    EXPECT_TRUE(again.Problem().empty()) << again.Problem();
    EXPECT_EQ(again.Integer("Love"), -7);
    EXPECT_EQ(again.Integer("Big"), std::numeric_limits<int>::max());
    EXPECT_EQ(again.Float("volume"), 0.1f);
    EXPECT_EQ(again.Text("sound"), "off");
    EXPECT_EQ(again.Text("name"), "Анна \"Эн\"\nиз дома");
    EXPECT_EQ(again.Text(""), "an empty key is a key like any other");
    EXPECT_EQ(again.Keys().size(), 6u);

    // One value per key: another kind replaces it, and asking for the wrong kind gives nothing.
    EXPECT_FALSE(again.Text("Love"));
    EXPECT_FALSE(again.Float("Love"));
    EXPECT_FALSE(again.Integer("nobody"));
    again.SetText("Love", "seven");
    EXPECT_FALSE(again.Integer("Love"));
    EXPECT_EQ(again.Text("Love"), "seven");
    EXPECT_TRUE(again.Remove("Love"));
    // Remove tells whether there was a value to remove, so the second call gives false.
    EXPECT_FALSE(again.Remove("Love"));
    EXPECT_FALSE(again.Contains("Love"));
}

TEST(DeviceStore, AMissingFolderIsAnEmptyStoreMadeOnTheFirstFlush) {
    TempFolder folder;
    // Neither level exists yet, so the first real flush has to make both folders.
    const auto data = folder.Path() / "not" / "yet";
    DeviceStore store(data);
    EXPECT_TRUE(store.Problem().empty());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(store.Flush()) << "nothing changed: nothing to write";
    EXPECT_FALSE(std::filesystem::exists(data));
    store.SetInteger("a", 1);
    ASSERT_TRUE(store.Flush()) << store.LastError();
    // The list holds one name, which also shows that the .tmp file is gone after a good flush.
    EXPECT_EQ(FilesIn(data), std::vector<std::string>{DeviceStore::FileName});
    EXPECT_EQ(DeviceStore(data).Integer("a"), 1);
}

TEST(DeviceStore, KeysAndTextsStayDataInTheOneFile) {
    TempFolder folder;
    DeviceStore store(folder.Path());
    // Keys that look like paths, a reserved device name and the store's own .tmp name are only
    // strings inside the JSON, so none of them may turn into a file.
    for (const std::string key : {"../../escape", "/etc/passwd", "a/b", "device-store.json.tmp", "con", "\\\\share"})
        EXPECT_TRUE(store.SetText(key, key));
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{DeviceStore::FileName});
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "escape"));
    EXPECT_EQ(DeviceStore(folder.Path()).Text("../../escape"), "../../escape");
}

TEST(DeviceStore, ValuesTheFileCannotHoldAreRefused) {
    TempFolder folder;
    LogCapture log;
    DeviceStore store(folder.Path());
    // A good value goes in first, so the refused sets below have something to spoil. JSON has no
    // number for NaN or infinity, and a refused set must leave 2.5 in place.
    store.SetFloat("f", 2.5f);
    EXPECT_FALSE(store.SetFloat("f", std::nanf("")));
    EXPECT_FALSE(store.SetFloat("f", std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(store.SetText("t", "\xC3\x28"));     // a broken two-byte sequence
    EXPECT_FALSE(store.SetText("t", "\xED\xA0\x80")); // a surrogate
    // Keys follow the same UTF-8 rule as texts; the byte 0xFF occurs nowhere in valid UTF-8.
    EXPECT_FALSE(store.SetInteger("\xFF", 1));
    EXPECT_EQ(store.Float("f"), 2.5f);
    EXPECT_FALSE(store.Contains("t"));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(DeviceStore(folder.Path()).Float("f"), 2.5f);
    EXPECT_TRUE(log.Mentions("not a finite number"));
}

// The file on disk is always a whole one: the last flushed, or the one before a flush that failed.
TEST(DeviceStore, AFlushThatCannotWriteLeavesTheOldFileWholeAndTriesAgainLater) {
    TempFolder folder;
    LogCapture log;
    DeviceStore store(folder.Path());
    store.SetInteger("kept", 1);
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadAll(store.File());

    // Something in the way of the file written beside: the new file cannot be made.
    const auto temp = folder.Path() / (std::string(DeviceStore::FileName) + ".tmp");
    // A folder with something in it can neither be opened as a file nor taken away by a plain
    // remove. This blocks the flush even for root, whom file modes would not stop.
    std::filesystem::create_directories(temp / "blocker");
    store.SetInteger("kept", 2);
    store.SetText("new", "value");
    EXPECT_FALSE(store.Flush());
    EXPECT_NE(store.LastError().find("was not written"), std::string::npos) << store.LastError();
    EXPECT_TRUE(log.Mentions("was not written"));
    EXPECT_EQ(ReadAll(store.File()), before);
    EXPECT_EQ(DeviceStore(folder.Path()).Integer("kept"), 1);
    // The changes must stay marked as unflushed: a flush with nothing changed returns true without
    // writing, so a lost mark would make the retry below succeed and save nothing.
    EXPECT_TRUE(store.HasUnflushedChanges());
    EXPECT_EQ(store.Integer("kept"), 2) << "the values stay in memory";

    std::filesystem::remove_all(temp);
    ASSERT_TRUE(store.Flush()) << store.LastError();
    // A good flush clears the error of the failed one, so LastError speaks of the latest attempt.
    EXPECT_TRUE(store.LastError().empty());
    DeviceStore later(folder.Path());
    EXPECT_EQ(later.Integer("kept"), 2);
    EXPECT_EQ(later.Text("new"), "value");
    EXPECT_FALSE(std::filesystem::exists(temp)) << "nothing is left beside the file";
}

TEST(DeviceStore, AFileLeftHalfWrittenBesideTheStoreIsIgnored) {
    TempFolder folder;
    {
        DeviceStore store(folder.Path());
        store.SetInteger("kept", 3);
        ASSERT_TRUE(store.Flush());
    }
    // A run that stopped in the middle of a flush leaves only the file beside the real one.
    WriteAll(folder.Path() / (std::string(DeviceStore::FileName) + ".tmp"), "{\"integers\": {\"kept\": ");
    DeviceStore store(folder.Path());
    EXPECT_TRUE(store.Problem().empty());
    EXPECT_EQ(store.Integer("kept"), 3);
    // The leftover must not hinder the next flush either. Here it is a plain file that can be
    // replaced, unlike the filled folder that blocks the flush in the test above.
    store.SetInteger("kept", 4);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(DeviceStore(folder.Path()).Integer("kept"), 4);
}

TEST(DeviceStore, AnUnreadableFileIsReportedSetAsideAndTheStoreStartsEmpty) {
    // Each case spoils the file as a whole: a key in two sections leaves not even its integer
    // behind. 4294967296 is 2^32, which a bare cast to a 32-bit int would turn into 0, and 1e300
    // is far beyond the largest float, about 3.4e38.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not JSON", "this is not a store"},
        {"cut short", "{\"integers\": {\"a\": 1"},
        {"empty", ""},
        {"an array", "[1, 2]"},
        {"a section of the wrong kind", "{\"texts\": [\"on\"]}"},
        {"an integer that is a float", "{\"integers\": {\"a\": 1.5}}"},
        {"an integer out of range", "{\"integers\": {\"a\": 4294967296}}"},
        {"an integer that is a text", "{\"integers\": {\"a\": \"1\"}}"},
        {"a float out of range", "{\"floats\": {\"a\": 1e300}}"},
        {"a text that is a number", "{\"texts\": {\"sound\": 1}}"},
        {"a key in two sections", "{\"integers\": {\"a\": 1}, \"texts\": {\"a\": \"x\"}}"},
        {"bytes that are not UTF-8", "{\"texts\": {\"a\": \"\xFF\"}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        LogCapture log;
        const auto file = folder.Path() / DeviceStore::FileName;
        WriteAll(file, c.bytes);
        DeviceStore store(folder.Path());
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_NE(store.Problem().find("cannot be read"), std::string::npos) << store.Problem();
        EXPECT_NE(store.Problem().find("set aside"), std::string::npos) << store.Problem();
        EXPECT_TRUE(log.Mentions("cannot be read"));
        // The folder is new for each case, so the first number, 1, is free.
        const auto aside = folder.Path() / (std::string(DeviceStore::FileName) + DeviceStore::SetAsideSuffix + "1");
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(ReadAll(aside), c.bytes) << "the bytes are kept, not deleted";

        // The store works from here on, and the file set aside stays as it was.
        store.SetText("sound", "on");
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(DeviceStore(folder.Path()).Text("sound"), "on");
        EXPECT_EQ(ReadAll(aside), c.bytes);
    }
}

TEST(DeviceStore, EachUnreadableFileIsSetAsideUnderItsOwnName) {
    TempFolder folder;
    LogCapture log;
    const auto file = folder.Path() / DeviceStore::FileName;
    WriteAll(file, "first");
    // A temporary is enough, because the constructor itself reads the file and moves it away. That
    // frees the name for the second bad file.
    DeviceStore{folder.Path()};
    WriteAll(file, "second");
    DeviceStore store(folder.Path());
    const auto aside = [&](int n) {
        return folder.Path() / (std::string(DeviceStore::FileName) + DeviceStore::SetAsideSuffix + std::to_string(n));
    };
    EXPECT_EQ(ReadAll(aside(1)), "first");
    EXPECT_EQ(ReadAll(aside(2)), "second");
    // Problem names the place of the file this store set aside, number 2, and not the earlier one.
    EXPECT_NE(store.Problem().find(aside(2).string()), std::string::npos) << store.Problem();
}

TEST(DeviceStore, MembersItDoesNotKnowAreIgnored) {
    TempFolder folder;
    WriteAll(folder.Path() / DeviceStore::FileName,
             "{\"integers\": {\"a\": 1}, \"comment\": \"from a later version\"}");
    DeviceStore store(folder.Path());
    // An unknown member does not make the file unreadable, while a known section of the wrong kind
    // does.
    EXPECT_TRUE(store.Problem().empty()) << store.Problem();
    EXPECT_EQ(store.Integer("a"), 1);
}

} // namespace
