/*
 * Installs a callback that puts the language in the player's record first and then saves it.
 */
#include "shell/LanguageRecord.h"

#include "engine/localization/Localization.h"
#include "player/DBProcessor.h"
#include "player/Player.h"

void BindLanguageToPlayerRecord() {
    engine::Localization::SetLanguageStore([](const std::string& language) {
        Player::Instance().CurrentLanguage(language);
        DBProcessor::SetPlayerData();
    });
}
