#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "common/Json.h"
#include "common/Service.h"
#include "engine/Log.h"
#include "player/cloud/CloudState.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/PlayerData.h"
#include "player/records/StoryData.h"
#include "services/database/Database.h"

// Saving: the whole record in play at "users/" + id, a say line's story at its node once a frame,
// each save logged and its outcome kept.

using engine::Log;
using engine::Task;
using services::Database;
using namespace cloud;

namespace {

// Keeps the outcome of a save once it is known, on the main thread; an older save's outcome never
// overrides a newer one's. Only a whole-record write clears a problem: a stories part that reached
// the store says nothing of the rest of the record.
void Settle(std::uint64_t save, bool whole, const Task<void>& written) {
    auto& s = S();
    if (save < s.settledSave) return;
    s.settledSave = save;
    if (written.IsCompleted()) {
        if (!whole || s.saveProblem.empty()) return;
        s.saveProblem.clear();
        Log::Info("The record reaches the store again");
        if (DBProcessor::OnSaveProblem) DBProcessor::OnSaveProblem("");
        return;
    }
    const std::string reason = FailureText(written);
    if (reason == s.saveProblem) return;
    s.saveProblem = reason;
    if (DBProcessor::OnSaveProblem) DBProcessor::OnSaveProblem(reason);
}

// Makes a save the latest: its refusal is logged (from the workers) and its outcome settled.
void Track(const Task<void>& written, const std::string& path, bool whole, std::string point) {
    auto& s = S();
    const auto save = ++s.saveCount;
    s.lastSave = written;
    if (whole)
        written.Then(Workers(), [](const Task<void>& t) {
            if (!t.IsCompleted()) Log::Error(Log::Format("task faulted {0}", FailureText(t)));
        });
    else LogIfRefused(written, path, Workers());
    written.Then(MainThread(), [save, whole, path, point = std::move(point)](const Task<void>& t) {
        if (t.IsCompleted()) Log::Info("Saved " + path + " (" + point + ")");
        Settle(save, whole, t);
    });
}

// The save point a write carries, "KEY at BLOCK:COMMAND" of the story's selected slot; empty when
// the record holds no such story. The log names it when a save is made and once it reached the
// store, so what a run had saved when it was killed can be told from its log.
std::string PointOf(const PlayerData& record, const std::string& key) {
    if (!record.Stories) return {};
    const auto it = record.Stories->find(key);
    if (it == record.Stories->end()) return {};
    const auto& slots = it->second.Slots;
    const int index = it->second.SelectedIndex;
    if (!slots || index < 0 || index >= static_cast<int>(slots->size()) || !(*slots)[index].Data) return {};
    const StoryData& data = *(*slots)[index].Data;
    return key + " at " + data.savedBlock.value_or("") + ":" + std::to_string(data.savedCommand);
}

} // namespace

Task<void> cloud::Save(Database& db, const std::string& path, common::Json value, bool whole, std::string point) {
    Log::Info("Saving " + path + " (" + point + ")");
    auto written = db.Write(path, std::move(value));
    Track(written, path, whole, std::move(point));
    return written;
}

namespace {
// A save of some leaves below path (children keyed by their paths below it), made all or nothing.
Task<void> SaveLeaves(Database& db, const std::string& path, const common::Json& children, std::string point) {
    Log::Info("Saving " + path + " (" + point + ")");
    auto written = db.Update(path, children);
    Track(written, path, false, std::move(point));
    return written;
}

} // namespace

void DBProcessor::SetPlayerData() {
    Log::Info("Update player Data");
    const auto record = RecordInPlay();
    if (!record) return;
    // The whole record carries every say line still waiting for the end of the frame.
    S().pendingStories.clear();
    S().pendingAllStories = false;
    WriteRecord(*record, GetUserID());
}

void DBProcessor::WriteRecord(const PlayerData& record, const std::string& uid) {
    if (RefuseNewerRecord()) return;
    auto db = DatabaseOrLog("SetPlayerData");
    if (!db) return;
    ++S().recordWrites; // before the write: the delivery it causes is posted from inside it
    S().ForgetWrittenStories();
    (void)Save(*db, RecordPath(uid), record.ToJson(), true, PointOf(record, record.lastStory.value_or("")));
}

bool DBProcessor::RefuseNewerRecord() {
    if (!S().newerRecord) return false;
    Log::Warning("Nothing is saved: the stored record belongs to a newer version of the game");
    return true;
}

