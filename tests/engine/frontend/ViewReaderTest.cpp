#include "engine/frontend/ViewReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SoundOutput.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/frontend/SampleScreen.h"
#include "engine/frontend/TextRenderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiToggle.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ViewReaderTest : public EngineTest {
protected:
    // Each element as "kind number text" in drawing order, for compact expectations.
    std::vector<std::string> Seen(const View& view) {
        std::vector<std::string> seen;
        for (const auto& screen : view.screens)
            for (const auto& e : screen.elements)
                seen.push_back(std::string(Names[static_cast<int>(e.kind)]) + " " + std::to_string(e.number) + " " +
                               (e.kind == ViewElement::Kind::Picture ? e.picture : e.text));
        return seen;
    }
    static constexpr const char* Names[] = {"text", "picture", "button", "toggle", "input", "slider", "list"};
};

TEST_F(ViewReaderTest, ReadsVisibleElementsInDrawingOrderAndNumbersOnlyTheTopDialogsControls) {
    SampleScreen sample(host);
    const View view = ViewReader::Read(host);

    ASSERT_EQ(view.screens.size(), 1u);
    EXPECT_EQ(view.screens[0].name, "Canvas");
    EXPECT_EQ(view.screens[0].scene, "Menu");
    // The inactive panel and the one faded out through its group are not seen; the window image has
    // no picture, so only its texts and buttons show; labels belong to their buttons. The dialog covers
    // the field and Play: they take no number while it is open.
    EXPECT_EQ(Seen(view),
              (std::vector<std::string>{"picture 0 bg_forest", "input 0 ********", "button 0 Play", "text 0 Shop",
                                        "text 0 Buy **gems** for 5 (coin)?", "button 1 OK", "button 2 Cancel"}));
    EXPECT_EQ(view.topName, "Dialog");
    EXPECT_EQ(view.Choice(1)->path, "Canvas/Dialog/Buttons/Ok");
    EXPECT_EQ(view.Choice(3), nullptr);
    EXPECT_EQ(view.Choice(0), nullptr);
    EXPECT_EQ(view.FocusedInput(), nullptr) << "typing does not reach a covered field";

    sample.dialog->Activate(false);
    EXPECT_EQ(ViewReader::Read(host).FocusedInput()->name, "Password");
    // Panels are what opens and closes: the canvas's visible children and grouped objects.
    std::vector<std::string> panels;
    for (const auto& panel : view.panels) panels.push_back(panel.name);
    EXPECT_EQ(panels, (std::vector<std::string>{"Background", "Login", "Play", "Dialog"}));
}

TEST_F(ViewReaderTest, APasswordFieldShowsOneMaskPerCharacterAndNeverItsText) {
    SampleScreen sample(host);
    // Even a label that holds the clear text (written there by hand) and sits outside the field leaves
    // nothing but the reader's own masking between the secret and the screen.
    auto& elsewhere = host.CreateObject("Elsewhere", sample.canvas);
    sample.password->textComponent.Get()->GetObject().SetParent(&elsewhere);
    sample.password->textComponent.Get()->SetText(SampleScreen::kSecret);
    sample.dialog->Activate(false);

    const View view = ViewReader::Read(host);
    const std::string frame = TextRenderer::FrameText(view);
    EXPECT_EQ(frame.find("hunter2"), std::string::npos) << frame;
    const ViewElement* field = view.Choice(1);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->masked);
    EXPECT_EQ(field->text, "********");

    sample.password->SetContentType(UiInput::ContentType::Standard);
    EXPECT_EQ(ViewReader::Read(host).Choice(1)->text, SampleScreen::kSecret);
}

