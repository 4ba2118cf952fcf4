/*
 * Checks a JSON tree database kept in SQL rows, from reads, writes and listeners down to what the
 * tables hold after a restart or a killed process. Values are JSON text in tree_rows, small
 * changes are added to tree_patches beside them, and opening the database lays that log over the
 * rows again. Tests therefore compare the view that Read gives, the raw tables, and the view after
 * Open() has rebuilt store and database over the same folder. Listener deliveries wait in a queue
 * until host.Step runs it, so tests step before they look at what was collected.
 */
#include "services/database/EmbeddedDatabase.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace services;
using engine::TaskStatus;

namespace {

// EngineTest supplies host, whose queue carries listener deliveries and task continuations. The
// database is declared last and so destroyed before the store and the folder under it.
class EmbeddedDatabaseTest : public EngineTest {
protected:
    EmbeddedDatabaseTest() { Open(); }

    // Acts as a restart: the database goes before the store it shares, and a new pair reads the
    // same folder. Listeners and the offline state end with the old object. A Statement made from
    // the old store must be gone by then.
    void Open() {
        db.reset();
        store.reset();
        store = std::make_shared<Store>(folder.Path());
        EmbeddedDatabase::Options options;
        options.serverClockMs = [this] { return serverMs; };
        options.deviceClockMs = [this] { return deviceMs; };
        db = std::make_unique<EmbeddedDatabase>(store, options);
    }

    Json ReadValue(const std::string& path) {
        auto t = db->Read(path);
        EXPECT_TRUE(t.IsCompleted()) << t.Error().message;
        return t.IsCompleted() ? t.Result().Value() : Json();
    }

    // Listens at path and collects what arrives, as json text ("" when nothing is stored).
    ListenerId Collect(const std::string& path, std::vector<std::string>& seen) {
        // The callback keeps a reference to seen, so the vector must still exist whenever the
        // queue is stepped.
        return db->Listen(path,
                          [&seen](const ValueEvent& e) { seen.push_back(e.snapshot.exists ? e.snapshot.json : ""); });
    }

    // What the store itself holds: a row's text, and the log of changes beside the rows.
    std::string RowText(const std::string& path) {
        // The row alone, without the changes waiting in tree_patches, so it can differ from what
        // Read gives. No row and an empty text look the same here.
        Store::Statement s(*store, "SELECT value FROM tree_rows WHERE path = ?1");
        s.Bind(1, path);
        return s.Step() ? s.Text(0) : "";
    }
    struct Log {
        std::int64_t count = 0, bytes = 0;
    };
    Log LogOf(const std::string& row) {
        // Adds up path and value lengths: an entry for "coins" with the value 2 counts 5 + 1 = 6.
        // These are characters, equal to bytes for the plain ASCII used here. sum gives NULL over
        // no rows, which coalesce turns into 0.
        Store::Statement s(*store, "SELECT count(*), coalesce(sum(length(path) + length(value)), 0) FROM tree_patches "
                                   "WHERE row = ?1");
        s.Bind(1, row).Step();
        return {s.Int(0), s.Int(1)};
    }

    // A record of about 4 KB with members of every kind to write into.
    static Json Record() {
        // The size matters to the log tests: a change goes to the log only while it is small
        // beside its row, so a leaf of a tiny record is written with the whole row.
        Json record{{"coins", 1}, {"name", "Ann"}, {"Stories", Json::object()}};
        for (int i = 0; i < 20; ++i)
            record["Stories"]["S" + std::to_string(i)] = {
                {"Slots", Json::array({{{"savedBlock", "Main"}, {"savedCommand", i}}, {{"savedCommand", 0}}})},
                {"text", std::string(150, 'a')}};
        return record;
    }

