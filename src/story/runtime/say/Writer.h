#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Event.h"
#include "engine/AudioClip.h"
#include "engine/Colour.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/UiText.h"

namespace Quillon {

// Types a line out into a text element, one character at a time, with pauses after punctuation and
// the writer tags an author puts in braces ("{w=1}", "{b}...{/b}", "{wi}"). One per say dialog.
//
// Text not yet revealed is in the element already (its visible-glyph count hides it), so the box
// takes the whole line's size from the start. A tap completes the line when `instantComplete` is on;
// with the player's instant-text setting every timed wait ends at once.
class Writer : public engine::Component {
public:
    using Action = std::function<void()>;

    // One piece of a parsed line: text to reveal, or a tag.
    struct Token {
        enum class Kind {
            Words,            // text (rich-text markup passes through)
            Markup,           // style that shows nothing: bold, italic, colour, size, link and their closers
            Wait,             // {w}, {w=N}: seconds
            WaitInput,        // {wi}
            WaitInputClear,   // {wc}
            WaitVoiceOver,    // {wvo}
            Speed,            // {s=N}; {s} and {/s} go back to the writer's speed
            PunctuationPause, // {wp=N}; {wp} and {/wp} go back to the writer's pause
            Clear,            // {c}
            Exit,             // {x}: the line ends at once, without waiting for a tap
            Effect,           // {punch}, {hpunch}, {vpunch}, {flash}, {audio...=name}, {m=message}
        };
        Kind kind = Kind::Words;
        std::string text;  // Words: the text; Markup: the rich-text tag; Effect: the tag's name
        std::string param; // the value after "=", as written
        bool hasParam = false;
        friend bool operator==(const Token&, const Token&) = default;
    };

    static constexpr float DefaultSpeed = 60;
    static constexpr float InstantOffSpeed = 100; // the speed the instant-text switch goes back to

    float writingSpeed = DefaultSpeed; // characters per second; 0 writes at once
    float punctuationPause = 0.25f;    // seconds
    engine::Colour hiddenTextColor{1, 1, 1, 0};
    bool writeWholeWords = false;
    bool forceRichText = true;
    bool instantComplete = true; // a tap completes the line
    bool doReadAheadText = true; // the unrevealed rest is laid out from the start
    engine::Handle<engine::UiText> targetText;

    // Raised for the effect tags, with the tag's name and value ("punch", ""; "audio", "knock").
    Event<const std::string&, const std::string&> EffectTag;
    // The voice-over handed over for the line being written, and the typing sound otherwise.
    std::shared_ptr<const engine::AudioClip> voiceOver;
    std::shared_ptr<const engine::AudioClip> typingSound;

    // Writes `content` into the target and runs `onComplete` once the line is done (after the tap
    // when `waitForInput`). Clears what was there when `clear` (the line replaces the text then;
    // otherwise it is appended). A Stop ends it without the completion.
    engine::Routine Write(std::string content, bool clear, bool waitForInput, bool stopAudio, bool waitForVO,
                          std::shared_ptr<const engine::AudioClip> audioClip, Action onComplete);
    void Stop();
    bool IsWriting() const { return isWriting_; }
    bool IsWaitingForInput() const { return isWaitingForInput_; }
    // A tap from outside the input state (a continue button, a front end).
    void OnNextLineEvent() { inputFlag_ = true; }
    // Reveals the rest of the line being written at once (timed waits end), as a completing tap
    // does, but without being a tap: the line still waits for one when it should.
    void CompleteLine() {
        if (isWriting_) skipToEnd_ = true;
    }
    // The settings panel's instant-text switch.
    void ChangeTextSpeed(bool instant);
    // The player's instant-text setting: lines show whole and the dialog's fades go straight to
    // their end.
    static bool InstantText();

    // Splits a line into text and tags; an unknown tag becomes the text "Invalid text tag " + tag.
    static std::vector<Token> Parse(const std::string& content);
    // The characters a line shows once written (tags and markup left out).
    static std::size_t VisibleLength(const std::string& content);
    // What the text element holds once a line is written: its words and markup after the last
    // clearing tag, without the tags.
    static std::string ShownText(const std::string& content);

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    struct Segment;
    bool TapTaken();
    bool SkipTimedWaits() const { return InstantText() || skipToEnd_; }
    void ShowSegment(const std::vector<Token>& tokens, std::size_t from, const std::string& before);

    bool isWriting_ = false;
    bool isWaitingForInput_ = false;
    bool stopRequested_ = false;
    bool inputFlag_ = false;
    bool skipToEnd_ = false;
    // With instant text, the tap that ends a written line is taken in the update phase, before the
    // routines, so the block goes on to the next line in the frame of the tap.
    bool endOnTap_ = false;
    Action afterTap_;
    std::uint64_t ignorePressesUpTo_ = 0; // presses of the frame a line started belong to the line before
    std::uint64_t generation_ = 0;        // a newer Write makes an older one end
};

} // namespace Quillon
