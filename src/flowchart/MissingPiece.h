#pragma once
#include <string>

namespace Quillon {

// Commands whose subsystem is not part of this build, or not part of the scene, say so once per
// missing piece and carry on: the story goes on without the effect instead of stopping at the
// command, and the log is not flooded by a command that runs on every line.
struct MissingPiece {
    // Logs the warning the first time `piece` is reported; later reports of the same piece are quiet.
    static void Report(const std::string& piece, const std::string& text);
};

} // namespace Quillon
