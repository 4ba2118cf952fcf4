/*
 * Plays clips on numbered tracks and checks their timing, how each play ends, what the text front
 * end shows and how clips load from a scene document. Play returns an id that is not 0, or 0 when
 * it refuses. A play that runs out is reported as completed, and one that is replaced, stopped or
 * destroyed as cut. Listeners may call Play again from inside that report, so a track can already
 * hold a newer play when the outer call returns.
 */
#include "engine/display/SkeletalPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "engine/SceneDocument.h"
#include "engine/display/DisplayComponents.h"
#include "engine/frontend/TextRenderer.h"
#include "engine/frontend/Transcript.h"
#include "engine/frontend/ViewReader.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A rig with a two-second loop and a one-second clip, and a journal of every end it reports.
class SkeletalPlayerTest : public EngineTest {
protected:
    // The journal writes an end as "1 gust completed" or "0 gust cut". One frame is run here so
    // that the tests start with a rig already past its first frame.
    SkeletalPlayerTest() {
        rig = &host.CreateObject("Rain").Add<SkeletalPlayer>();
        rig->clips = {{"drizzle", 2}, {"gust", 1}};
        rig->Ended().Subscribe([this](const SkeletalPlayer::End& end) {
            ends.push_back(std::to_string(end.track) + " " + end.clip + (end.completed ? " completed" : " cut"));
        });
        StepFrames(1, 0.1);
    }
    SkeletalPlayer* rig;
    std::vector<std::string> ends;
};

TEST_F(SkeletalPlayerTest, AClipPlayedOnceEndsAfterItsLengthOfScaledTimeAndALoopWrapsAround) {
    // The higher track starts first, which shows that the list is sorted by track and not by
    // start.
    const auto gust = rig->Play(1, "gust", false);
    const auto drizzle = rig->Play(0, "drizzle", true);
    ASSERT_NE(gust, 0u);
    ASSERT_NE(drizzle, gust);
    EXPECT_EQ(rig->PlayingClips(), (std::vector<std::string>{"drizzle", "gust"})) << "lowest track first";
    host.SetTimeScale(0.5);
    // At half speed a 0.1 s frame adds 0.05 s: 19 frames make 0.95 s, and the twentieth reaches
    // the gust's full second.
    StepFrames(19, 0.1);
    EXPECT_NEAR(rig->TrackAt(1)->time, 0.95, 1e-9);
    EXPECT_TRUE(ends.empty());
    StepFrames(1, 0.1);
    EXPECT_EQ(ends, std::vector<std::string>{"1 gust completed"});
    EXPECT_EQ(rig->TrackAt(1), nullptr) << "a finished clip leaves its track";

    // 60 frames of 0.05 s make 3 s, which in a two-second loop is 1 s into the second round, still
    // under the same play id.
    StepFrames(40, 0.1); // 3 s of the loop in all
    ASSERT_NE(rig->TrackAt(0), nullptr);
    EXPECT_NEAR(rig->TrackAt(0)->time, 1.0, 1e-6);
    EXPECT_EQ(rig->TrackAt(0)->play, drizzle);
    EXPECT_EQ(ends.size(), 1u) << "a loop never ends by itself";
}

TEST_F(SkeletalPlayerTest, EveryPlayEndsOnceWhetherReplacedStoppedOrGoneAndUnknownClipsChangeNothing) {
    // An unknown clip and a negative track both give 0 and leave the tracks empty.
    EXPECT_EQ(rig->Play(0, "storm", false), 0u);
    EXPECT_EQ(rig->Play(-1, "gust", false), 0u);
    EXPECT_TRUE(rig->PlayingClips().empty());

    rig->Play(0, "gust", false);
    rig->Play(0, "drizzle", true); // replaces the gust
    rig->Stop(0);
    // The track is already empty, so the second Stop reports nothing.
    rig->Stop(0);
    rig->Play(2, "gust", false);
    rig->GetObject().Destroy();
    // The journal is read a frame after Destroy, so the cut need not be reported inside that call.
    StepFrames(1, 0.1);
    EXPECT_EQ(ends, (std::vector<std::string>{"0 gust cut", "0 drizzle cut", "2 gust cut"}));
}

TEST_F(SkeletalPlayerTest, AnEndListenerMayStartTheNextClipOnTheSameTrack) {
    // This listener runs beside the fixture's journal. It ignores a gust that is cut, which keeps
    // the replacement below from setting off further plays.
    rig->Ended().Subscribe([this](const SkeletalPlayer::End& end) {
        if (end.completed) rig->Play(end.track, "gust", false);
        else if (end.clip == "drizzle") rig->Play(end.track, "gust", true); // cut off: the listener's loop wins
    });
    rig->Play(0, "gust", false);
    // 3.1 s is enough for three one-second gusts, with a fourth still playing.
    StepFrames(31, 0.1);
    EXPECT_EQ(ends, (std::vector<std::string>{"0 gust completed", "0 gust completed", "0 gust completed"}));
    EXPECT_EQ(rig->PlayingClips(), std::vector<std::string>{"gust"});

    rig->Play(1, "drizzle", true);
    ends.clear();
    // Cutting the drizzle makes the listener start a looping gust before this call returns. The
    // loop keeps the track, so the id returned belongs to a play that has already been cut, and
    // the journal shows both cuts.
    const auto once = rig->Play(1, "gust", false);
    ASSERT_NE(rig->TrackAt(1), nullptr);
    EXPECT_TRUE(rig->TrackAt(1)->loop);
    EXPECT_NE(rig->TrackAt(1)->play, once);
    EXPECT_EQ(ends, (std::vector<std::string>{"1 drizzle cut", "1 gust cut"})) << "each play's end is told";
}

