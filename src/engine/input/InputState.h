#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "engine/Handle.h"
#include "engine/Vector.h"

namespace engine {

class Host;
class UiButton;

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger (or the mouse, id 0) on the screen during a frame. Positions are screen pixels, origin
// at the bottom left; `delta` is the move since the previous frame.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 delta;
};

// One host's input: events queued and not yet applied, and the frame's settled touches and keys. Each
// host owns one, so a new host starts with nothing pressed; with no host, a detached one (reset with
// the other globals) takes the events.
struct InputFrame {
    struct PointerEvent {
        enum class Kind { Down, Move, Up } kind;
        int id;
        Vector2 position;
        Handle<UiButton> press; // pressed when a Down applies
    };
    struct KeyEvent {
        std::string name;
    };
    using Queued = std::variant<PointerEvent, KeyEvent>;

    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    std::mutex pendingMutex; // events may be queued from a front end's own thread
    std::vector<Queued> pending;

    std::vector<Touch> touches;
    std::vector<std::string> keys;
    Vector2 lastPointerPosition;
    bool pointerReleased = false;
    std::uint64_t lastPressFrame = 0;
    int width = DefaultWidth;
    int height = DefaultHeight;
};

// The taps, touches and key presses of the current frame, as components read them during the frame.
//
// Front ends (the terminal player, a test, any renderer) queue raw events from any thread; the
// host's input phase settles them at the start of each frame: touches that ended last frame are
// gone, those that began or moved are stationary, key presses are forgotten, and then the queued
// events apply in order. Each touch changes at most once per frame, so a down and an up queued
// together show as Began in one frame and Ended in the next, and a drag queued in steps moves one
// step per frame. Events for a touch that already changed wait for the next frame, in their order.
//
// It reads and writes the current host's InputFrame; Reset forgets everything, the screen size
// included.
class InputState {
public:
    static constexpr int PrimaryPointer = 0;

    static void Reset();

    // Raw events.
    static void QueuePointerDown(Vector2 position, int id = PrimaryPointer);
    static void QueuePointerMove(Vector2 position, int id = PrimaryPointer);
    static void QueuePointerUp(Vector2 position, int id = PrimaryPointer);
    static void QueueKey(const std::string& name);
    // Down at a point this frame, up there the next.
    static void QueueTap(float x, float y, int id = PrimaryPointer) { QueueTap(Vector2{x, y}, id); }
    static void QueueTap(Vector2 position, int id = PrimaryPointer);
    // Down at `from`, `steps` even moves ending at `to`, then up: one event per frame.
    static void QueueDrag(Vector2 from, Vector2 to, int steps, int id = PrimaryPointer);
    // A tap of the primary pointer at the screen's centre whose down also presses the button (when
    // it still exists then), as a front end turns a chosen menu entry into a touch on it.
    static void QueueClick(Handle<UiButton> button);

    // This frame's touches, in the order they began.
    static int TouchCount();
    static Touch GetTouch(int index); // index in 0..TouchCount()-1
    static const std::vector<Touch>& Touches();
    static const Touch* FindTouch(int id);

    // The primary pointer: went down this frame, came up this frame, is down, where it is (or was
    // last).
    static bool PointerPressed();
    static bool PointerReleased();
    static bool PointerHeld();
    static Vector2 PointerPosition();

    static bool KeyPressed(const std::string& name);
    static bool AnyKeyPressed();
    static const std::vector<std::string>& KeysPressed();
    // Any key or any touch went down this frame.
    static bool AnyPressed();
    // The frame count of the last frame in which something went down; 0 when nothing ever did.
    static std::uint64_t LastPressFrame();

    // The screen the pixel positions refer to (a phone held upright unless set).
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();
    static Vector2 ScreenCentre();

    // Advances `frame` one frame; the host's input phase calls it.
    static void BeginFrame(InputFrame& frame);
};

} // namespace engine
