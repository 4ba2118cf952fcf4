#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/frontend/LineSource.h"

namespace engine {

// Lines typed at a terminal (or piped in) on a file descriptor, read without blocking. While echo is
// off the terminal does not show what is typed; the terminal's settings are put back when it goes.
class TerminalLines : public LineSource {
public:
    explicit TerminalLines(int fd = 0);
    TerminalLines(const TerminalLines&) = delete; // owns the terminal's saved settings
    TerminalLines& operator=(const TerminalLines&) = delete;
    ~TerminalLines() override;

    std::optional<std::string> Poll() override;
    bool Ended() const override { return ended_ && buffer_.empty(); }
    void SetEcho(bool on) override;

private:
    struct Saved;
    int fd_;
    bool ended_ = false;
    std::string buffer_;
    std::unique_ptr<Saved> saved_; // null when the descriptor is not a terminal
};

} // namespace engine
