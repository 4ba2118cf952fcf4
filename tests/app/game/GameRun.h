#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"

// Runs the built game as a person would, from outside: arguments, a script file, its output.
namespace game_run {

struct GameRun {
    int exitCode = -1;
    std::string output; // standard output
    std::string errors; // standard error
};

inline std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Bounded in time: a game that hangs is killed and reads as a failed run. `shell` runs first in the
// same shell, so limits it sets (ulimit) hold for the game.
inline GameRun RunGame(const TempFolder& folder, const std::string& arguments, const std::string& shell = "") {
    const auto errors = folder.Path() / "errors.txt";
    const std::string command = shell + (shell.empty() ? "" : "; ") + "timeout 120 " + Quoted(STORIES_GAME_EXE) + " " +
                                arguments + " </dev/null 2>" + Quoted(errors.string());
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream written(errors);
    run.errors.assign(std::istreambuf_iterator<char>(written), {});
    return run;
}

inline std::string WriteScript(const TempFolder& folder, const std::string& name, const std::string& text) {
    const auto path = folder.Path() / name;
    std::ofstream(path) << text;
    return path.string();
}

// English whatever the machine's locale, so the texts below read the same everywhere.
inline std::string Common(const TempFolder& data) {
    return "--data-dir " + Quoted((data.Path() / "data").string()) + " --content " + Quoted(STORIES_CONTENT_DIR) +
           " --language English";
}

} // namespace game_run
