/*
 * Upgrades the player's record against the story cards, then checks the daily reward. Card data
 * comes either from covers already in memory, through CardsOf, or from the content files, through
 * ContentCards; ContentIsWhole gates both uses, because a missing package would leave cards out.
 * While enabled, the component also lends DBProcessor a callback that runs Migrate again.
 */
#include "shell/menu/Migrator.h"

#include <fstream>

#include "common/Json.h"
#include "engine/ContentDelivery.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "player/Player.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/StoryConfigurator.h"
#include "rewards/CoinsFree.h"

void Migrator::Migrate() {
    auto& host = engine::Host::Current();
    if (ContentIsWhole())
        RecordMigration::Migrate(Player::PlayerData(), CardsOf(_covers), host.Find<StoryConfigurator>(true),
                                 [](const PlayerData&) { DBProcessor::SetPlayerData(); });
    // Outside the condition above, so the reward check runs even when a content problem holds the
    // upgrade back.
    if (auto* daily = host.Find<CoinsFree>(true)) daily->Init();
}

void Migrator::OnEnabled() {
    DBProcessor::RunSceneMigrator = [self = GetHandle<Migrator>()] {
        if (auto* migrator = self.Get()) migrator->Migrate();
    };
}

void Migrator::OnDisabled() { DBProcessor::RunSceneMigrator = nullptr; }

RecordMigration::Cards Migrator::CardsOf(const std::vector<std::shared_ptr<Cover>>& covers) {
    RecordMigration::Cards cards;
    for (const auto& cover : covers)
        if (cover) cards.push_back({cover->name, cover->storyID});
    return cards;
}

bool Migrator::ContentIsWhole() { return engine::ContentDelivery::Shared().Problems().empty(); }

std::optional<RecordMigration::Cards> Migrator::ContentCards() {
    if (!ContentIsWhole()) return std::nullopt;
    RecordMigration::Cards cards;
    auto& content = engine::ContentDelivery::Shared();
    for (const auto& key : content.KeysOfLabel("StoryCards")) {
        const auto file = content.FileOf(key);
        // A key without a file opens an empty path; the failed stream then parses to a non-object
        // instead of throwing, so the check below logs and skips that card.
        std::ifstream in(file ? *file : std::filesystem::path());
        const auto document = common::Json::parse(in, nullptr, false);
        if (!document.is_object() || !document.contains("storyID") || !document["storyID"].is_number_integer()) {
            engine::Log::Error("The story card " + key + " has no story id; old records of it cannot be upgraded");
            continue;
        }
        // The name falls back to the last part of the key: "cards/first" gives "first". A key
        // without a slash is kept whole, since npos + 1 wraps to 0.
        cards.push_back(
            {document.value("name", key.substr(key.find_last_of('/') + 1)), document["storyID"].get<int>()});
    }
    return cards;
}
