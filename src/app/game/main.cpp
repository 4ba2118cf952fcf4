#include <iostream>
#include <string_view>

#include "engine/Host.h"
#include "player/Player.h"

// The game's executable. The story player, the menus and the cloud save are still to come; for now
// it boots the engine, makes the player record and prints it, so the build can be tried end to end.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") {
            std::cout << "usage: stories-game\n"
                         "Boots the engine and prints a fresh player record (the story player is not built yet).\n";
            return 0;
        }
    }
    engine::Host host;
    host.CreateScene("loader");
    host.SetTargetFrameRate(60);
    Player& player = Player::Instance();
    host.Step(1.0 / 60);
    std::cout << "Stories: the engine runs; the story player is not built yet.\n"
              << "A fresh player record:\n"
              << player.playerData->ToJson().dump(2) << "\n";
    return 0;
}
