/*
 * Turns a say line with tags in braces into tokens and types it into a text element by raising the
 * element's count of visible glyphs. Write is the routine that does this: it parses the line, lets
 * ShowSegment place the text up to the next clear, then walks the tokens, revealing, waiting or
 * raising effects. TapTaken is the one place where taps are read and used up, both for the
 * routine's waits and for OnUpdate, which takes over the final tap under instant text. Stop, or a
 * newer Write, makes a running routine leave at its next resumption without its completion.
 * ShownText and VisibleLength use the same parse, so the dialog can measure a line before it is
 * typed.
 */
#include "story/runtime/say/Writer.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/Text.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/input/InputState.h"
#include "player/Player.h"
#include "player/records/PlayerData.h"

namespace Quillon {
namespace {

using Kind = Writer::Token::Kind;

// One step through rich text the way the text element counts glyphs: a "<...>" tag shows nothing
// (an inline sprite is one glyph), every other code point is one glyph.
struct Piece {
    // A view into the caller's string, valid only while that string lives and is unchanged.
    std::string_view text;
    bool glyph = false;
};

// Needs `at` to be inside the text. Callers advance by the size of the returned piece, so a piece
// must not be empty or their loops would not end.
Piece NextPiece(std::string_view text, std::size_t at) {
    if (text[at] == '<') {
        const auto close = text.find('>', at + 1);
        // "<>" and a "<" that is never closed are ordinary characters, so their "<" counts as a
        // glyph.
        if (close != std::string_view::npos && close > at + 1) {
            const auto tag = text.substr(at, close - at + 1);
            return {tag, tag.substr(1).starts_with("sprite=")};
        }
    }
    const std::size_t length = common::DecodeUtf8(text, at).length;
    return {text.substr(at, length), true};
}

std::size_t GlyphsOf(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Piece piece = NextPiece(text, at);
        count += piece.glyph ? 1 : 0;
        at += piece.text.size();
    }
    return count;
}

bool IsPunctuation(std::string_view glyph) {
    // The size test leaves out multi-byte characters and whole sprite tags; only these single
    // ASCII marks bring a pause.
    return glyph.size() == 1 && std::string_view(".?!,:;)").find(glyph[0]) != std::string_view::npos;
}

bool IsTokenBoundary(std::string_view glyph) { return glyph == " " || glyph == "\t"; }

// Most lines have no writer tag: such a line is its own words, without a parse.
bool HasTags(const std::string& content) { return content.find('{') != std::string::npos; }

// The writer's tags. Style tags become the text element's markup; the rest steer the typing.
std::optional<Writer::Token> ReadTag(const std::string& tag) {
    // The name keeps its "=", which tells {w} from {w=0.5}: the second gives name "w=" and param
    // "0.5". Matching is exact, so a stray space or capital makes a tag unknown.
    const auto eq = tag.find('=');
    const std::string name = eq == std::string::npos ? tag : tag.substr(0, eq + 1);
    const std::string param = eq == std::string::npos ? std::string() : tag.substr(eq + 1);
    const bool hasParam = eq != std::string::npos;
    auto token = [&](Kind kind, std::string text = {}) {
        return Writer::Token{kind, std::move(text), param, hasParam};
    };

    static const std::array<const char*, 6> markup{"b", "i", "/b", "/i", "/color", "/size"};
    for (const char* m : markup)
        if (tag == m) return token(Kind::Markup, "<" + tag + ">");
    if (name == "color=" || name == "size=" || name == "link=") return token(Kind::Markup, "<" + tag + ">");
    if (tag == "/link") return token(Kind::Markup, "</link>");
    if (tag == "s" || name == "s=" || tag == "/s") return token(Kind::Speed);
    if (tag == "w" || name == "w=") return token(Kind::Wait);
    if (tag == "wi") return token(Kind::WaitInput);
    if (tag == "wc") return token(Kind::WaitInputClear);
    if (tag == "wvo") return token(Kind::WaitVoiceOver);
    if (tag == "wp" || name == "wp=" || tag == "/wp") return token(Kind::PunctuationPause);
    if (tag == "c") return token(Kind::Clear);
    if (tag == "x") return token(Kind::Exit);
    // These match only in their bare form; {punch=5} falls through and is reported as an unknown
    // tag.
    if (tag == "punch" || tag == "hpunch" || tag == "vpunch" || tag == "flash") return token(Kind::Effect, tag);
    // The effect's name loses its "=": {m=go} raises "m" with the parameter "go".
    if (name == "audio=" || name == "audioloop=" || name == "audiopause=" || name == "audiostop=" || name == "m=")
        return token(Kind::Effect, name.substr(0, name.size() - 1));
    return std::nullopt;
}

std::optional<float> ReadNumber(const Writer::Token& token) {
    if (!token.hasParam) return std::nullopt;
    try {
        std::size_t used = 0;
        const float value = std::stof(token.param, &used);
        // The whole parameter must be a number of zero or more: "1.5s" and "-1" are refused. An
        // empty or far too large one makes stof throw, and the caller's default applies then too.
        if (used == token.param.size() && value >= 0) return value;
    } catch (const std::exception&) {}
    engine::Log::Warning("Writer tag value is not a number: " + token.param);
    return std::nullopt;
}

} // namespace

