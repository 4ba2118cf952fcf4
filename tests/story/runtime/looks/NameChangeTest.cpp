/*
 * Drives the name-entry panel through the story: a flowchart block runs the name-entry command,
 * the test fills the field and presses submit, and the outcome is read from the flowchart
 * variable, the hero's saved variables and the character's name text. Open has to come before
 * Enter, since it runs the command and lets enough time pass for the panel to await an entry.
 * Enter then lets the fade-out end, so checks after it see the finished state. The last test takes
 * another path: it stores names in the character data first and lets components put them back as
 * they start.
 */
#include "story/runtime/looks/NameChange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization/Localization.h"
#include "story/assets/current/Story.h"
#include "story/runtime/StoryFlowFixture.h"
#include "story/runtime/commands/GGCharacterNameCommand.h"

using namespace Quillon;

namespace {

// An episode scene with the hero "Anna" (name key "HeroName", shown as "Anna") and the panel, opened
// by the name-entry command of the flowchart, as a story does.
class NameChangeTest : public StoryFlowFixture {
protected:
    NameChangeTest() {
        // The texts differ from their keys on purpose: "Sir" reads "Sire", so a typed "Sir" that
        // was wrongly looked up would show as "Sire". "Blank" reads as spaces alone, and "Knight"
        // carries markup that has to be cleaned out.
        engine::Localization::SetLanguageEntries(
            "English",
            {{"HeroName", "Anna"}, {"Blank", "  "}, {"Sir", "Sire"}, {"Knight", "<b>Sir</b> {DailyStreak}Lancelot"}});
        engine::Localization::UseLanguage("English");
        auto& heroObject = host.CreateObject("Anna");
        hero = &heroObject.Add<Character>();
        hero->nameText = "HeroName";
        // These are the starting values an entry replaces. "Name" and "Nickname" belong to the
        // hero, while "Pet" stands for a variable that the command is given by name.
        flowchart->AddVariable<StringVariable>("Name", "Anna");
        flowchart->AddVariable<StringVariable>("Nickname", "Annie");
        flowchart->AddVariable<StringVariable>("Pet", "Rex");

        auto& panelObject = host.CreateObject("NameEntry");
        panel = &panelObject.Add<NameChange>();
        panel->character = hero->GetHandle<Character>();
        auto& field = host.CreateObject("Field", &panelObject);
        panel->EnterName = field.Add<engine::UiInput>().GetHandle<engine::UiInput>();
        auto& start = host.CreateObject("Start", &panelObject);
        panel->StartName = start.Add<engine::UiText>().GetHandle<engine::UiText>();
        auto& button = host.CreateObject("Submit", &panelObject);
        panel->submitButton = button.Add<engine::UiButton>().GetHandle<engine::UiButton>();
        // One frame lets the new components start. The writes recorded up to then are dropped
        // afterwards, so a test begins with an empty record; clearing before the frame would leave
        // the writes of that frame in it.
        StepFrames(1);
        cloud.db->ClearWrites();
    }

    // Runs the name-entry command for the hero's name (or `variable`) and waits for the panel.
    void Open(const std::string& variable = "", bool name = true) {
        // The next item id in the name keeps the blocks apart, because several tests open the
        // panel more than once on the same flowchart.
        Block& block = flowchart->AddBlock("Entry" + std::to_string(flowchart->NextItemId()));
        auto& command = block.AddCommand<GGCharacterNameCommand>();
        command.nameChange = name;
        command.Variable = variable;
        // The trace adds "after" to the journal once the command before it lets the block go on.
        // With the journal cleared before the run, an empty journal means the story still waits.
        block.AddCommand<TraceCommand>(journal, "after");
        journal.clear();
        flowchart->ExecuteBlock(&block);
        Advance(1.5);
        ASSERT_TRUE(panel->AwaitsEntry());
        ASSERT_TRUE(journal.empty()) << "the story waits for the entry";
    }
    // Types into the field and presses submit; the panel fades out and the story goes on.
    void Enter(const std::string& typed, int presses = 1) {
        panel->EnterName->SetText(typed);
        for (int i = 0; i < presses; ++i) panel->submitButton->Click();
        Advance(1.5);
    }
    // Counts the entries instead of stopping at the first match, so a second entry under the same
    // name shows as 2. A record with nothing to save counts as 0.
    int SavedEntries(const std::string& name) {
        int entries = 0;
        for (const auto& v : Hero().VariablesForSaving().value_or(std::vector<SerializedVariable>{}))
            entries += v.name == name;
        return entries;
    }
    // Gives the first entry of that name. A missing entry is nullopt, which compares unequal to
    // any string, so it cannot pass for an entry saved with empty text.
    std::optional<std::string> SavedValue(const std::string& name) {
        for (const auto& v : Hero().VariablesForSaving().value_or(std::vector<SerializedVariable>{}))
            if (v.name == name) return v.value;
        return std::nullopt;
    }

