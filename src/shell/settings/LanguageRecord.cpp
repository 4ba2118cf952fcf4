/*
 * Hooks language switches to both stores; the record takes the new name before SetPlayerData, so
 * that the save includes it.
 */
#include "shell/settings/LanguageRecord.h"

#include "engine/localization/Localization.h"
#include "player/Player.h"
#include "player/cloud/DBProcessor.h"
#include "shell/settings/LanguageChoice.h"

void BindLanguageToPlayerRecord() {
    engine::Localization::SetLanguageStore([](const std::string& language) {
        LanguageChoice::KeepChosen(language);
        Player::Instance().CurrentLanguage(language);
        DBProcessor::SetPlayerData();
    });
}