std::vector<Writer::Token> Writer::Parse(const std::string& content) {
    std::vector<Token> tokens;
    if (!HasTags(content)) {
        if (!content.empty()) tokens.push_back({Kind::Words, content, {}, false});
        return tokens;
    }
    std::string words;
    auto flush = [&] {
        // A moved-from string has no guaranteed content, so the clear below is what makes `words`
        // empty for the next run.
        if (!words.empty()) tokens.push_back({Kind::Words, std::move(words), {}, false});
        words.clear();
    };
    for (std::size_t i = 0; i < content.size();) {
        const auto close = content[i] == '{' ? content.find('}', i + 1) : std::string::npos;
        // An unclosed "{" or an empty "{}" is kept as text, one character at a time. "Hi{w=1}!"
        // gives Words "Hi", Wait with "1", Words "!".
        if (close == std::string::npos || close == i + 1) {
            words += content[i++];
            continue;
        }
        const std::string tag = content.substr(i + 1, close - i - 1);
        i = close + 1;
        if (auto token = ReadTag(tag)) {
            flush();
            tokens.push_back(std::move(*token));
        } else {
            // No flush here: the message joins the words around it and is typed out as part of the
            // line.
            words += "Invalid text tag " + tag;
        }
    }
    flush();
    return tokens;
}

// Counts the words of all segments, those before a clear too, whereas ShownText keeps only the
// last segment.
std::size_t Writer::VisibleLength(const std::string& content) {
    if (!HasTags(content)) return GlyphsOf(content);
    std::size_t count = 0;
    for (const auto& token : Parse(content))
        if (token.kind == Kind::Words) count += GlyphsOf(token.text);
    return count;
}

void Writer::OnWake() { writingSpeed = Player::PlayerData().textSpeed; }

void Writer::OnEnabled() { writingSpeed = Player::PlayerData().instantText ? 0 : InstantOffSpeed; }

// Write copies writingSpeed when it starts, so a line under way keeps its own speed until a {s}
// without a number reads the field again.
void Writer::ChangeTextSpeed(bool instant) {
    engine::Log::Info("ChangeTextSpeed");
    writingSpeed = instant ? 0 : InstantOffSpeed;
}

bool Writer::InstantText() { return Player::PlayerData().instantText; }

bool Writer::TapTaken() {
    // A set inputFlag_ counts as one tap, whatever the frame, and is used up by this read.
    if (inputFlag_) {
        inputFlag_ = false;
        return true;
    }
    const std::uint64_t frame = engine::Host::Current().FrameCount();
    if (frame <= ignorePressesUpTo_ || !engine::InputState::AnyPressed()) return false;
    ignorePressesUpTo_ = frame; // one press is one tap, whoever looks at it this frame
    return true;
}

// The routine is not torn down here; it sees stopRequested_ when it next resumes and returns. The
// waiting completion is dropped, not run, and the text stays as it is.
void Writer::Stop() {
    stopRequested_ = true;
    isWriting_ = false;
    isWaitingForInput_ = false;
    endOnTap_ = false;
    afterTap_ = nullptr;
}

// A writer that leaves play drops the line it waits on, as its routines stop there.
void Writer::OnDisabled() {
    if (endOnTap_) Stop();
}

void Writer::OnUpdate() {
    // endOnTap_ is tested first, so this does not use up a tap that a wait inside Write is looking
    // for.
    if (!endOnTap_ || !TapTaken()) return;
    endOnTap_ = false;
    isWaitingForInput_ = false;
    // The state is reset and afterTap_ emptied before the call, because the completion may start
    // the next line, which sets these same fields.
    if (Action done = std::exchange(afterTap_, nullptr)) done();
}

