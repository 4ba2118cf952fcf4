#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where typed commands come from, read without blocking so the frame loop keeps its pace.
class LineSource {
public:
    virtual ~LineSource() = default;
    // A whole line when one is ready, without its line break.
    virtual std::optional<std::string> Poll() = 0;
    // No more lines will come.
    virtual bool Ended() const = 0;
    // Whether typed characters are shown as they are typed; a terminal hides what goes into a
    // masked field.
    virtual void SetEcho(bool /*on*/) {}
};

// Lines given up front, one per poll (tests, scripted runs).
class ListedLines : public LineSource {
public:
    explicit ListedLines(std::vector<std::string> lines) : lines_(lines.begin(), lines.end()) {}
    std::optional<std::string> Poll() override {
        if (lines_.empty()) return std::nullopt;
        std::string line = std::move(lines_.front());
        lines_.pop_front();
        return line;
    }
    bool Ended() const override { return lines_.empty(); }
    void SetEcho(bool on) override { echo = on; }
    bool echo = true;

private:
    std::deque<std::string> lines_;
};

} // namespace engine