TEST_F(ViewReaderTest, RichTextReadsAsPlainTextWithBoldAndItalicMarked) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Buy for 5 <sprite=0>", "Buy for 5 (coin)"},
        {"<sprite=\"1\"> +1", "(energy) +1"},
        {"<sprite=7>", "(picture 7)"},
        {"<b>bold</b> and <color=#ff0000>red</color>", "**bold** and red"}, // styles a terminal can show
        {"<i>a <b>b</b></i><b> c</b>", "_a **b**_** c**"},
        {"<B><b>x</b>y</B>z <i></i>", "**xy**z "},
        {"<link=n><b>Mark</b></link>: hi", "[[**Mark**]]: hi"},
        {"Read the <link=terms>terms</link> first", "Read the [[terms]] first"},
        {"<link=a>unclosed", "[[unclosed]]"},
        {"a <> b < c", "a <> b < c"},                     // no tag: shown as written
        {"\xEF\xBF\xBC<sprite=0>", "(picture)(picture)"}, // a literal stand-in makes the pictures unknowable
        {"caf\xC3\xA9 <sprite=1>", "caf\xC3\xA9 (energy)"},
    };
    auto& text = host.CreateObject("t").Add<UiText>();
    for (const auto& c : cases) {
        text.SetText(c.text);
        EXPECT_EQ(ViewReader::ReadableText(text), c.shown) << c.text;
    }
    text.SetText("<i>Is it <b>him</b>?</i>");
    text.visibleGlyphs = 8; // a line being typed out: its styles close where it stops for now
    EXPECT_EQ(ViewReader::ReadableText(text), "_Is it **hi**_");
    text.visibleGlyphs = -1;
    text.richText = false;
    text.SetText("<b>as typed</b>");
    EXPECT_EQ(ViewReader::ReadableText(text), "<b>as typed</b>");
    ViewOptions named;
    named.spriteMarks[7] = "gem";
    text.richText = true;
    text.SetText("<sprite=7>");
    EXPECT_EQ(ViewReader::ReadableText(text, named), "(gem)");
}

TEST_F(ViewReaderTest, TransparentDisabledAndUnusableElements) {
    SampleScreen sample(host);
    sample.title->colour.a = 0;
    sample.cancel->interactable = false;
    sample.canvas->FindDescendant("Background")->Get<UiImage>()->Enable(false);

    const View view = ViewReader::Read(host);
    EXPECT_EQ(Seen(view),
              (std::vector<std::string>{"input 0 ********", "button 0 Play", "text 0 Buy **gems** for 5 (coin)?",
                                        "button 1 OK", "button 0 Cancel"}));
    EXPECT_FALSE(view.Choice(1)->control.Empty());
}

TEST_F(ViewReaderTest, OnlyAGroupThatCoversSomethingLiftsItsButtonsFirst) {
    SampleScreen sample(host);
    // A group inside the dialog does not take the top from the dialog.
    sample.canvas->FindDescendant("Dialog/Buttons")->Add<UiGroup>();
    View view = ViewReader::Read(host);
    EXPECT_EQ(view.topName, "Dialog");
    EXPECT_EQ(view.Choice(1)->name, "Ok");
    EXPECT_EQ(view.Choice(3), nullptr) << "the dialog covers the field";

    // A group that lets input through covers nothing: plain drawing order.
    sample.group->blocksInput = false;
    sample.canvas->FindDescendant("Dialog/Buttons")->Get<UiGroup>()->Enable(false);
    view = ViewReader::Read(host);
    EXPECT_EQ(view.topName, "");
    EXPECT_EQ(view.Choice(1)->name, "Password");
    EXPECT_EQ(view.Choice(2)->name, "Play");
    EXPECT_EQ(view.Choice(3), nullptr); // the dialog's buttons cannot be used through that group

    // A group on the screen's root covers nothing drawn before it.
    sample.group->Enable(false);
    sample.canvas->Add<UiGroup>();
    view = ViewReader::Read(host);
    EXPECT_EQ(view.topName, "");
    EXPECT_EQ(view.Choice(1)->name, "Password");
}

TEST_F(ViewReaderTest, ScreensDrawByTheirCanvasSortOrderThenInOrder) {
    // A dialog kept across scenes was made first, yet draws over what came after it.
    auto& dialog = host.CreateObject("Dialogs");
    dialog.Add<UiCanvas>().sortOrder = 100;
    SampleScreen::Text(host, dialog, "Body", "Are you sure?");
    for (const char* name : {"Story", "Overlay"}) SampleScreen::Text(host, host.CreateObject(name), "Line", name);
    host.FindByName("Overlay")->Add<UiCanvas>().sortOrder = 10;
    std::vector<std::string> order;
    for (const auto& screen : ViewReader::Read(host).screens) order.push_back(screen.name);
    EXPECT_EQ(order, (std::vector<std::string>{"Story", "Overlay", "Dialogs"}));
}

