/*
 * Checks that addresses reach the device only if they pass one rule, whichever way they arrive: a
 * direct call, a button, a click on a text link or a number typed at the terminal. The device in
 * the service slot records addresses and quit requests, so tests compare its list with what should
 * have passed. Refusals are seen as a false result, a log line or an absence from that list.
 * Widgets get a frame after being added, before their buttons are pressed.
 */
#include "widgets/links/LinkOpener.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "engine/frontend/InputMapper.h"
#include "engine/frontend/TextRenderer.h"
#include "engine/frontend/ViewReader.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "services/device/LocalDevice.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "widgets/links/ApplicationQuit.h"
#include "widgets/links/ButtonOpenURL.h"
#include "widgets/links/HyperLink.h"
#include "widgets/links/URLAction.h"

using namespace engine;

namespace {

// Links open on a device that only records what it opened.
class LinkOpenerTest : public EngineTest {
protected:
    LinkOpenerTest() : device(std::make_shared<services::LocalDevice>(folder.Path())) {
        Service<services::Device>::Set(device);
    }
    // Declared before device because members are initialised in this order, and the device is
    // built from this folder's path.
    TempFolder folder;
    std::shared_ptr<services::LocalDevice> device;
    LogCapture log;
};

TEST_F(LinkOpenerTest, OnlyWebAndMailAddressesAreHandedToTheDevice) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The refused addresses break the rule in different ways: another scheme, https without its
    // slashes, a space inside, or nothing at all. The scheme's case does not matter.
    const Case cases[] = {
        {"https://example.org/help", true},
        {"http://example.org", true},
        {"HTTPS://example.org", true},
        {"mailto:support@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"tel:+100200300", false},
        {"market://details?id=x", false},
        {"https:example.org", false},
        {"https://exa mple.org", false},
        {"", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(LinkOpener::Open(c.url), c.opens) << c.url;
        if (c.opens) expected.push_back(c.url);
    }
    // Comparing whole lists also shows that addresses arrive in order and unchanged, capitals in
    // "HTTPS" included.
    EXPECT_EQ(device->OpenedUrls(), expected);
    EXPECT_TRUE(log.Mentions("Refused to open \"javascript:alert(1)\""));
}

TEST_F(LinkOpenerTest, LinkWidgetsGoThroughTheSameRule) {
    auto& object = host.CreateObject("Site");
    auto& button = object.Add<UiButton>();
    auto& action = object.Add<URLAction>();
    action.URL = "https://example.org/site";
    host.Step(0.02);
    button.Click();
    // Changed after the button was wired: the address is read at the click, otherwise the first
    // site would be opened a second time.
    action.URL = "file:///data/secret";
    button.Click();
    EXPECT_FALSE(object.Add<ButtonOpenURL>().OpenUrl("ftp://example.org"));

    auto& text = host.CreateObject("Rules").Add<UiText>();
    text.fontSize = 20; // glyphs 10 wide, lines 24 high
    text.SetText("Read <link=mailto:help@example.org>this</link> or <link=smb://share>that</link>");
    auto& link = text.GetObject().Add<HyperLink>();
    // Tags take no width, so "Read " fills x 0 to 50 and "this" runs from 50 to 90; 55 falls on
    // its first letter.
    EXPECT_TRUE(link.OnPointerClick({55, 10}));   // "this"
    EXPECT_FALSE(link.OnPointerClick({5, 10}));   // no link under "Read"
    EXPECT_FALSE(link.OnPointerClick({105, 10})); // "that": not a web or mail address
    EXPECT_EQ(device->OpenedUrls(), (std::vector<std::string>{"https://example.org/site", "mailto:help@example.org"}));
}

// The terminal has no pointer: each link of a text with a HyperLink is a numbered control, and
// typing its number opens it, through the same rule.
TEST_F(LinkOpenerTest, ATypedNumberPressesALinkOfTheText) {
    auto& text = host.CreateObject("Rules").Add<UiText>();
    text.SetText("Read <link=https://example.org/rules>the rules</link> or <link=smb://share>that</link>");
    text.GetObject().Add<HyperLink>();
    host.Step(0.02);
    InputMapper input(host);
    const View view = ViewReader::Read(host);
    ASSERT_NE(view.Choice(1), nullptr);
    EXPECT_EQ(view.Choice(1)->kind, ViewElement::Kind::Link);
    EXPECT_EQ(TextRenderer::Describe(*view.Choice(1)), "link: https://example.org/rules");
    EXPECT_EQ(input.Apply("1", view).outcome, InputMapper::Outcome::Queued);
    // The second link is queued like the first although its address will be refused: the rule is
    // applied when the link opens, not when its number is typed.
    EXPECT_EQ(input.Apply("2", view).outcome, InputMapper::Outcome::Queued);
    // Both presses wait in the input queue until this frame, so the device and the log are checked
    // after it.
    host.Step(0.02);
    EXPECT_EQ(device->OpenedUrls(), std::vector<std::string>{"https://example.org/rules"});
    EXPECT_TRUE(log.Mentions("Refused to open \"smb://share\""));

    // A text nobody opens links of offers none.
    auto& plain = host.CreateObject("Plain").Add<UiText>();
    plain.SetText("<link=https://example.org>here</link>");
    host.Step(0.02);
    for (const auto& screen : ViewReader::Read(host).screens)
        for (const auto& e : screen.elements)
            if (e.name == "Plain") EXPECT_NE(e.kind, ViewElement::Kind::Link);
}

TEST_F(LinkOpenerTest, QuitButtonAsksTheDevice) {
    auto& object = host.CreateObject("Quit");
    auto& button = object.Add<UiButton>();
    object.Add<ApplicationQuit>();
    host.Step(0.02);
    // Adding and starting the widget must not ask to quit; only the press does.
    EXPECT_FALSE(device->QuitRequested());
    button.Click();
    EXPECT_TRUE(device->QuitRequested());
}

TEST_F(LinkOpenerTest, WithoutADeviceNothingOpensAndItSaysSo) {
    // Empties the slot for this test; the fixture's constructor fills it again for the next one.
    Service<services::Device>::Set(nullptr);
    // An address that passes the rule, so only the missing device can be the reason for the
    // refusal.
    EXPECT_FALSE(LinkOpener::Open("https://example.org"));
    EXPECT_FALSE(LinkOpener::Quit());
    EXPECT_TRUE(log.Contains("No device to open an address on"));
}

} // namespace
