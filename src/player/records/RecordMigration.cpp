#include "player/records/RecordMigration.h"

#include "engine/Log.h"
#include "player/records/DataExtentsion.h"
#include "player/records/PlayerData.h"
#include "player/records/StoryConfigurator.h"

#include <algorithm>

using engine::Log;

namespace {

PurchasedItems::StorySlot* Selected(PurchasedItems& record) {
    if (!record.Slots || record.SelectedIndex < 0 ||
        static_cast<std::size_t>(record.SelectedIndex) >= record.Slots->size())
        return nullptr;
    return &(*record.Slots)[static_cast<std::size_t>(record.SelectedIndex)];
}

int SelectedProgress(PurchasedItems& record) {
    const auto* slot = Selected(record);
    return slot ? slot->Progress : 0;
}

// Slots from the configuration; a record it gives none (no configuration, or one of zero slots)
// still needs one to hold the old playthrough.
void GiveSlots(PurchasedItems& record, const StoryConfigurator* slots) {
    if (slots) slots->UpdateSlots(record);
    StoryConfigurator::GiveDefaultSlot(record);
}

// The old playthrough into a slot. A missing fork list becomes an empty one, so a later fork can be
// recorded there.
void Fill(PurchasedItems::StorySlot& slot, const PurchasedItems& entry) {
    slot.Data = entry.story;
    slot.Forks = entry.Forks ? entry.Forks : std::make_optional<std::vector<Forks>>();
    slot.Progress = entry.storyProgress;
}

// One story of the first season shipped a broken sixth episode: its playthroughs go back to the
// episode's start.
void RepairBrokenEpisode(PlayerData& record) {
    auto it = record.Stories->find("QY_Cover");
    if (it == record.Stories->end()) return;
    PurchasedItems& story = it->second;
    PurchasedItems::StorySlot* slot = Selected(story);
    if (!slot || (slot->Progress != 5 && slot->Progress != 6)) return;
    if (!slot->Forks) slot->Forks.emplace();
    if (slot->Forks->size() > 5) (*slot->Forks)[5].forks.emplace();
    if (slot->Data) {
        if (!slot->Data->lastSeriesData) slot->Data->lastSeriesData.emplace();
        auto& snapshot = slot->Data->lastSeriesData->seriesVar;
        if (!snapshot) snapshot.emplace();
        auto& variables = slot->Data->variables();
        if (!variables) variables.emplace();
        for (const auto& saved : *snapshot)
            for (auto& variable : *variables)
                if (variable.name == saved.name) {
                    variable.value = saved.value;
                    break;
                }
    }
    slot->Progress = 5;
}

} // namespace

std::optional<RecordMigration::Cards> RecordMigration::KnownCards() { return CardsSource ? CardsSource() : Cards{}; }

void RecordMigration::Migrate(PlayerData& record, const Cards& cards, const StoryConfigurator* slots,
                              const Save& save) {
    Log::Info(Log::Format("Version: {0}", record.Version));
    if (record.Version == 0) {
        record.IsSkipDaily = true;
        From_0_To_1(record, cards, slots, save);
    }
    if (record.Version == 1) From_0_To_2(record, save);
    // Entries an earlier run kept for stories its content lacked.
    else if (record.purchasedItems && !record.purchasedItems->empty() && PlaceOldEntries(record, cards, slots))
        save(record);
}

void RecordMigration::From_0_To_1(PlayerData& record, const Cards& cards, const StoryConfigurator* slots,
                                  const Save& save) {
    Log::Info("Migration start");
    if (!record.purchasedItems) {
        ++record.Version;
        save(record);
        Log::Info("Items null");
        return;
    }
    PlaceOldEntries(record, cards, slots);
    ++record.Version;
    save(record);
}

bool RecordMigration::Pending(const PlayerData& record) {
    return record.Version < CurrentVersion || (record.purchasedItems && !record.purchasedItems->empty());
}

bool RecordMigration::PlaceOldEntries(PlayerData& record, const Cards& cards, const StoryConfigurator* slots) {
    if (!record.Stories) record.Stories.emplace();
    bool placedBrokenStory = false;
    std::vector<PurchasedItems> unknown;
    for (PurchasedItems& entry : *record.purchasedItems) {
        if (!entry.story) {
            // Nothing says which story such an entry was: it can never become a story's record.
            Log::Warning("An old story entry without a playthrough is dropped");
            continue;
        }
        const auto card = std::find_if(cards.begin(), cards.end(),
                                       [&](const StoryCard& c) { return c.storyID == entry.story->storyID; });
        if (card == cards.end()) {
            // A run whose content has that story places it.
            Log::Warning(Log::Format("An old story entry of story id {0} names no story card; it is kept as it is",
                                     entry.story->storyID));
            unknown.push_back(std::move(entry));
            continue;
        }
        Log::Info("Set StoryID " + card->name);
        entry.ID = card->name;
        GiveSlots(entry, slots);
        if (auto existing = record.Stories->find(card->name); existing != record.Stories->end()) {
            // Two old entries for one story: the further playthrough wins.
            PurchasedItems& kept = existing->second;
            if (SelectedProgress(kept) < entry.storyProgress) {
                GiveSlots(kept, slots);
                Fill(kept.Slots->front(), entry);
                placedBrokenStory = placedBrokenStory || card->name == "QY_Cover";
            }
        } else {
            Log::Info("Set Story");
            Fill(entry.Slots->front(), entry);
            placedBrokenStory = placedBrokenStory || card->name == "QY_Cover";
            entry.story.reset();
            record.Stories->emplace(std::string(card->name), PurchasedItems(entry));
        }
    }
    const bool changed = unknown.size() != record.purchasedItems->size();
    // Only a playthrough placed now is repaired: one placed by an earlier run may have been played since.
    if (placedBrokenStory) RepairBrokenEpisode(record);
    *record.purchasedItems = std::move(unknown);
    return changed;
}

void RecordMigration::From_0_To_2(PlayerData& record, const Save& save) {
    record.FirstLogin = DataExtentsion::ToDateTime(record.firstLogin);
    record.LastLogin = DataExtentsion::ToDateTime(record.lastLogin);
    record.NextFreeCoins = DataExtentsion::ToDateTime(record.nextFreeCoins);
    record.NextFreeSpin = DataExtentsion::ToDateTime(record.nextFreeSpin);
    record.NextWatchAd = DataExtentsion::ToDateTime(record.nextWatchAd);
    record.LastEnergyRefill = DataExtentsion::ToDateTime(record.lastEnergyRefill);
    ++record.Version;
    save(record);
}