    TempFolder folder;
    std::int64_t serverMs = 1'700'000'000'000;
    std::int64_t deviceMs = 1'700'000'000'000;
    std::shared_ptr<Store> store;
    std::unique_ptr<EmbeddedDatabase> db;
};

TEST_F(EmbeddedDatabaseTest, ReadsWritesRemovesAndUpdatesRawJson) {
    EXPECT_FALSE(db->Read("users/u1").Result().exists);
    ASSERT_TRUE(db->WriteJson("users/u1", R"({"coins":50,"energy":2,"rate":1.0,"Stories":{}})").IsCompleted());
    const auto snap = db->Read("/users//u1/").Result();
    EXPECT_TRUE(snap.exists);
    EXPECT_EQ(snap.path, "users/u1");
    EXPECT_EQ(snap.Key(), "u1");
    // Compared as text because parsed values would hide a change from 1.0 to 1, which are equal as
    // numbers.
    EXPECT_EQ(snap.json, R"({"coins":50,"energy":2,"rate":1.0,"Stories":{}})")
        << "member order, floats and empty objects kept";
    EXPECT_EQ(ReadValue("users/u1/coins"), 50);

    // Keys of an update may be paths: the second creates QY_Cover inside the empty Stories, and
    // members that are not named stay as they were.
    ASSERT_TRUE(db->Update("users/u1", Json{{"coins", 7}, {"Stories/QY_Cover/progress", 3}}).IsCompleted());
    EXPECT_EQ(ReadValue("users/u1"),
              Json::parse(R"({"coins":7,"energy":2,"rate":1.0,"Stories":{"QY_Cover":{"progress":3}}})"));

    ASSERT_TRUE(db->WriteJson("users/u1/energy", "null").IsCompleted());
    EXPECT_FALSE(db->Read("users/u1/energy").Result().exists);
    // The null takes b away but leaves the emptied a in place, unlike Remove below, which also
    // takes the parent that it leaves empty.
    ASSERT_TRUE(db->WriteJson("users/u1/Stories", R"({"a":{"b":null}})").IsCompleted());
    EXPECT_EQ(ReadValue("users/u1/Stories"), Json::parse(R"({"a":{}})")) << "a nested null is an absence";

    ASSERT_TRUE(db->Remove("users/u1").IsCompleted());
    EXPECT_FALSE(db->Read("users/u1").Result().exists);
    EXPECT_FALSE(db->Read("users").Result().exists) << "a parent left empty by a removal goes too";

    auto bad = db->WriteJson("users/u1", "{\"coins\":");
    ASSERT_TRUE(bad.IsFaulted());
    EXPECT_EQ(bad.Error().code, static_cast<int>(DatabaseError::InvalidJson));
}

TEST_F(EmbeddedDatabaseTest, ServerTimestampPlaceholderBecomesServerTimeAndOffsetIsReported) {
    // Only the server clock moves, by 5 s, so the stamps must come from it, and the offset is
    // 1700000005000 - 1700000000000 = 5000.
    serverMs = 1'700'000'005'000;
    ASSERT_TRUE(db->Write("users/u1/timeStamp", Database::ServerTimestamp()).IsCompleted());
    EXPECT_EQ(ReadValue("users/u1/timeStamp"), 1'700'000'005'000);
    ASSERT_TRUE(
        db->Write("users/u2", Json{{"made", Database::ServerTimestamp()}, {"list", {Database::ServerTimestamp()}}})
            .IsCompleted());
    EXPECT_EQ(ReadValue("users/u2"), Json::parse(R"({"made":1700000005000,"list":[1700000005000]})"));
    EXPECT_EQ(ReadValue(".info/serverTimeOffset"), 5000) << "server minus device";
    EXPECT_EQ(ReadValue(".info/connected"), true);
    EXPECT_EQ(db->WriteJson(".info/connected", "false").Error().code, static_cast<int>(DatabaseError::ReadOnlyPath));
}

TEST_F(EmbeddedDatabaseTest, RefusesKeysWithForbiddenCharactersAndKeepsTheTree) {
    ASSERT_TRUE(db->WriteJson("users/u1", R"({"coins":1})").IsCompleted());
    for (const char* key : {"a.b", "a#b", "a$b", "a[b", "a]b", "tab\tkey", "not\xffutf8"}) {
        SCOPED_TRACE(key);
        auto inPath = db->WriteJson(std::string("users/") + key, "1");
        ASSERT_TRUE(inPath.IsFaulted());
        EXPECT_EQ(inPath.Error().code, static_cast<int>(DatabaseError::InvalidKey));
        EXPECT_NE(inPath.Error().message.find(key), std::string::npos) << inPath.Error().message;
        // The forbidden key sits beside a valid change of coins, here to 2 and in the update to 3.
        // Since coins is still 1 at the end, a refusal must cover the whole value, nested members
        // too, and keep none of it.
        auto inValue = db->Write("users/u1", Json{{"coins", 2}, {"nested", {{key, 1}}}});
        ASSERT_TRUE(inValue.IsFaulted());
        EXPECT_EQ(inValue.Error().code, static_cast<int>(DatabaseError::InvalidKey));
        auto inUpdate = db->Update("users/u1", Json{{"coins", 3}, {key, 1}});
        EXPECT_EQ(inUpdate.Error().code, static_cast<int>(DatabaseError::InvalidKey));
        EXPECT_TRUE(db->Read(std::string("users/") + key).IsFaulted());
    }
    auto slashInMember = db->Write("users/u1", Json{{"a/b", 1}});
    EXPECT_EQ(slashInMember.Error().code, static_cast<int>(DatabaseError::InvalidKey))
        << "a slash is allowed in paths only";
    EXPECT_EQ(ReadValue("users/u1"), Json::parse(R"({"coins":1})")) << "a refused write changes nothing";
}

TEST_F(EmbeddedDatabaseTest, AValueNestedPastTheBoundIsRefusedWhetherTextOrBuilt) {
    // Far past the bound of 512, and deep enough that a walk recursing once per level could run
    // out of stack before it reported anything.
    const std::size_t depth = 200000;
    auto asText = db->WriteJson("users/u1", std::string(depth, '[') + std::string(depth, ']'));
    ASSERT_TRUE(asText.IsFaulted());
    EXPECT_EQ(asText.Error().code, static_cast<int>(DatabaseError::InvalidJson));
    EXPECT_NE(asText.Error().message.find("nested deeper than 512 levels"), std::string::npos)
        << asText.Error().message;
    Json built = Json::object();
    for (std::size_t i = 0; i < depth; ++i) built = Json{{"a", std::move(built)}};
    auto asValue = db->Write("users/u1", std::move(built));
    ASSERT_TRUE(asValue.IsFaulted());
    EXPECT_EQ(asValue.Error().code, static_cast<int>(DatabaseError::InvalidJson));
    EXPECT_FALSE(db->Read("users/u1").Result().exists);
}

TEST_F(EmbeddedDatabaseTest, ARowThatCannotBeReadIsSetAsideKeptAndReportedWhileTheRestOpens) {
    ASSERT_TRUE(db->Write("users/ok", Record()).IsCompleted());
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const auto& [path, text] :
         {std::pair<std::string, std::string>{"users/deep", deep}, {"sheets/all", "{broken"}})
        Store::Statement(*store, "INSERT INTO tree_rows (path, value) VALUES (?1, ?2)")
            .Bind(1, path)
            .Bind(2, text)
            .Run();
    LogCapture log;
    Open();
    EXPECT_EQ(ReadValue("users/ok"), Record());
    EXPECT_FALSE(db->Read("users/deep").Result().exists);
    const auto problems = db->Problems();
    ASSERT_EQ(problems.size(), 2u);
    // Problems come in the order the rows were inserted; by path, "sheets/all" would be first.
    EXPECT_NE(problems[0].find(R"("users/deep" cannot be read (its value: nested deeper than 512 levels))"),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find(R"("sheets/all" cannot be read (its value: malformed JSON)"), std::string::npos)
        << problems[1];
    EXPECT_TRUE(log.Mentions(R"(The stored value at "users/deep" cannot be read)"));
    {
        Store::Statement kept(*store, "SELECT path, value FROM tree_rows_unreadable ORDER BY rowid");
        ASSERT_TRUE(kept.Step());
        EXPECT_EQ(kept.Text(0), "users/deep");
        EXPECT_EQ(kept.Text(1), deep) << "kept as it was";
    }