    Character* hero = nullptr;
    NameChange* panel = nullptr;
};

struct EntryCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores, as gtest demands.
    const char* name;
    std::string typed;
    std::string stored;
};

class HeroNameTest : public NameChangeTest, public testing::WithParamInterface<EntryCase> {};

// Each row makes the full trip from opening to saving. The stored text has to agree in the
// variable, the saved entry, the character and the character data, so a name cleaned in one place
// but not in another fails here.
TEST_P(HeroNameTest, StoresTheCleanedNameEverywhereOnceAndGoesOn) {
    Open();
    EXPECT_EQ(panel->StartName->Text(), "Anna") << "the current name is shown";
    Enter(GetParam().typed);
    const std::string& stored = GetParam().stored;
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    EXPECT_FALSE(panel->GetObject().IsActive());
    EXPECT_EQ(flowchart->GetStringVariable("Name"), stored);
    EXPECT_EQ(SavedValue("Name"), stored);
    EXPECT_EQ(hero->nameText, stored);
    // The character data is asked by the name of the hero's object, "Anna", which stays the same
    // when the shown name changes.
    EXPECT_EQ(CharacterData::GetName("Anna", Story::RunningCharacters()), stored);
    EXPECT_EQ(Saves(), 1) << "the entry is saved with the whole record";
}

