/*
 * Pulls the first-login date back when, with the server offset added, it passes the free-spin
 * date.
 */
#include "player/FirstLogin.h"

#include "player/DateTimeExtension.h"
#include "player/Player.h"

void FirstLogin::OnStart() {
    Player& player = Player::Instance();
    if (player.NextFreeSpin() < DateTimeExtension::SyncedTime(player.FirstLogin()))
        player.FirstLogin(player.NextFreeSpin());
}