TEST_F(ViewReaderTest, ControlsReadTheirState) {
    auto& root = host.CreateObject("Settings");
    auto& music = host.CreateObject("Music", &root);
    music.Add<UiImage>();
    auto& toggle = music.Add<UiToggle>();
    SampleScreen::Text(host, music, "Label", "Music");
    toggle.SetIsOnWithoutNotify(true);
    auto& volume = host.CreateObject("Volume", &root);
    volume.Add<UiImage>();
    auto& slider = volume.Add<UiSlider>();
    slider.SetRange(0, 10);
    slider.SetValue(2.5f);
    auto& invisible = host.CreateObject("Catcher", &root).Add<UiButton>(); // nothing of it can be seen
    (void)invisible;
    auto& option = host.CreateObject("Option", &root);
    option.Add<UiImage>();
    option.Add<UiButton>();
    SampleScreen::Text(host, option, "Text", "Follow him");
    SampleScreen::Text(host, option, "Price", "10 <sprite=0>");

    const View view = ViewReader::Read(host);
    ASSERT_EQ(view.ChoiceCount(), 3);
    EXPECT_EQ(view.Choice(3)->text, "Follow him · 10 (coin)") << "every text of a control reads, its price too";
    EXPECT_EQ(view.Choice(1)->kind, ViewElement::Kind::Toggle);
    EXPECT_TRUE(view.Choice(1)->on);
    EXPECT_EQ(view.Choice(1)->text, "Music");
    EXPECT_EQ(view.Choice(2)->kind, ViewElement::Kind::Slider);
    EXPECT_EQ(view.Choice(2)->value, 2.5f);
    EXPECT_EQ(view.Choice(2)->max, 10.0f);
}

TEST_F(ViewReaderTest, ReadingIsDeterministicAndChangesNothing) {
    SampleScreen sample(host);
    const std::string label = sample.password->textComponent.Get()->Text();
    const View first = ViewReader::Read(host);
    const View second = ViewReader::Read(host);
    EXPECT_EQ(first, second);
    EXPECT_EQ(TextRenderer::FrameText(first), TextRenderer::FrameText(second));
    EXPECT_EQ(sample.password->textComponent.Get()->Text(), label); // reading refreshed nothing
}

TEST_F(ViewReaderTest, HearsWhatPlaysNowOnActiveSourcesWithTheirChannels) {
    host.CreateScene("Episode");
    auto clip = [](const char* name, double length) { return std::make_shared<AudioClip>(AudioClip{name, length}); };
    Object& manager = host.CreateObject("Music");
    auto& music = manager.Add<SoundPlayer>();
    music.channel = "music";
    music.loop = true;
    music.SetClip(clip("theme", 90));
    auto& ambience = manager.Add<SoundPlayer>();
    ambience.channel = "ambience";
    ambience.SetClip(clip("rain", 60));
    auto& sounds = manager.Add<SoundPlayer>();
    sounds.SetClip(clip("door", 1));
    Object& hidden = host.CreateObject("Hidden");
    auto& off = hidden.Add<SoundPlayer>();
    off.SetClip(clip("hum", 10));
    off.Play();
    hidden.Activate(false);

    EXPECT_TRUE(ViewReader::Read(host).sounds.empty()) << "nothing plays yet";
    music.Play();
    ambience.Play();
    ambience.SetVolume(0);
    sounds.PlayOnce(clip("knock", 1));
    const View view = ViewReader::Read(host);
    EXPECT_EQ(view.sounds,
              (std::vector<ViewSound>{{"music", "theme", false}, {"ambience", "rain", true}, {"", "knock", false}}));
    EXPECT_TRUE(view.screens.empty()) << "sound alone shows no screen";

    SoundOutput::SetVolume(0);
    for (const auto& sound : ViewReader::Read(host).sounds) EXPECT_TRUE(sound.silent) << sound.clip;
    EXPECT_NE(ViewReader::Read(host), view) << "a change of what is heard is a new view";
}

} // namespace