// Kept names come back as "Anna" because the hero's key "HeroName" reads so. The cap is 24 code
// points: 15 x and 9 of the two-byte letters are kept, which is 33 bytes. In "InvalidBytesGo" the
// literal is split before "e", since e is a hex digit and would otherwise be read as part of the
// escape.
INSTANTIATE_TEST_SUITE_P(Cases, HeroNameTest,
                         testing::Values(EntryCase{"Typed", "Zoe", "Zoe"},
                                         EntryCase{"EmptyKeepsTheCurrentName", "", "Anna"},
                                         EntryCase{"OnlySpacesKeepTheCurrentName", "   ", "Anna"},
                                         EntryCase{"OnlyMarkupKeepsTheCurrentName", "<b></b>{$Name}", "Anna"},
                                         EntryCase{"MarkupTagsAreTakenOut", "<b>Zo</b>e{$Nickname}{thought}", "Zoe"},
                                         EntryCase{"BracketsLeftOpenGo", "Zo<e{", "Zoe"},
                                         EntryCase{"OnlyRealTagsGo", "Anna <3 Bob > Carl", "Anna <3 Bob > Carl"},
                                         EntryCase{"ControlCharactersGo",
                                                   "Z\to\ne\x7f"
                                                   "\xc2\x85",
                                                   "Zoe"},
                                         EntryCase{"SpacesAtTheEndsGo", "  Zoe Marie  ", "Zoe Marie"},
                                         EntryCase{"CappedAt24CodePoints", std::string(30, 'x'), std::string(24, 'x')},
                                         EntryCase{"CappedInCodePointsNotBytes", std::string(15, 'x') + "ЖЖЖЖЖЖЖЖЖЖЖЖ",
                                                   std::string(15, 'x') + "ЖЖЖЖЖЖЖЖЖ"},
                                         EntryCase{"InvalidBytesGo",
                                                   "Zo\xff"
                                                   "\xc3"
                                                   "e",
                                                   "Zoe"},
                                         EntryCase{"ATypedKeyIsStoredAsTyped", "Sir", "Sir"},
                                         EntryCase{"AKeyWithABlankTextIsStoredAsTyped", "Blank", "Blank"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three submits arrive with no time passing between them: two clicks and one from the field
// itself. "Eve" is set after the first click, so the name "Zoe" proves that the first submit fixed
// the text.
TEST_F(NameChangeTest, ASecondSubmitOfTheSameEntryDoesNothing) {
    Open();
    panel->EnterName->SetText("Zoe");
    panel->submitButton->Click();
    panel->EnterName->SetText("Eve");
    panel->submitButton->Click();
    panel->EnterName->Submit();
    Advance(1.5);
    EXPECT_EQ(journal, std::vector<std::string>{"after"}) << "the story goes on once";
    EXPECT_EQ(hero->nameText, "Zoe");
    EXPECT_EQ(Saves(), 1);
}

// During the fade-out after OK the field takes no typing (the terminal then shows it unusable and
// refuses a line for it), and the next opening takes entries again.
TEST_F(NameChangeTest, TheFieldTakesNoTypingOnceTheEntryIsSubmitted) {
    Open();
    panel->EnterName->SetText("Zoe");
    panel->submitButton->Click();
    // Checked before time moves on, so the field and the button have to be switched off by the
    // click itself and not by the end of the fade.
    EXPECT_FALSE(panel->EnterName->interactable);
    EXPECT_FALSE(panel->submitButton->interactable);
    Advance(1.5);
    EXPECT_EQ(hero->nameText, "Zoe");
    Open();
    EXPECT_TRUE(panel->EnterName->interactable);
    EXPECT_TRUE(panel->submitButton->interactable);
}

TEST_F(NameChangeTest, EachNameAndNicknameHasOneSavedEntryThatLaterEntriesUpdate) {
    Open();
    Enter("Zoe");
    Open();
    EXPECT_EQ(panel->StartName->Text(), "Zoe") << "a typed name is shown as it stands";
    Enter("Eve");
    // False turns the entry to the nickname. The empty entry comes before the typed one, so a
    // second saved entry made by either of them would show in the count.
    Open("", false);
    Enter("");
    Open("", false);
    Enter("Sir");
    EXPECT_EQ(SavedEntries("Name"), 1);
    EXPECT_EQ(SavedValue("Name"), "Eve");
    EXPECT_EQ(SavedEntries("Nickname"), 1);
    EXPECT_EQ(SavedValue("Nickname"), "Sir") << "what is typed is never a key";
    EXPECT_EQ(hero->nameText, "Eve") << "the nickname leaves the hero's name alone";
}

// Only the current value a player leaves in place may be a key: the hero's default name, localized,
// then cleaned and capped like a typed one.
TEST_F(NameChangeTest, AnEmptyEntryKeepsTheDefaultNameLocalizedAndCleaned) {
    // The key reads "<b>Sir</b> {DailyStreak}Lancelot"; without its tags this leaves "Sir
    // Lancelot", 12 characters and well under the cap.
    hero->nameText = "Knight";
    Open();
    Enter("");
    EXPECT_EQ(hero->nameText, "Sir Lancelot");
    EXPECT_EQ(SavedValue("Name"), "Sir Lancelot");
}

// The value goes from "Rex" to the typed "Sir" and stays there when the next entry is empty.
// Naming a variable leaves the hero alone, so the name text is still the key "HeroName".
TEST_F(NameChangeTest, AnyOtherVariableIsStoredAsTypedAndEmptyKeepsItsValue) {
    Open("Pet");
    Enter("Sir");
    EXPECT_EQ(flowchart->GetStringVariable("Pet"), "Sir") << "no localization for other variables";
    Open("Pet");
    Enter("");
    EXPECT_EQ(SavedEntries("Pet"), 1);
    EXPECT_EQ(SavedValue("Pet"), "Sir");
    EXPECT_EQ(hero->nameText, "HeroName");
}

TEST_F(NameChangeTest, ThePromptIsShownByKeyOrAsTheKeyItselfAndWithoutItsTextOnlyLogged) {
    panel->SetText("Sir");
    // The fixture leaves the prompt's text unset, so the first call has nowhere to write and only
    // the log shows it.
    EXPECT_FALSE(panel->TextDescription);
    EXPECT_TRUE(log.Contains("erro not found text"));
    auto& prompt = host.CreateObject("Prompt", &panel->GetObject()).Add<engine::UiText>();
    panel->TextDescription = prompt.GetHandle<engine::UiText>();
    panel->SetText("Sir");
    EXPECT_EQ(prompt.Text(), "Sire");
    panel->SetText("Your pet's name?");
    EXPECT_EQ(prompt.Text(), "Your pet's name?");
}

// ---- the saved name put back on its character ----

TEST_F(NameChangeTest, TheSavedNameIsPutBackWhenTheCharacterStartsElseTheDefault) {
    // The names are stored before the characters exist, as after loading a save. Lena's is spaces
    // alone, which counts as no name and leads to the default.
    CharacterData::SetName("Mark", "Marcus", Story::RunningCharacters());
    CharacterData::SetName("Lena", "  ", Story::RunningCharacters());
    auto& mark = host.CreateObject("Mark");
    auto& markCharacter = mark.Add<Character>();
    mark.Add<CarterNameChange>();
    auto& lena = host.CreateObject("Lena");
    auto& lenaCharacter = lena.Add<Character>();
    lena.Add<CarterNameChange>();
    host.CreateObject("Nobody").Add<CarterNameChange>(); // no character: logged, nothing else
    // The components read the saved names as they start, which happens in this frame; checking
    // earlier would see the characters' initial texts.
    StepFrames(1);
    EXPECT_EQ(markCharacter.nameText, "Marcus");
    EXPECT_EQ(lenaCharacter.nameText, CarterNameChange::DefaultName);
    EXPECT_TRUE(log.Contains("The saved name could not be put back: no character on Nobody"));
}

} // namespace