    // A new value takes the place; the one set aside stays aside, and the next open is clean.
    ASSERT_TRUE(db->Write("users/deep", 1).IsCompleted());
    Open();
    EXPECT_TRUE(db->Problems().empty());
    EXPECT_EQ(ReadValue("users/deep"), 1);
    Store::Statement count(*store, "SELECT count(*) FROM tree_rows_unreadable");
    count.Step();
    EXPECT_EQ(count.Int(0), 2);
}

TEST_F(EmbeddedDatabaseTest, ListenersFireOnAttachThenOnEveryChangeAtOrBelowTheirPath) {
    ASSERT_TRUE(db->WriteJson("users/u1", R"({"coins":5,"energy":2})").IsCompleted());
    std::vector<std::string> record, coins, missing, other;
    Collect("users/u1", record);
    const auto coinsId = Collect("users/u1/coins", coins);
    Collect("users/u1/NextWatchAd", missing);
    Collect("users/u2", other);
    EXPECT_TRUE(coins.empty()) << "delivered through the main-thread queue, not inline";
    host.Step(0.016);
    EXPECT_EQ(coins, std::vector<std::string>{"5"});
    EXPECT_EQ(missing, std::vector<std::string>{""});

    // Four writes, three deliveries to the record: the second stores the value already there. Each
    // delivery carries the record as it was after its own write, although all of them arrive in
    // one later step.
    db->WriteJson("users/u1/coins", "7");
    db->WriteJson("users/u1/energy", "2"); // unchanged: nobody is told
    db->WriteJson("users/u1", R"({"coins":7,"energy":1})");
    db->WriteJson("users/u1/NextWatchAd", "\"2024-01-01T00:00:00+03:00\"");
    host.Step(0.016);
    EXPECT_EQ(coins, (std::vector<std::string>{"5", "7"})) << "a whole-record write that keeps coins does not fire it";
    EXPECT_EQ(record, (std::vector<std::string>{
                          R"({"coins":5,"energy":2})", R"({"coins":7,"energy":2})", R"({"coins":7,"energy":1})",
                          R"({"coins":7,"energy":1,"NextWatchAd":"2024-01-01T00:00:00+03:00"})"}));
    EXPECT_EQ(missing, (std::vector<std::string>{"", "\"2024-01-01T00:00:00+03:00\""}));
    EXPECT_EQ(other, std::vector<std::string>{""});

    db->Unlisten(coinsId);
    db->WriteJson("users/u1/coins", "8");
    db->Remove("users/u1");
    host.Step(0.016);
    EXPECT_EQ(coins.size(), 2u) << "no delivery after Unlisten";
    EXPECT_EQ(record.back(), "") << "a removal is told as nothing stored";
}

