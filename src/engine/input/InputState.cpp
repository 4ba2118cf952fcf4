/*
 * Turns queued raw input into the touches and keys that the query functions report. The Queue
 * functions only append to the pending list under its mutex. BeginFrame then ages last frame's
 * touches, takes the whole list, applies what may happen this frame and puts the rest back at the
 * front. The settled fields are read and written without a lock, so queries need to run on the
 * thread that runs BeginFrame, while queueing may come from another.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <variant>

#include "engine/Host.h"
#include "engine/ui/UiButton.h"

namespace engine {
namespace {

using State = InputFrame;
using PointerEvent = InputFrame::PointerEvent;
using KeyEvent = InputFrame::KeyEvent;
using Queued = InputFrame::Queued;

void ClearFrame(State& state) {
    {
        // The lock covers only the pending list, the one field that Queue shares between threads.
        std::lock_guard lock(state.pendingMutex);
        state.pending.clear();
    }
    state.touches.clear();
    state.keys.clear();
    state.lastPointerPosition = {};
    state.pointerReleased = false;
    state.lastPressFrame = 0;
    state.width = InputFrame::DefaultWidth;
    state.height = InputFrame::DefaultHeight;
}

HostPiece<State> frame{&Host::TouchState, ClearFrame};

State& TheState() { return frame.Get(); }

void Queue(Queued event) {
    auto& state = TheState();
    std::lock_guard lock(state.pendingMutex);
    state.pending.push_back(std::move(event));
}

// The pointer stays good only until the list grows or BeginFrame erases from it; FindTouch hands
// the same pointer to its callers.
Touch* Find(std::vector<Touch>& touches, int id) {
    for (auto& t : touches)
        if (t.id == id) return &t;
    return nullptr;
}

// Without a host this is 0, so a press applied then looks to LastPressFrame like no press at all.
std::uint64_t CurrentFrame() {
    auto* host = Host::TryCurrent();
    return host ? host->FrameCount() : 0;
}

// Applies one pointer event; false when its touch already changed this frame and it must wait.
bool Apply(State& state, const PointerEvent& e, std::set<int>& changed) {
    // False leaves the event for the next frame; true means it is used up, whether or not it had
    // an effect.
    if (changed.count(e.id)) return false;
    Touch* touch = Find(state.touches, e.id);
    switch (e.kind) {
    case PointerEvent::Kind::Down:
        // It does not count as a new press: the phase never returns to Began and lastPressFrame
        // stays as it was. A repeated down at the same point keeps the phase the touch had.
        if (touch) { // a second down without an up: the finger is still there, it moved
            touch->delta = e.position - touch->position;
            touch->phase = touch->delta == Vector2{} ? touch->phase : TouchPhase::Moved;
            touch->position = e.position;
        } else {
            state.touches.push_back({e.id, TouchPhase::Began, e.position, {}});
            state.lastPressFrame = CurrentFrame();
        }
        // The click action runs in the middle of BeginFrame, after the touch is in the list, so
        // the action already sees this press.
        if (auto* button = e.press.Get()) button->Click();
        break;
    case PointerEvent::Kind::Move:
        // The id is not marked as changed, so a Down for it later in the same batch still applies
        // this frame.
        if (!touch) return true; // nothing down: a stray move is dropped
        touch->delta = e.position - touch->position;
        // A move to the same point leaves the touch Stationary, yet still uses up its one change
        // for this frame.
        if (touch->delta != Vector2{}) touch->phase = TouchPhase::Moved;
        touch->position = e.position;
        break;
    case PointerEvent::Kind::Up:
        if (!touch) return true; // an up without a down is dropped
        touch->delta = e.position - touch->position;
        touch->position = e.position;
        // The touch stays listed as Ended for the rest of this frame, so readers can see it, and
        // the next BeginFrame erases it.
        touch->phase = TouchPhase::Ended;
        break;
    }
    // The position is kept apart from the touch so that PointerPosition still answers once the
    // touch is gone.
    if (e.id == InputState::PrimaryPointer) {
        state.lastPointerPosition = e.position;
        if (e.kind == PointerEvent::Kind::Up) state.pointerReleased = true;
    }
    changed.insert(e.id);
    return true;
}

} // namespace

void InputState::Reset() { ClearFrame(TheState()); }

void InputState::BeginFrame(InputFrame& state) {
    // Ended touches must go before the loop below, which would otherwise turn them back into
    // Stationary ones.
    std::erase_if(state.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : state.touches) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    state.keys.clear();
    state.pointerReleased = false;

    std::vector<Queued> events;
    {
        // The lock is held only for the swap. A click action run by Apply may queue events itself,
        // and would deadlock on this mutex if it were still held.
        std::lock_guard lock(state.pendingMutex);
        events.swap(state.pending);
    }
    std::set<int> changed;
    std::vector<Queued> waiting;
    // Touches do not hold each other up: with Down 0, Up 0 and Down 1 queued, both downs apply now
    // and Up 0 waits for the next frame.
    for (auto& event : events) {
        bool applied = true;
        if (auto* pointer = std::get_if<PointerEvent>(&event)) {
            // Once a touch has an event waiting, its later ones wait behind it.
            const bool blocked = std::any_of(waiting.begin(), waiting.end(), [&](const Queued& w) {
                auto* p = std::get_if<PointerEvent>(&w);
                return p && p->id == pointer->id;
            });
            applied = !blocked && Apply(state, *pointer, changed);
        } else {
            auto& key = std::get<KeyEvent>(event);
            const bool blocked = std::any_of(waiting.begin(), waiting.end(), [&](const Queued& w) {
                auto* k = std::get_if<KeyEvent>(&w);
                return k && k->name == key.name;
            });
            // A key name counts once per frame: "a", "a", "b" gives a and b now and the second a
            // in the next frame.
            applied = !blocked && std::find(state.keys.begin(), state.keys.end(), key.name) == state.keys.end();
            if (applied) {
                state.keys.push_back(key.name);
                state.lastPressFrame = CurrentFrame();
            }
        }
        if (!applied) waiting.push_back(std::move(event));
    }
    if (!waiting.empty()) {
        // Events queued meanwhile (by a button's click action) come after the waiting ones.
        std::lock_guard lock(state.pendingMutex);
        // In the other order, a newer Down could apply before the older Up of the same touch.
        waiting.insert(waiting.end(), std::make_move_iterator(state.pending.begin()),
                       std::make_move_iterator(state.pending.end()));
        state.pending.swap(waiting);
    }
}

void InputState::QueuePointerDown(Vector2 position, int id) {
    Queue(PointerEvent{PointerEvent::Kind::Down, id, position, {}});
}
void InputState::QueuePointerMove(Vector2 position, int id) {
    Queue(PointerEvent{PointerEvent::Kind::Move, id, position, {}});
}
void InputState::QueuePointerUp(Vector2 position, int id) {
    Queue(PointerEvent{PointerEvent::Kind::Up, id, position, {}});
}
void InputState::QueueKey(const std::string& name) { Queue(KeyEvent{name}); }

void InputState::QueueTap(Vector2 position, int id) {
    QueuePointerDown(position, id);
    QueuePointerUp(position, id);
}

void InputState::QueueDrag(Vector2 from, Vector2 to, int steps, int id) {
    QueuePointerDown(from, id);
    // From x 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100. With zero or fewer steps
    // only the down and the up are queued.
    for (int i = 1; i <= steps; ++i) QueuePointerMove(from + (to - from) * (static_cast<float>(i) / steps), id);
    QueuePointerUp(to, id);
}

void InputState::QueueClick(Handle<UiButton> button) {
    // Both events use the centre as it is now, even if the screen size changes before they apply.
    const Vector2 centre = ScreenCentre();
    Queue(PointerEvent{PointerEvent::Kind::Down, PrimaryPointer, centre, std::move(button)});
    QueuePointerUp(centre);
}

int InputState::TouchCount() { return static_cast<int>(TheState().touches.size()); }
// An index out of range throws std::out_of_range; a negative one becomes a huge unsigned value and
// throws too.
Touch InputState::GetTouch(int index) { return TheState().touches.at(static_cast<std::size_t>(index)); }
const std::vector<Touch>& InputState::Touches() { return TheState().touches; }
const Touch* InputState::FindTouch(int id) { return Find(TheState().touches, id); }

// True for a single frame, since the next BeginFrame turns Began into Stationary.
bool InputState::PointerPressed() {
    const Touch* t = FindTouch(PrimaryPointer);
    return t && t->phase == TouchPhase::Began;
}
bool InputState::PointerReleased() { return TheState().pointerReleased; }
bool InputState::PointerHeld() {
    const Touch* t = FindTouch(PrimaryPointer);
    // In the frame of the release the touch is still found, but as Ended, so this is false while
    // PointerReleased is true.
    return t && t->phase != TouchPhase::Ended;
}
Vector2 InputState::PointerPosition() { return TheState().lastPointerPosition; }

bool InputState::KeyPressed(const std::string& name) {
    const auto& keys = TheState().keys;
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}
bool InputState::AnyKeyPressed() { return !TheState().keys.empty(); }
const std::vector<std::string>& InputState::KeysPressed() { return TheState().keys; }
bool InputState::AnyPressed() {
    const auto& touches = TheState().touches;
    return AnyKeyPressed() ||
           std::any_of(touches.begin(), touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
}
std::uint64_t InputState::LastPressFrame() { return TheState().lastPressFrame; }

void InputState::SetScreenSize(int width, int height) {
    // Sizes below 1 become 1, so the screen never has a zero or negative side.
    TheState().width = std::max(1, width);
    TheState().height = std::max(1, height);
}
int InputState::ScreenWidth() { return TheState().width; }
int InputState::ScreenHeight() { return TheState().height; }
Vector2 InputState::ScreenCentre() {
    // Converting before dividing keeps the half pixel: a width of 1081 gives 540.5.
    return {static_cast<float>(TheState().width) / 2, static_cast<float>(TheState().height) / 2};
}

} // namespace engine
