#include "flowchart/MissingPiece.h"
#include "common/Global.h"

#include <set>

#include "engine/Log.h"

namespace Quillon {
namespace {

// Commands run on the main thread only, so the set needs no lock.
std::set<std::string>& Reported() {
    static common::Global<std::set<std::string>> reported;
    return reported;
}

} // namespace

void MissingPiece::Report(const std::string& piece, const std::string& text) {
    if (Reported().insert(piece).second) engine::Log::Warning(text);
}

} // namespace Quillon