TEST_F(EmbeddedDatabaseTest, OfflineWritesShowAtOnceAndReachTheStoreInOrderOnReconnect) {
    std::vector<std::string> connected, coins;
    Collect(Database::ConnectedPath, connected);
    Collect("users/u1/coins", coins);
    ASSERT_TRUE(db->WriteJson("users/u1", R"({"coins":1})").IsCompleted());

    db->GoOffline();
    EXPECT_FALSE(db->IsOnline());
    auto first = db->WriteJson("users/u1/coins", "2");
    auto second = db->Update("users/u1", Json{{"coins", 3}, {"stamp", Database::ServerTimestamp()}});
    auto third = db->WriteJson("users/u1/energy", "4");
    EXPECT_EQ(first.Status(), TaskStatus::Pending);
    EXPECT_EQ(db->PendingWrites(), 3u);
    EXPECT_EQ(ReadValue("users/u1/coins"), 3) << "the local view has the writes at once";
    // A conditional write is refused at once instead of queued, because its answer depends on the
    // stored value at the moment it runs.
    EXPECT_EQ(db->CompareAndSet("users/u1/coins", 3, 9).Error().code, static_cast<int>(DatabaseError::Offline));
    host.Step(0.016);
    EXPECT_EQ(coins, (std::vector<std::string>{"", "1", "2", "3"}));

    // Not in the store yet: a second view of the same store would not see them.
    EXPECT_EQ(ReadValue("users/u1/energy"), 4);
    // Time passes between the write and its arrival: the stamp must be 1700000060000, the server
    // time at GoOnline(), not the 1700000000000 of the call.
    serverMs += 60'000;
    std::vector<TaskStatus> order;
    for (auto* t : {&first, &second, &third})
        t->Then(host.MainQueue(), [&order](const engine::Task<void>& done) { order.push_back(done.Status()); });
    db->GoOnline();
    // GoOnline() sends the queue before it returns, so the tasks are finished here; their
    // continuations are looked at only after the host has stepped.
    EXPECT_TRUE(first.IsCompleted() && second.IsCompleted() && third.IsCompleted());
    EXPECT_EQ(db->PendingWrites(), 0u);
    EXPECT_EQ(ReadValue("users/u1/stamp"), serverMs) << "the server resolves the placeholder when the write arrives";
    host.Step(0.016);
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(connected, (std::vector<std::string>{"true", "false", "true"}));

    Open();
    EXPECT_EQ(ReadValue("users/u1"), Json::parse(R"({"coins":3,"stamp":1700000060000,"energy":4})"));
}

TEST_F(EmbeddedDatabaseTest, WritesLeftOfflineSurviveARestartOnlyWithPersistenceOn) {
    db->GoOffline();
    db->WriteJson("users/u1/coins", "10");
    // Two waiting writes to one place: 11 is right only if they are replayed in the order they
    // were made.
    db->WriteJson("users/u1/coins", "11");
    Open(); // the app ended offline; the next run starts online and sends what waited
    EXPECT_EQ(ReadValue("users/u1/coins"), 11);

    db->GoOffline();
    db->SetPersistenceEnabled(false);
    db->WriteJson("users/u1/coins", "12");
    EXPECT_EQ(ReadValue("users/u1/coins"), 12);
    Open();
    EXPECT_EQ(ReadValue("users/u1/coins"), 11) << "without persistence, waiting writes end with the app";

    db->GoOffline();
    db->WriteJson("users/u1/coins", "13");
    db->SetPersistenceEnabled(false); // accepted while writes wait; they still reach the store
    db->GoOnline();
    EXPECT_EQ(ReadValue("users/u1/coins"), 13);
}