namespace {

// The key of the story whose slot holds data; nothing when the record does not hold it.
std::optional<std::string> StoryKeyOf(const PlayerData& record, const StoryData& data) {
    if (!record.Stories) return std::nullopt;
    for (const auto& [key, items] : *record.Stories)
        if (items.Slots)
            for (const auto& slot : *items.Slots)
                if (slot.Data && &*slot.Data == &data) return key;
    return std::nullopt;
}

// The save-point leaves (savedBlock, savedCommand) of every slot whose place moved since `was`,
// keyed by their paths below the story node, when nothing else in `now` differs from it; `was`
// then matches `now`. Nothing when more moved or a place has no block: the node goes whole.
std::optional<common::Json> SavePointLeaves(PurchasedItems& was, const PurchasedItems& now) {
    if (!was.Slots || !now.Slots || was.Slots->size() != now.Slots->size()) return std::nullopt;
    common::Json leaves = common::Json::object();
    for (std::size_t i = 0; i < now.Slots->size(); ++i) {
        auto& before = (*was.Slots)[i].Data;
        const auto& after = (*now.Slots)[i].Data;
        if (!before || !after) continue; // any other difference fails the comparison below
        const bool selected = static_cast<int>(i) == now.SelectedIndex;
        if (!selected && before->savedBlock == after->savedBlock && before->savedCommand == after->savedCommand)
            continue;
        // A block appearing or going changes which members the stored node holds.
        if (!before->savedBlock || !after->savedBlock) return std::nullopt;
        before->savedBlock = after->savedBlock;
        before->savedCommand = after->savedCommand;
        const std::string data = "Slots/" + std::to_string(i) + "/Data/";
        leaves[data + "savedBlock"] = *after->savedBlock;
        leaves[data + "savedCommand"] = after->savedCommand;
    }
    if (leaves.empty() || !(was == now)) return std::nullopt;
    return leaves;
}

// Writes one story's say-line save: only its save points when nothing else moved since the last
// such write reached the store, else its node whole.
void FlushStory(const std::shared_ptr<Database>& db, const PlayerData& record, const std::string& stories,
                const std::string& key, const PurchasedItems& node) {
    auto& s = S();
    if (s.writtenRecord != &record || s.writtenDatabase.lock() != db) {
        s.ForgetWrittenStories();
        s.writtenRecord = &record;
        s.writtenDatabase = db;
    }
    const std::string path = stories + "/" + key;
    auto written = s.writtenStories.find(key);
    if (written != s.writtenStories.end() && written->second.write.IsCompleted())
        if (auto leaves = SavePointLeaves(written->second.node, node)) {
            written->second.write = SaveLeaves(*db, path, *leaves, PointOf(record, key));
            return;
        }
    auto write = Save(*db, path, common::WriteJson(node), false, PointOf(record, key));
    s.writtenStories.insert_or_assign(key, State::WrittenStory{node, std::move(write)});
}

// Writes the say-line saves of this frame: each story touched at its own node.
void FlushStories() {
    auto& s = S();
    s.flushPostedTo = nullptr;
    if (s.pendingStories.empty() && !s.pendingAllStories) return;
    const auto keys = std::exchange(s.pendingStories, {});
    const bool all = std::exchange(s.pendingAllStories, false);
    const auto record = RecordInPlay();
    if (!record || s.newerRecord) return;
    if (!s.saveProblem.empty()) return DBProcessor::SetPlayerData();
    auto db = Service<Database>::Get();
    if (!db || !s.hasUser) return;
    const std::string stories = RecordPath(DBProcessor::GetUserID()) + "/Stories";
    if (all || !record->Stories) {
        s.ForgetWrittenStories();
        return void(Save(*db, stories, common::WriteJson(record->Stories), false,
                         PointOf(*record, record->lastStory.value_or(""))));
    }
    for (const auto& key : keys) {
        auto it = record->Stories->find(key);
        if (it == record->Stories->end()) continue; // gone since the line: the next whole save has it
        FlushStory(db, *record, stories, key, it->second);
    }
}

} // namespace

void DBProcessor::SetPlayerData(const StoryData& data) {
    const auto record = RecordInPlay();
    if (!record || RefuseNewerRecord()) return;
    if (!S().saveProblem.empty()) return SetPlayerData();
    if (!DatabaseOrLog("SetPlayerData(Stories)")) return;
    // With instant text many lines pass in one frame: the story is written once, after the last.
    auto& s = S();
    if (auto key = StoryKeyOf(*record, data)) {
        if (std::find(s.pendingStories.begin(), s.pendingStories.end(), *key) == s.pendingStories.end())
            s.pendingStories.push_back(std::move(*key));
    } else {
        s.pendingAllStories = true;
    }
    // A flush left in the queue of a host that has gone never runs; a new host gets its own.
    if (s.flushPostedTo == &MainThread()) return;
    s.flushPostedTo = &MainThread();
    s.flushPostedTo->Post(FlushStories);
}

Task<void> DBProcessor::LastSave() {
    FlushStories(); // leaving waits for this: a line of this frame is a save too
    return S().lastSave;
}

const std::string& DBProcessor::SaveProblem() { return S().saveProblem; }