// The text element gets the segment's whole text (up to the next clear) with nothing of it visible
// yet, so the layout is the finished line's from the first character on.
std::string Writer::ShownText(const std::string& content) {
    if (!HasTags(content)) return content;
    std::string shown;
    for (const Token& token : Parse(content)) {
        // A clear drops what came before it: "A{wc}B" gives "B".
        if (token.kind == Kind::Clear || token.kind == Kind::WaitInputClear) shown.clear();
        else if (token.kind == Kind::Words || token.kind == Kind::Markup) shown += token.text;
    }
    return shown;
}

void Writer::ShowSegment(const std::vector<Token>& tokens, std::size_t from, const std::string& before) {
    engine::UiText* text = targetText.Get();
    if (!text) return;
    std::string whole = before;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind == Kind::Clear || token.kind == Kind::WaitInputClear) break;
        if (token.kind == Kind::Words || token.kind == Kind::Markup) whole += token.text;
    }
    if (forceRichText) text->richText = true;
    text->SetText(std::move(whole));
    // Text kept from before stays visible and only the new part is hidden: "Hi" followed by
    // "there" starts with 2 glyphs showing.
    text->visibleGlyphs = static_cast<int>(GlyphsOf(before));
}

// The parameters are taken by value because the routine outlives the call that starts it. The
// completion runs at most once, and not at all when the line is stopped or replaced.
engine::Routine Writer::Write(std::string content, bool clear, bool waitForInput, bool stopAudio, bool waitForVO,
                              std::shared_ptr<const engine::AudioClip> audioClip, Action onComplete) {
    // The flags below are reset for the new line, stopRequested_ among them, so an older routine
    // still suspended can tell only by this number that it has been replaced.
    const std::uint64_t generation = ++generation_;
    const auto self = GetHandle<Writer>();
    isWriting_ = true;
    isWaitingForInput_ = false;
    stopRequested_ = false;
    inputFlag_ = false;
    skipToEnd_ = false;
    endOnTap_ = false;
    afterTap_ = nullptr;
    // The press that brought this line up must not also complete it: for a line started in frame
    // 100, presses count from frame 101.
    ignorePressesUpTo_ = engine::Host::Current().FrameCount();
    if (stopAudio || audioClip) voiceOver = audioClip;
    (void)waitForVO; // voice-overs play at once here; there is nothing to wait for

    // A routine torn down from outside (its dialog stopped or went) leaves the writer idle.
    struct Idle {
        engine::Handle<Writer> writer;
        std::uint64_t generation;
        ~Idle() {
            // The number keeps an old routine's late end from clearing a newer line's flags, and
            // endOnTap_ keeps them while OnUpdate still waits for the tap.
            if (Writer* w = writer.Get(); w && w->generation_ == generation && !w->endOnTap_)
                w->isWriting_ = w->isWaitingForInput_ = false;
        }
    } idle{self, generation};
    // The handle is tested first, since the other two tests read through it. After every
    // suspension this must be asked before any member is touched.
    auto gone = [self, generation] { return !self || self->stopRequested_ || self->generation_ != generation; };
    // The waits run inside this routine, so they may hold on to `gone` and, while it is false, to
    // the writer.
    // A timed wait: scaled seconds that a tap (with instantComplete) or instant text ends early.
    auto timedWait = [this, &gone](double seconds) -> engine::Routine {
        while (seconds > 0 && !gone() && !SkipTimedWaits()) {
            co_await engine::NextFrame();
            if (gone()) co_return;
            // The tap is used up even without instantComplete, so it cannot also end a later wait
            // in the same frame.
            if (TapTaken() && instantComplete) skipToEnd_ = true;
            seconds -= engine::Host::Current().DeltaTime();
        }
    };
    // Neither instant text nor skipToEnd_ shortens this wait; only a tap or the end of the line
    // does.
    auto waitForTap = [this, &gone]() -> engine::Routine {
        if (gone()) co_return;
        isWaitingForInput_ = true;
        while (!gone() && !TapTaken()) co_await engine::NextFrame();
        if (!gone()) isWaitingForInput_ = false;
    };

    const std::vector<Token> tokens = Parse(content);
    // This plain pointer is used only before the first suspension; later steps ask the handle
    // again, as the element may be gone by then.
    engine::UiText* target = targetText.Get();
    if (!target) engine::Log::Warning(GetObject().Name() + ": the writer has no text to write into");
    ShowSegment(tokens, 0, clear || !target ? std::string() : target->Text());
    int visible = target ? target->visibleGlyphs : 0;
    auto reveal = [&] {
        if (engine::UiText* t = targetText.Get()) t->visibleGlyphs = visible;
    };

    // Local copies, so {s=...} and {wp=...} last for this line only.
    float speed = writingSpeed;
    float pause = punctuationPause;
    // Glyphs earned by elapsed time but not yet shown. A frame that earns 2.5 shows two glyphs and
    // carries 0.5 over.
    double budget = 0;
    bool exited = false;
    for (std::size_t i = 0; i < tokens.size() && !exited; ++i) {
        const Token& token = tokens[i];
        switch (token.kind) {
        case Kind::Words:
            if (SkipTimedWaits()) { // nothing to wait for between the characters: all of them at once
                visible += static_cast<int>(GlyphsOf(token.text));
                reveal();
                budget = 0;
                break;
            }
            for (std::size_t at = 0; at < token.text.size();) {
                const Piece piece = NextPiece(token.text, at);
                at += piece.text.size();
                if (!piece.glyph) continue;
                // With whole words, letters appear without waiting and only spaces and tabs cost
                // budget: in "one two" the first word shows at once, and the second comes along
                // with the space before it.
                const bool insideWord = writeWholeWords && !IsTokenBoundary(piece.text);
                while (!SkipTimedWaits() && speed > 0 && budget < 1 && !insideWord) {
                    co_await engine::NextFrame();
                    if (gone()) co_return;
                    if (TapTaken() && instantComplete) skipToEnd_ = true;
                    budget += engine::Host::Current().DeltaTime() * speed;
                }
                if (!insideWord) budget = budget >= 1 ? budget - 1 : 0;
                ++visible;
                reveal();
                // Tested for each glyph, so "..." pauses three times.
                if (IsPunctuation(piece.text) && pause > 0 && !SkipTimedWaits()) {
                    co_await timedWait(pause);
                    if (gone()) co_return;
                    // Time left over from before the pause must not release extra glyphs after it.
                    budget = 0;
                }
            }
            break;
        case Kind::Markup:
            break; // already in the text element
        case Kind::Wait:
            co_await timedWait(ReadNumber(token).value_or(1.0f));
            if (gone()) co_return;
            break;
        case Kind::WaitInput:
        case Kind::WaitInputClear:
            co_await waitForTap();
            if (gone()) co_return;
            skipToEnd_ = false; // a tap that completes the text before a pause completes only that part
            if (token.kind == Kind::WaitInputClear) {
                // The new segment starts from nothing, so markup opened before the clear does not
                // carry over.
                ShowSegment(tokens, i + 1, {});
                visible = 0;
            }
            break;
        case Kind::WaitVoiceOver:
            break;
        case Kind::Speed:
            // {s}, {/s} and an unreadable number return to the writer's own speed. {s=0} turns off
            // the wait between glyphs, though punctuation still pauses.
            speed = ReadNumber(token).value_or(writingSpeed);
            break;
        case Kind::PunctuationPause:
            pause = ReadNumber(token).value_or(punctuationPause);
            break;
        case Kind::Clear:
            ShowSegment(tokens, i + 1, {});
            visible = 0;
            break;
        case Kind::Exit:
            // Skips the remaining tokens and the final tap, so the completion runs at once.
            exited = true;
            break;
        case Kind::Effect:
            EffectTag.Raise(token.text, token.param);
            break;
        }
    }
    // -1 shows everything in the segment, whatever the count had reached.
    if (engine::UiText* t = targetText.Get()) t->visibleGlyphs = -1;
    isWriting_ = false;
    if (waitForInput && !exited && InstantText()) {
        isWaitingForInput_ = true;
        // The routine ends here and OnUpdate waits for the tap. isWaitingForInput_ stays set, so
        // SayDialog::IsWriting still answers true.
        endOnTap_ = true;
        afterTap_ = std::move(onComplete);
        co_return;
    }
    if (waitForInput && !exited) {
        co_await waitForTap();
        if (gone()) co_return;
    }
    isWaitingForInput_ = false;
    // Comes last because the completion may start another line on this writer; a flag changed
    // after it would spoil that line's state.
    if (onComplete) onComplete();
}

} // namespace Quillon