TEST_F(EmbeddedDatabaseTest, WholeTreeSurvivesReopen) {
    ASSERT_TRUE(db->WriteJson("", R"({"config":{"version":3},"flag":true})").IsCompleted());
    // B before A, and u2 written before u1: an order that sorting on load would change.
    ASSERT_TRUE(db->WriteJson("users/u2", R"({"coins":9,"Stories":{"B":{"slots":[1,2]},"A":{}}})").IsCompleted());
    ASSERT_TRUE(db->WriteJson("users/u1", R"({"coins":1,"name":"Ann"})").IsCompleted());
    ASSERT_TRUE(db->Update("", Json{{"sheets/all/CODE1", {{"reward", 50}}}, {"sheets/all/CODE2", {{"reward", 5}}}})
                    .IsCompleted());
    ASSERT_TRUE(db->WriteJson("users/u2/Stories/A/progress", "2").IsCompleted());
    ASSERT_TRUE(db->WriteJson("flag/deeper", "1").IsCompleted()) << "a leaf becomes a parent";
    ASSERT_TRUE(db->Remove("sheets/all/CODE2").IsCompleted());
    ASSERT_TRUE(
        db->WriteJson("users/u2", R"({"coins":10,"Stories":{"B":{"slots":[1,2]},"A":{"progress":2}}})").IsCompleted());
    const Json before = ReadValue("");
    Open();
    EXPECT_EQ(ReadValue(""), before) << "values and member order come back as they were";
    EXPECT_EQ(ReadValue("users/u2/Stories/A/progress"), 2);
    EXPECT_EQ(ReadValue("flag"), Json::parse(R"({"deeper":1})"));
    EXPECT_FALSE(db->Read("sheets/all/CODE2").Result().exists);
}

TEST_F(EmbeddedDatabaseTest, AValueWrittenIntoARecordIsResolvedCheckedAndStoredAsTextWouldBe) {
    ASSERT_TRUE(db->WriteJson("users/u1", R"({"coins":1,"Stories":{"A":{"p":1},"B":{"p":2}}})").IsCompleted());
    // One value with a placeholder to resolve, a null to drop and a text to repair. The stray byte
    // 0xff is replaced in a text, though the same byte in a key is refused.
    Json story{{"p", 3}, {"at", Database::ServerTimestamp()}, {"gone", nullptr}, {"name", "Ann\xff"}};
    ASSERT_TRUE(db->Write("users/u1/Stories/A", std::move(story)).IsCompleted());
    const Json expected = Json::parse(R"({"coins":1,"Stories":{"A":{"p":3,"at":1700000000000,"name":"Ann\ufffd"},)"
                                      R"("B":{"p":2}}})");
    EXPECT_EQ(ReadValue("users/u1"), expected) << "a text that is not UTF-8 is written with U+FFFD";
    EXPECT_EQ(db->Write("users/u1/Stories/B", Json{{"a.b", 1}}).Error().code, int(DatabaseError::InvalidKey));

    // A write the store refuses leaves nothing of itself in the view.
    store->Execute("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON tree_rows BEGIN SELECT RAISE(ABORT, 'full'); END");
    // A second trigger because a small change may go to either table, the row or its log. TEMP
    // triggers belong to the connection, so they are gone after the next Open().
    store->Execute(
        "CREATE TEMP TRIGGER refuseLog BEFORE INSERT ON tree_patches BEGIN SELECT RAISE(ABORT, 'full'); END");
    EXPECT_EQ(db->Write("users/u1/Stories/B/p", 9).Error().code, int(DatabaseError::Storage));
    EXPECT_EQ(ReadValue("users/u1"), expected);
    Open();
    EXPECT_EQ(ReadValue("users/u1"), expected) << "the store holds what the view showed";
}