TEST_F(SkeletalPlayerTest, AHiddenRigHoldsItsTimeAndTheTerminalShowsWhatPlays) {
    Transcript transcript;
    auto read = [&] { return transcript.Next(ViewReader::Read(host)); };
    // The first read uses up the opening lines of the screen, so the later ones return just what
    // changed.
    read();
    rig->Play(0, "drizzle", true);
    rig->Play(3, "gust", false);
    EXPECT_EQ(read(), std::vector<std::string>{"animation: drizzle, gust"});
    std::vector<std::string> frame = TextRenderer::Frame(ViewReader::Read(host));
    EXPECT_NE(std::find(frame.begin(), frame.end(), "  animation: drizzle, gust"), frame.end());

    StepFrames(2, 0.1);
    rig->GetObject().Activate(false);
    // Three seconds hidden would finish the one-second gust if its time ran on; it stays at 0.2 s,
    // and the 8 frames after showing it again bring it to its end.
    StepFrames(30, 0.1);
    rig->GetObject().Activate(true);
    EXPECT_NEAR(rig->TrackAt(3)->time, 0.2, 1e-9);
    StepFrames(8, 0.1);
    EXPECT_EQ(read(), std::vector<std::string>{"animation: drizzle"});
}

class SkeletalPlayerDocumentTest : public EngineTest {
protected:
    // The document reader is built on the registry and the asset store, so both must be declared
    // before it.
    SkeletalPlayerDocumentTest() { RegisterDisplayComponents(registry); }
    ComponentRegistry registry;
    AssetStore assets;
    SceneDocument documents{registry, assets};
};

TEST_F(SkeletalPlayerDocumentTest, ClipsAndTheStartClipLoadAndWriteBackAndBadClipsAreRefusedByName) {
    const Json good = Json::parse(R"({"objects": [{"name": "Rain", "components": [{"type": "SkeletalPlayer",
        "fields": {"clips": [{"name": "drizzle", "length": 2.5}, {"name": "gust", "length": 1.0}],
                   "startClip": "drizzle"}}]}]})");
    Scene& scene = host.CreateScene("Street");
    documents.Load(good, scene, "street.json");
    auto* rig = host.Find<SkeletalPlayer>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->clips, (std::vector<SkeletalClip>{{"drizzle", 2.5}, {"gust", 1.0}}));
    // Writing gives back the same JSON, so loading loses no field and adds none.
    EXPECT_EQ(documents.Write(scene), good);
    host.Step(0.1);
    EXPECT_EQ(rig->PlayingClips(), std::vector<std::string>{"drizzle"}) << "the start clip loops from the start";
    ASSERT_TRUE(rig->TrackAt(0));
    EXPECT_TRUE(rig->TrackAt(0)->loop);

    // A copy asked to play before its first frame keeps that clip.
    Object& copy = documents.Instantiate(good, nullptr, "street.json");
    // This Play comes before the copy's first frame, where the start clip would otherwise begin,
    // and must not be overridden by it.
    copy.Get<SkeletalPlayer>()->Play(0, "gust", false);
    host.Step(0.1);
    EXPECT_EQ(copy.Get<SkeletalPlayer>()->PlayingClips(), std::vector<std::string>{"gust"});

    // Messages count clips from 1. In the second case the first clip has no length, yet the error
    // expected is the repeated name of clip 2.
    for (const auto& [clips, message] : std::vector<std::pair<const char*, const char*>>{
             {R"([{"length": 1}])", "clip 1 needs a \"name\""},
             {R"([{"name": "a"}, {"name": "a", "length": 1}])", "clip 2 repeats the name a"},
             {R"([{"name": "a", "length": -1}])", "clip 1 (a) needs a length of 0 or more seconds"},
             {R"({"name": "a"})", "expected a list of clips"}}) {
        // Each case changes a fresh copy of the good document, so the clips are the one thing that
        // can be at fault.
        Json bad = good;
        bad["objects"][0]["components"][0]["fields"]["clips"] = Json::parse(clips);
        try {
            documents.Load(bad, scene, "street.json");
            ADD_FAILURE() << clips << " was taken";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("street.json"), std::string::npos) << e.what();
        }
    }
}

} // namespace
