/*
 * Checks the catalogue's lookups and the strip of character buttons built from that catalogue,
 * with the same two sample characters for both. The fixture sets the strip up on an inactive
 * object, so a test first writes the player's record and only then calls Show, which activates the
 * object and steps a frame. The result is read back from the strip's list of buttons. Later
 * changes come in through the static events of CharacterUI, to which a strip on show must react
 * and a hidden one must not.
 */
#include "story/scene/NPCUIBackPanel.h"

#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/ui/UiRect.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/StoryComponents.h"
#include "story/assets/catalogue/NPCCustomItems.h"
#include "story/assets/characters/CustomizableCharacter.h"
#include "story/assets/characters/PortraitComponents.h"
#include "story/assets/current/Story.h"
#include "story/scene/CharacterUI.h"
#include "support/CurrentStory.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TestGlobals.h"

namespace {

std::shared_ptr<const engine::Sprite> Icon(const std::string& name) {
    return std::make_shared<engine::Sprite>(engine::Sprite{name, 64, 64, "", ""});
}

std::shared_ptr<CharacterElement> Element(const std::string& name) {
    return std::make_shared<CharacterElement>(name,
                                              std::make_shared<engine::Sprite>(engine::Sprite{name, 1, 1, "", ""}));
}

// The sizes matter to the tests: Anna has two icons, so body types 0 and 1 have one and 5 has
// none; Lena has three haircuts, so position 3 is the first outside.
std::shared_ptr<NPCCustomItems> Catalogue() {
    auto hero = std::make_shared<CustomizableNPC>();
    hero->id = "Anna";
    hero->isGG = true;
    hero->ggWardrobeIcons = {Icon("anna_base"), Icon("anna_slim")};
    auto lena = std::make_shared<CustomizableNPC>();
    lena->id = "Lena";
    lena->wardrobeIcon = Icon("lena_icon");
    lena->clothes = {Element("apron"), Element("raincoat")};
    lena->haircuts = {Element("braid"), Element("bun"), Element("curls")};
    auto items = std::make_shared<NPCCustomItems>();
    items->customizableNPCDB = {hero, lena};
    return items;
}

// A null element becomes the text "null", so a hole in a result shows up in the comparison instead
// of being dereferenced.
std::vector<std::string> Names(const NPCCustomItems::Elements& elements) {
    std::vector<std::string> names;
    for (const auto& e : elements) names.push_back(e ? e->textDescription : "null");
    return names;
}

} // namespace