TEST_F(EmbeddedDatabaseTest, ConditionalUpdateLetsOnlyOneClaimWin) {
    ASSERT_TRUE(db->WriteJson("sheets/all/PROMO", R"({"reward":50,"used":false})").IsCompleted());
    std::atomic<int> wins{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            // The callback's check and the write of what it returns have to be one step. Otherwise
            // two threads could both read used as false, both write and both count a win.
            // Returning nullopt leaves the value alone and does not count as a win.
            auto t = db->UpdateIf("sheets/all/PROMO", [i](const Snapshot& s) -> std::optional<Json> {
                Json code = s.Value();
                if (!s.exists || code["used"] == true) return std::nullopt;
                code["used"] = true;
                code["user"] = "u" + std::to_string(i);
                return code;
            });
            if (t.IsCompleted() && t.Result()) ++wins;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(wins.load(), 1);
    EXPECT_EQ(ReadValue("sheets/all/PROMO/used"), true);

    auto cas = db->CompareAndSet("sheets/all/PROMO/reward", 50, 0);
    ASSERT_TRUE(cas.IsCompleted());
    EXPECT_TRUE(cas.Result());
    // Losing is a completed task with the result false; a fault is kept for errors such as being
    // offline.
    EXPECT_FALSE(db->CompareAndSet("sheets/all/PROMO/reward", 50, 0).Result()) << "the expected value is gone";
    EXPECT_TRUE(db->CompareAndSet("sheets/all/NEW", Json(), Json{{"reward", 1}}).Result())
        << "null expects nothing stored";
    EXPECT_TRUE(
        db->UpdateIf("x", [](const Snapshot&) -> std::optional<Json> { throw std::runtime_error("no"); }).IsFaulted());
}

TEST_F(EmbeddedDatabaseTest, SmallWritesGoToTheLogAndReadBackAsTheWholeWriteWould) {
    ASSERT_TRUE(db->Write("users/u1", Record()).IsCompleted());
    ASSERT_TRUE(db->Write("users/u2", Json{{"coins", 5}}).IsCompleted());
    const std::string stored = RowText("users/u1");
    // Which way a write took, told from the tables: InLog adds entries, WholeRow rewrites the row
    // and empties its log, OtherRow leaves this row's text alone.
    enum Road { InLog, WholeRow, OtherRow }; // of users/u1's change
    struct Case {
        const char* what;
        std::function<engine::Task<void>()> write;
        Road road;
    };
    // The cases run in turn on one tree, each on what the last one left. A change takes the log
    // only if it can be replayed on the row: name is a text and can't hold first, Slots has two
    // elements and no place 5, and a null entry is skipped on load, so a removal can't be logged.
    // A text of 2000 letters is too large beside a row of about 4 KB.
    const Case cases[] = {
        {"a leaf", [&] { return db->Write("users/u1/coins", 2); }, InLog},
        {"leaves of list elements in one update",
         [&] {
             return db->Update("users/u1/Stories/S3",
                               Json{{"Slots/0/savedCommand", 9}, {"Slots/1/savedBlock", "Side"}, {"Slots/1/x", 1}});
         },
         InLog},
        {"a new member, then one inside it",
         [&] {
             // The second key lands in the member the first one creates, so the entries have to be
             // replayed in the order given.
             return db->Update("users/u1",
                               Json{{"Stories/New", {{"a", 1}}}, {"Stories/New/b", Database::ServerTimestamp()}});
         },
         InLog},
        {"a leaf through a scalar", [&] { return db->Write("users/u1/name/first", "Ann"); }, WholeRow},
        {"an element past a list's end", [&] { return db->Write("users/u1/Stories/S4/Slots/5", 1); }, WholeRow},
        {"a removal", [&] { return db->Remove("users/u1/Stories/S5"); }, WholeRow},
        {"a value large beside the row", [&] { return db->Write("users/u1/text", std::string(2000, 'b')); }, WholeRow},
        {"a leaf after a whole write", [&] { return db->Write("users/u1/Stories/S6/text", "c"); }, InLog},
        {"the other row whole",
         [&] {
             return db->Write("users/u2", Json{{"coins", 6}});
         },
         OtherRow},
        {"a leaf of a row too small for any entry", [&] { return db->Write("users/u2/coins", 7); }, OtherRow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = LogOf("users/u1").count;
        const std::string row = RowText("users/u1");
        ASSERT_TRUE(c.write().IsCompleted());
        if (c.road == InLog) EXPECT_GT(LogOf("users/u1").count, before);
        if (c.road == WholeRow) EXPECT_EQ(LogOf("users/u1").count, 0) << "the row is written whole with its entries";
        if (c.road != WholeRow) EXPECT_EQ(RowText("users/u1"), row) << "the row is not dumped again";
        // Taken before Open() and compared through dump(), so member order counts as well as the
        // values.
        const Json view = ReadValue("");
        Open();
        EXPECT_EQ(ReadValue("").dump(), view.dump()) << "the store with its log reads as the view did";
    }
    EXPECT_EQ(LogOf("users/u2").count, 0);
    EXPECT_NE(RowText("users/u1"), stored);
    EXPECT_EQ(ReadValue("users/u1/Stories/New"), Json::parse(R"({"a":1,"b":1700000000000})"));

    // A whole write leaves the text any write of the same value leaves, with an empty log.
    const Json record = ReadValue("users/u1");
    // The log still holds the entry of the S6 case, and the value written equals the view; the
    // write must replace the row and clear the log all the same.
    ASSERT_TRUE(db->Write("users/u1", record).IsCompleted());
    EXPECT_EQ(LogOf("users/u1").count, 0);
    EXPECT_EQ(RowText("users/u1"), record.dump());
}

TEST_F(EmbeddedDatabaseTest, ARowIsCompactedOnceItsLogOutgrowsItInBytesOrCount) {
    struct Case {
        const char* what;
        std::size_t padding; // of the row
        std::int64_t bound;  // of the log's count (0: its bytes bind first)
        int writes;
    };
    // By bytes: the row starts at 1016 characters and an entry is "n" plus the digits, so 9 x 2 +
    // 90 x 3 + 182 x 4 = 1016 after 281 writes, and the 282nd has to fold the log at the latest.
    // By count: 1100 entries of at most 5 characters stay far below 60,000, so the limit of 1024
    // entries decides.
    const Case cases[] = {{"by bytes", 1000, 0, 500}, {"by count", 60000, 1024, 1100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db->Write("users/u1", Json{{"pad", std::string(c.padding, 'p')}, {"n", 0}}).IsCompleted());
        int compactions = 0;
        for (int n = 1; n <= c.writes; ++n) {
            const auto before = LogOf("users/u1");
            ASSERT_TRUE(db->Write("users/u1/n", n).IsCompleted());
            const auto after = LogOf("users/u1");
            EXPECT_LE(after.bytes, static_cast<std::int64_t>(RowText("users/u1").size()));
            EXPECT_LE(after.count, 1024);
            // A falling count is the sign of a fold. The write that sets it off is part of the new
            // row, so nothing is left in the log.
            if (after.count < before.count) {
                ++compactions;
                EXPECT_EQ(after.count, 0);
                EXPECT_EQ(RowText("users/u1"), ReadValue("users/u1").dump());
                if (c.bound) EXPECT_EQ(before.count, c.bound);
            }
        }
        EXPECT_GE(compactions, 1);
        Open();
        EXPECT_EQ(ReadValue("users/u1/n"), c.writes);
    }
}

TEST_F(EmbeddedDatabaseTest, ARefusedLogEntryLeavesTheViewAsTheStoreWithItsLog) {
    ASSERT_TRUE(db->Write("users/u1", Record()).IsCompleted());
    ASSERT_TRUE(db->Write("users/u1/coins", 2).IsCompleted());
    ASSERT_EQ(LogOf("users/u1").count, 1);
    // Refuses only log entries, where an update this small goes; the row itself could still be
    // written.
    store->Execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON tree_patches BEGIN SELECT RAISE(ABORT, 'full'); END");
    EXPECT_EQ(db->Update("users/u1", Json{{"coins", 3}, {"name", "Bea"}}).Error().code, int(DatabaseError::Storage));
    EXPECT_EQ(ReadValue("users/u1/coins"), 2) << "the stored row with its entry, not the row alone";
    EXPECT_EQ(ReadValue("users/u1/name"), "Ann");
    store->Execute("DROP TRIGGER refuse");
    ASSERT_TRUE(db->Write("users/u1/name", "Cy").IsCompleted());
    Open();
    EXPECT_EQ(ReadValue("users/u1/coins"), 2);
    EXPECT_EQ(ReadValue("users/u1/name"), "Cy");
}

TEST_F(EmbeddedDatabaseTest, OfflineWritesReachTheStoreOverTheRowWithItsLog) {
    ASSERT_TRUE(db->Write("users/u1", Record()).IsCompleted());
    ASSERT_TRUE(db->Write("users/u1/coins", 2).IsCompleted());
    db->GoOffline();
    // When replayed, this change must build on the row plus its entry, where coins is 2; the row
    // text alone still says 1.
    auto waiting = db->Write("users/u1/name", "Bea");
    db->GoOnline();
    ASSERT_TRUE(waiting.IsCompleted());
    Open();
    EXPECT_EQ(ReadValue("users/u1/coins"), 2) << "the logged leaf is not lost under the replayed one";
    EXPECT_EQ(ReadValue("users/u1/name"), "Bea");
}

TEST_F(EmbeddedDatabaseTest, ALogEntryThatNoLongerAppliesIsSkippedAndLogged) {
    ASSERT_TRUE(db->Write("users/u1", Record()).IsCompleted());
    const auto add = [&](const char* row, const char* path, const char* value) {
        Store::Statement(*store, "INSERT INTO tree_patches (row, path, value) VALUES (?1, ?2, ?3)")
            .Bind(1, row)
            .Bind(2, path)
            .Bind(3, value)
            .Run();
    };
    add("users/u1", "coins", "{broken");
    add("users/u1", "name/first", "\"Ann\"");
    add("users/u1", "name", "null");
    add("users/u9", "coins", "1");
    // Names the same place as "coins" of users/u1, but no row is stored at "users", so there is
    // nothing to lay it on.
    add("users", "u1/coins", "4");
    // The good entry comes last, so it counts only if the skipped ones before it do not stop the
    // load.
    add("users/u1", "coins", "3");
    LogCapture log;
    Open();
    Json expected = Record();
    expected["coins"] = 3;
    EXPECT_EQ(ReadValue("users/u1"), expected) << "the row, with the entries that still apply";
    EXPECT_FALSE(db->Read("users/u9").Result().exists);
    for (const char* line : {R"(Skipped a stored change of "users/u1" at "coins": its value: malformed JSON)",
                             R"(Skipped a stored change of "users/u1" at "name/first": its place is not in the row)",
                             R"(Skipped a stored change of "users/u1" at "name": its value is null)",
                             R"(Skipped a stored change of "users/u9" at "coins": its place is not in the row)",
                             R"(Skipped a stored change of "users" at "u1/coins": its place is not in the row)"})
        EXPECT_TRUE(log.Mentions(line)) << line;
    // The next whole write of the rows drops what was left.
    ASSERT_TRUE(db->Write("users", Json{{"u1", expected}}).IsCompleted());
    // Counts the whole table, so the entries filed under "users/u9" and "users" must be gone too,
    // not just those of users/u1.
    Store::Statement left(*store, "SELECT count(*) FROM tree_patches");
    left.Step();
    EXPECT_EQ(left.Int(0), 0);
}

TEST_F(EmbeddedDatabaseTest, AStoreFromBeforeTheLogOpensAndGainsIt) {
    ASSERT_TRUE(db->Write("users/u1", Record()).IsCompleted());
    // Only the database is closed; the store is still needed to drop the table. Open() must then
    // create it again, or the write below could not be logged.
    db.reset();
    store->Execute("DROP TABLE tree_patches");
    Open();
    EXPECT_EQ(ReadValue("users/u1"), Record());
    ASSERT_TRUE(db->Write("users/u1/coins", 2).IsCompleted());
    EXPECT_EQ(LogOf("users/u1").count, 1);
}

// A child process saves a ~50 KB record in a loop, each version stamped with its number in every
// entry it writes: the whole record, or two leaves of it in one update that go to the row's log
// (a large one, so the row is folded often); killing it at any moment must leave one whole version
// readable.
TEST(EmbeddedDatabaseCrash, KilledWriterLeavesThePreviousRecordIntact) {
    // The number is in version and in each entry, and the letter follows it too: version 27 gives
    // 27 % 26 = 1, the letter b. Entries left over from another version would show.
    const auto recordFor = [](int n) {
        Json record{{"version", n}, {"entries", Json::array()}};
        for (int i = 0; i < 400; ++i)
            record["entries"].push_back({{"n", n}, {"text", std::string(100, char('a' + n % 26))}});
        return record;
    };
    const auto leavesFor = [&](int n) {
        // Starts from version 0, the record stored before the first round; the writer changes only
        // these two leaves, so the rest stays the same in later rounds.
        Json record = recordFor(0);
        record["version"] = n;
        record["entries"][0]["text"] = std::string(2000, char('a' + n % 26));
        return record;
    };
    struct Writer {
        const char* what;
        std::function<void(EmbeddedDatabase&, int)> write;
        std::function<Json(int)> expected;
    };
    const Writer writers[] = {
        {"whole records", [&](EmbeddedDatabase& db, int n) { db.Write("users/u1", recordFor(n)); }, recordFor},
        {"logged leaves",
         [](EmbeddedDatabase& db, int n) {
             // Both leaves go in one update, so after a kill the text must belong to the version
             // stored beside it.
             db.Update("users/u1", Json{{"entries/0/text", std::string(2000, char('a' + n % 26))}, {"version", n}});
         },
         leavesFor},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.what);
        TempFolder folder;
        {
            // The block closes the parent's store before fork(): an SQLite connection must not be
            // carried into a child process.
            auto store = std::make_shared<Store>(folder.Path());
            EmbeddedDatabase db(store);
            ASSERT_TRUE(db.Write("users/u1", recordFor(0)).IsCompleted());
        }
        for (int round = 0; round < 4; ++round) {
            int pipeFds[2];
            ASSERT_EQ(pipe(pipeFds), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(pipeFds[0]);
                // An exception must not leave this block, or the child would go on as a second
                // copy of the test program. _exit ends it without running exit handlers, and as
                // that is an exit and not a signal, the WIFSIGNALED check then fails.
                try {
                    auto store = std::make_shared<Store>(folder.Path());
                    engine::ManualExecutor delivery;
                    EmbeddedDatabase db(store, EmbeddedDatabase::Options{&delivery, {}, {}});
                    for (int n = 1;; ++n) {
                        writer.write(db, n);
                        // At least three versions are stored when the parent gets this byte, hence
                        // the check for version 3 or more.
                        if (n == 3) (void)!write(pipeFds[1], "x", 1); // writing steadily now
                    }
                } catch (...) {
                    _exit(3);
                }
            }
            // With the parent's own write end closed, a child that dies early makes read return 0
            // instead of blocking for good.
            close(pipeFds[1]);
            char ready;
            ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
            close(pipeFds[0]);
            // Waits of 3, 10, 17 and 24 ms in turn, so that the kills fall at different points of
            // the writing.
            usleep(static_cast<useconds_t>(3000 + round * 7000));
            // SIGKILL can't be caught: no destructor and no flush runs in the child.
            kill(child, SIGKILL);
            int status = 0;
            // The child must be gone before the store is opened, so that it holds no lock and
            // writes nothing more.
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was still writing when killed";

            auto store = std::make_shared<Store>(folder.Path());
            engine::ManualExecutor delivery;
            EmbeddedDatabase db(store, EmbeddedDatabase::Options{&delivery, {}, {}});
            const auto snap = db.Read("users/u1").Result();
            ASSERT_TRUE(snap.exists);
            const Json record = Json::parse(snap.json);
            const int version = record.at("version").get<int>();
            EXPECT_GE(version, 3);
            EXPECT_EQ(record, writer.expected(version)) << "one whole version, never a mix";
        }
    }
}

} // namespace
