/*
 * Checks the running account of a view, where a line appears when something differs from the view
 * before. Transcript::Next compares the View it is given with what earlier calls left behind, so
 * an added or removed call changes what later ones return. The first two tests read their views
 * from a host, the last one hands in sounds directly. Reset forgets the past, and the next view
 * then reads as new.
 */
#include "engine/frontend/Transcript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frontend/SampleScreen.h"
#include "engine/frontend/ViewReader.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

class TranscriptTest : public EngineTest {
protected:
    Lines Next() { return transcript.Next(ViewReader::Read(host)); }
    Transcript transcript;
};

TEST_F(TranscriptTest, ShowsOnlyWhatChangedSinceTheLastView) {
    SampleScreen sample(host);
    // With no earlier view everything is news: opened panels come first, then their contents, with
    // the numbered buttons on one line at the end.
    EXPECT_EQ(Next(), (Lines{"opened Background", "opened Login", "opened Play", "opened Dialog", "picture: bg_forest",
                             "input: Password: \"********\"", "text: Shop", "text: Buy **gems** for 5 (coin)?",
                             "buttons: [1] OK | [2] Cancel"}));
    EXPECT_EQ(Next(), Lines{}); // nothing changed

    // A changed text reads as new; the rest of the view stays quiet.
    sample.body->SetText("Sold out");
    EXPECT_EQ(Next(), Lines{"text: Sold out"});

    // Closing the dialog uncovers the field and Play, so they take the numbers. The field's text
    // has not changed and is not repeated.
    sample.dialog->Activate(false);
    EXPECT_EQ(Next(), (Lines{"closed Dialog", "buttons: [1] Password | [2] Play"}));

    // A text seen again after it went is news again.
    sample.dialog->Activate(true);
    EXPECT_EQ(Next(), (Lines{"opened Dialog", "text: Shop", "text: Sold out", "buttons: [1] OK | [2] Cancel"}));

    sample.password->SetText("abc");
    EXPECT_EQ(Next(), Lines{"input: Password: \"***\""});

    sample.canvas->Activate(false);
    EXPECT_EQ(Next(), (Lines{"closed Background", "closed Login", "closed Play", "closed Dialog", "buttons: none"}));

    transcript.Reset();
    sample.canvas->Activate(true);
    // Four opened panels, the picture, the input, two texts and the buttons line make 9.
    EXPECT_EQ(Next().size(), 9u); // all new again
}

TEST_F(TranscriptTest, ATickingTextShowsOnceAndItsTicksAreNoNewSight) {
    SampleScreen sample(host);
    // ticking makes both the transcript and the comparison of views pass over a changed text while
    // it stays on show.
    sample.body->ticking = true;
    sample.body->SetText("01:59:59");
    Next();
    const View before = ViewReader::Read(host);
    sample.body->SetText("01:59:58");
    EXPECT_EQ(Next(), Lines{});
    EXPECT_TRUE(ViewReader::Read(host) == before) << "a front end need not redraw for a tick";

    sample.dialog->Activate(false);
    Next();
    sample.dialog->Activate(true);
    EXPECT_EQ(Next(), (Lines{"opened Dialog", "text: Shop", "text: 01:59:58", "buttons: [1] OK | [2] Cancel"}))
        << "shown anew, it reads with its newest value";
}

TEST_F(TranscriptTest, ChannelsShowWhenTheyChangeAndEachSoundAsItStarts) {
    View view;
    auto next = [&](std::vector<ViewSound> sounds) {
        view.sounds = std::move(sounds);
        return transcript.Next(view);
    };
    const ViewSound theme{"music", "qy_theme", false}, rain{"ambience", "qy_rain", false}, knock{"", "knock", false};
    EXPECT_EQ(next({}), Lines{});
    EXPECT_EQ(next({theme, rain}), (Lines{"music: qy_theme", "ambience: qy_rain"}));
    EXPECT_EQ(next({theme, rain}), Lines{});
    EXPECT_EQ(next({theme, rain, knock}), Lines{"sound: knock"});
    EXPECT_EQ(next({theme, rain, knock, knock}), Lines{"sound: knock"}) << "a second one over the first";
    // Going from two knocks to one gives no line, and neither does a knock that ends; a channel
    // that falls quiet reports "none".
    EXPECT_EQ(next({theme, knock}), Lines{"ambience: none"});
    EXPECT_EQ(next({{"music", "qy_night", false}}), Lines{"music: qy_night"});
    EXPECT_EQ(next({{"music", "qy_night", true}}), Lines{"music: qy_night (silent)"});
    EXPECT_EQ(next({knock}), (Lines{"music: none", "sound: knock"})) << "a sound heard again after it ended";
    transcript.Reset();
    EXPECT_EQ(next({theme}), Lines{"music: qy_theme"}) << "all new again";
}

} // namespace
