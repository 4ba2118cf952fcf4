/*
 * Gathers bytes in a buffer and hands them out a line at a time, asking for readiness with a zero
 * timeout before each read so the frame loop is not held up.
 */
#include "engine/frontend/TerminalLines.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

struct TerminalLines::Saved {
    termios settings;
};

TerminalLines::TerminalLines(int fd) : fd_(fd) {
    termios settings{};
    if (isatty(fd_) && tcgetattr(fd_, &settings) == 0) saved_ = std::make_unique<Saved>(Saved{settings});
}

TerminalLines::~TerminalLines() {
    // Restores the settings found at construction, whatever echo was last set to.
    if (saved_) tcsetattr(fd_, TCSANOW, &saved_->settings);
}

std::optional<std::string> TerminalLines::Poll() {
    while (!ended_ && buffer_.find('\n') == std::string::npos) {
        pollfd ready{fd_, POLLIN, 0};
        const int found = ::poll(&ready, 1, 0);
        if (found < 0 && errno == EINTR) continue;
        if (found <= 0) break;
        char chunk[4096];
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // Zero bytes means the end of the input, and other read errors are treated the same way.
        if (got <= 0) {
            ended_ = true;
            break;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
    auto end = buffer_.find('\n');
    if (end == std::string::npos) {
        if (!ended_ || buffer_.empty()) return std::nullopt;
        end = buffer_.size(); // the last line had no line break
    }
    std::string line = buffer_.substr(0, end);
    // A final line without a break has nothing after it to remove.
    buffer_.erase(0, end == buffer_.size() ? end : end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void TerminalLines::SetEcho(bool on) {
    if (!saved_) return;
    termios settings{};
    if (tcgetattr(fd_, &settings) != 0) return;
    // Takes the echo bit from the saved settings, so a terminal that started without echo stays
    // without it.
    if (on) settings.c_lflag |= (saved_->settings.c_lflag & ECHO);
    else settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(fd_, TCSANOW, &settings);
}

} // namespace engine
