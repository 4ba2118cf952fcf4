#include "player/startup/FirstLogin.h"

#include "player/Player.h"
#include "player/cloud/DateTimeExtension.h"

void FirstLogin::OnStart() {
    Player& player = Player::Instance();
    if (player.NextFreeSpin() < DateTimeExtension::SyncedTime(player.FirstLogin()))
        player.FirstLogin(player.NextFreeSpin());
}
