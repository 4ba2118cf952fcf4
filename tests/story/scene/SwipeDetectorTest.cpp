/*
 * Feeds scripted drags into the input state and collects the swipe directions that the detector
 * announces. Drag() empties the list, queues the drag, steps enough frames to play it out and
 * returns what was heard. The first test covers detection during the movement, the second covers
 * detection on release and the switch that silences swipes.
 */
#include "story/scene/SwipeDetector.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputState.h"
#include "support/EngineTest.h"

using engine::InputState;
using engine::Vector2;

namespace {

class SwipeDetectorTest : public EngineTest {
protected:
    void SetUp() override {
        detector = &host.CreateObject("Swipes").Add<SwipeDetector>();
        swipes = SwipeDetector::OnSwipe().Connect([this](const SwipeData& swipe) { seen.push_back(swipe.Direction); });
    }
    std::vector<SwipeDirection> Drag(Vector2 from, Vector2 to, int steps) {
        seen.clear();
        InputState::QueueDrag(from, to, steps);
        // A few frames more than the drag has steps, so that its end is also read before the
        // result is returned.
        StepFrames(steps + 3);
        return seen;
    }

    SwipeDetector* detector = nullptr;
    Subscription swipes;
    std::vector<SwipeDirection> seen;
};

using Swipes = std::vector<SwipeDirection>;
constexpr auto Left = SwipeDirection::Left, Right = SwipeDirection::Right, Up = SwipeDirection::Up,
               Down = SwipeDirection::Down;

TEST_F(SwipeDetectorTest, EachStretchOfMoreThanTwentyPixelsIsOneSwipe) {
    // A stretch must exceed 20 px, and then a new one starts. In 1 px steps that happens at 21, 42
    // and 63 px, three swipes in 65; in 5 px steps at 25 and 50, with 15 px left over.
    const struct {
        Vector2 from, to;
        int steps;
        Swipes expected;
        const char* why;
    } cases[] = {
        {{100, 100}, {165, 100}, 65, {Right, Right, Right}, "65 px in 1 px steps, seen while moving"},
        {{100, 100}, {165, 100}, 13, {Right, Right}, "65 px in 5 px steps: stretches of 25"},
        {{100, 100}, {120, 100}, 1, {}, "exactly 20 px is no swipe"},
        {{200, 100}, {150, 100}, 1, {Left}, "to the left"},
        {{100, 100}, {100, 150}, 1, {Up}, "up the screen"},
        {{100, 150}, {100, 100}, 1, {Down}, "down the screen"},
        {{100, 100}, {130, 130}, 1, {Right}, "a diagonal tie reads sideways"},
    };
    // All rows run on one detector, so the distance left over from one drag must not count towards
    // the next.
    for (const auto& c : cases) EXPECT_EQ(Drag(c.from, c.to, c.steps), c.expected) << c.why;
}

TEST_F(SwipeDetectorTest, OnlyAfterReleaseOrNotAtAll) {
    detector->detectSwipeOnlyAfterRelease = true;
    // The same drag gives two swipes when it is read during the movement, as in the table above.
    EXPECT_EQ(Drag({100, 100}, {165, 100}, 13), (Swipes{Right})) << "one swipe, when the finger lifts";
    // A static switch, so it applies to the class and not just to this detector.
    SwipeDetector::sendSwipe = false;
    EXPECT_EQ(Drag({100, 100}, {165, 100}, 13), Swipes{});
}

} // namespace