TEST(NPCCustomItemsTest, LookupsFindEntriesByIdAndPositions) {
    ResetGlobals();
    const auto items = Catalogue();
    struct Case {
        const char* id;
        bool npc;   // GetNPC: letter case and blanks around do not matter
        bool exact; // the others: the id as written
    };
    // The padded, mixed-case id separates the two kinds of lookup: GetNPC finds Lena with it,
    // while the clothes and haircuts come back empty. Unknown and empty ids give empty results
    // too.
    for (const Case& c :
         {Case{"Lena", true, true}, Case{"  lENA ", true, false}, Case{"Mark", false, false}, Case{"", false, false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(items->GetNPC(c.id) != nullptr, c.npc);
        EXPECT_EQ(Names(items->GetClothes(c.id)),
                  c.exact ? (std::vector<std::string>{"apron", "raincoat"}) : std::vector<std::string>{});
        EXPECT_EQ(items->GetHaircuts(c.id).size(), c.exact ? 3u : 0u);
        // The sample entries set no default sprite, so the answer is null for the known id as
        // well.
        EXPECT_EQ(items->GetDefaultCharacterSprite(c.id), nullptr);
    }
    EXPECT_EQ(items->GetGG()->id, "Anna");
    EXPECT_EQ(items->GetHaircut("Lena", 1)->textDescription, "bun");
    EXPECT_EQ(items->GetHaircut("Lena", 3), nullptr);
    // Position 2 is "curls" and 0 is "braid"; 9 lies past the three haircuts and must leave no
    // null behind, which Names would show.
    EXPECT_EQ(Names(items->GetElements("Lena", EBodySlot::HAIR, {2, 0, 9})),
              (std::vector<std::string>{"curls", "braid"}))
        << "in the order asked, an outside position left out";
    EXPECT_TRUE(items->GetElements("Lena", EBodySlot::TYPE, {0}).empty());
    items->GetClothes("Lena").clear();
    EXPECT_EQ(items->GetClothes("Lena").size(), 2u) << "a copy";
    ResetGlobals();
}

// The strip sits in an active panel with the hero's and Lena's entries; Lena is a customizable
// character of the scene.
class NPCUIBackPanelTest : public EngineTest {
protected:
    NPCUIBackPanelTest() {
        ResetGlobals();
        engine::RegisterEngineComponents();
        RegisterStory();
        RegisterPortraitComponents();
        RegisterNPCStrip(engine::ComponentRegistry::Shared());
        host.CreateScene("Episode1");
        host.CreateObject("StoryDB").Add<StoryDB>();
        BindCurrentStory();
        items = Catalogue();
        auto& lena = host.CreateObject("Lena");
        lena.Add<CustomizableCharacter>()._customCharacter = items->GetNPC("Lena");

        auto& templ = host.CreateObject("CharacterButton");
        templ.Activate(false);
        templ.Add<engine::UiRect>();
        auto& image = templ.Add<engine::UiImage>();
        auto& button = templ.Add<engine::UiButton>();
        auto& wardrobeButton = templ.Add<NPCWardrobeButton>();
        wardrobeButton.image = image.GetHandle<engine::UiImage>();
        wardrobeButton.button = button.GetHandle<engine::UiButton>();

        auto& object = host.CreateObject("Characters");
        // Inactive while the template and the catalogue are assigned, so that both are in place
        // when Show activates the strip for the first time.
        object.Activate(false);
        strip = &object.Add<NPCUIBackPanel>();
        strip->NPCWardrobeButton = wardrobeButton.GetHandle<NPCWardrobeButton>();
        strip->_customItems = items;
        StepFrames(1);
    }
    // Runs after TearDown has closed the host, but before the fixture's own members are destroyed,
    // so the log capture is still there when the globals are reset.
    ~NPCUIBackPanelTest() override { ResetGlobals(); }

    PurchasedItems& Record() { return Player::GetOrCreatePurchasedItems("QY_Cover"); }
    // The checked at() makes a missing button throw instead of reading past the list; a button
    // without a sprite reads "none".
    std::string IconOf(std::size_t button) {
        const auto& sprite = strip->characterIcons.at(button)->image->sprite;
        return sprite ? sprite->name : "none";
    }
    void Show() {
        strip->GetObject().Activate(true);
        StepFrames(1);
    }

    LogCapture log;
    std::shared_ptr<NPCCustomItems> items;
    // Points into a component that belongs to the host's object, so it must not be used once the
    // host has closed.
    NPCUIBackPanel* strip = nullptr;
};

// With only cloth 0 to her name Lena has nothing to choose from and gets no button. The hero's
// button is still built, but the strip turns its own object off.
TEST_F(NPCUIBackPanelTest, AStripWithoutSecondaryCharactersToDressHidesWithTheHerosButton) {
    EXPECT_EQ(Record().GetNPCAvalibleItems("Lena").avalibleClothes, std::vector<int>{0})
        << "a new entry has its first cloth and haircut, nothing more";
    Show();
    EXPECT_FALSE(strip->GetObject().IsActiveSelf());
    ASSERT_EQ(strip->characterIcons.size(), 1u);
    EXPECT_EQ(strip->characterIcons[0]->id, "Anna");
}

TEST_F(NPCUIBackPanelTest, TheStripShowsEachDressableCharacterOnceAndTheHeroFollowsTheBodyType) {
    // A second cloth is what makes Lena dressable here; her record is otherwise the same as in the
    // test above.
    Record().GetNPCAvalibleItems("Lena").avalibleClothes = std::vector<int>{0, 1};
    // Body type 1 selects the second of the hero's icons, "anna_slim".
    Record().Story()->currentRace = 1;
    Show();
    ASSERT_TRUE(strip->GetObject().IsActiveSelf());
    ASSERT_EQ(strip->characterIcons.size(), 2u);
    EXPECT_EQ(strip->characterIcons[1]->id, "Lena");
    EXPECT_EQ(IconOf(0), "anna_slim");
    EXPECT_EQ(IconOf(1), "lena_icon");

    std::vector<std::string> clicked;
    auto watch = NPCWardrobeButton::NPCButtonClicked.Connect([&](const std::string& id) { clicked.push_back(id); });
    strip->characterIcons[1]->button->Click();
    EXPECT_EQ(clicked, std::vector<std::string>{"Lena"});

    CharacterUI::OnCharacterSlotChange.Raise(EBodySlot::TYPE, 0);
    EXPECT_EQ(IconOf(0), "anna_base");
    // The haircut event carries 1 on purpose: a strip that ignored the slot would switch to
    // "anna_slim".
    CharacterUI::OnCharacterSlotChange.Raise(EBodySlot::HAIR, 1);
    CharacterUI::OnCharacterSlotChange.Raise(EBodySlot::TYPE, 5);
    EXPECT_EQ(IconOf(0), "anna_base") << "no icon for that body type: the last one stays";

    strip->GetObject().Activate(false);
    // Type 1 has an icon, so the unchanged "anna_base" shows that the event was not followed, not
    // that the icon was missing.
    CharacterUI::OnCharacterSlotChange.Raise(EBodySlot::TYPE, 1);
    EXPECT_EQ(IconOf(0), "anna_base") << "a hidden strip does not follow";
    Show();
    EXPECT_EQ(strip->characterIcons.size(), 2u) << "shown again, it adds no buttons";
    // Counts the objects in the scene too, since a leftover button could be absent from
    // characterIcons and still be a child of the strip.
    EXPECT_EQ(strip->GetObject().Children().size(), 2u);
}
