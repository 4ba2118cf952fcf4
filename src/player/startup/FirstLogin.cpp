/*
 * Compares the next free-spin date with the synced first-login date and overwrites the latter when
 * the spin is strictly earlier.
 */
#include "player/startup/FirstLogin.h"

#include "common/DateTimeExtension.h"
#include "player/Player.h"

void FirstLogin::OnStart() {
    Player& player = Player::Instance();
    if (player.NextFreeSpin() < DateTimeExtension::SyncedTime(player.FirstLogin()))
        player.FirstLogin(player.NextFreeSpin());
}
