/*
 * Runs the command that changes a story variable and follows the change through its three effects:
 * the new value, the typed entry in the story record, and a notification if the catalogue has an
 * alias for the variable. The value is changed and saved first and the catalogue is looked for
 * afterwards, so a missing catalogue does not lose the change. A trace command placed after the
 * set tells whether the block went on at once or is waiting for a note. Time passes only through
 * stepped frames, which is how the notification delays are measured.
 */
#include "flowchart/SetVariable.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/input/InputState.h"
#include "engine/localization/Localization.h"
#include "player/records/StoryData.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/current/Story.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/say/NotificationPanel.h"
#include "support/CurrentStory.h"

using namespace Quillon;

namespace {

// The id is what ties an alias to a variable, so it must equal the variable's name. For character
// aliases the first text is shown when the value is added to and the second when it is subtracted
// from.
std::shared_ptr<StoryAsset> Alias(const std::string& id, const std::string& text, const std::string& text2,
                                  std::shared_ptr<engine::Sprite> sprite = nullptr) {
    auto alias = std::make_shared<StoryAsset>();
    alias->assetID = id;
    alias->textDescription = text;
    alias->textDescription2 = text2;
    alias->sprite = std::move(sprite);
    return alias;
}

// A running story, a catalogue tagged "STORY_DB" and a notification panel with its two templates.
class SetVariableTest : public StoryFlowchartFixture {
protected:
    // Both templates are inactive children of the panel and are handed over as handles. Their fade
    // durations differ, 0.2 s and 0.4 s, so the timing of a notification shows which template it
    // was made from. The counter "template" is a marker that survives only when nothing overwrites
    // it.
    SetVariableTest() {
        engine::Object& db = host.CreateObject("StoryDB");
        db.SetTag("STORY_DB");
        catalogue = &db.Add<StoryDB>();
        BindCurrentStory();
        engine::Object& panelObject = host.CreateObject("Notifications");
        panel = &panelObject.Add<NotificationPanel>();
        engine::Object& info = host.CreateObject("Info", &panelObject);
        info.Add<Notification>().m_fadeDuration = 0.2f;
        info.Activate(false);
        engine::Object& stat = host.CreateObject("Stat", &panelObject);
        auto& statTemplate = stat.Add<Notification>();
        statTemplate.statCounter = "template";
        statTemplate.m_fadeDuration = 0.4f;
        stat.Activate(false);
        panel->infoNotification = info.GetHandle();
        panel->statNotification = stat.GetHandle();
    }

    // Runs one SetVariable on `variable` then a trace; returns whether the trace ran.
    template <class V>
    bool RunSet(V& variable, SetOperator op, const typename V::ValueType& operand) {
        // Each call gets a block of its own, since the item id makes the name unique. The journal
        // is cleared before the run, so a false result means that the block is still waiting; its
        // trace may still be written in a later frame.
        Block& block = flowchart->AddBlock("Set" + std::to_string(flowchart->NextItemId()));
        auto& set = block.AddCommand<SetVariable>();
        set.anyVar.variable = variable.template GetHandle<Variable>();
        set.setOperator = op;
        // The operand goes into the slot that belongs to the variable's type. Integers and
        // booleans lie directly in the data, while floats and strings are reached through Edit().
        // A variable type without a branch here would run with its operand unset.
        if constexpr (std::is_same_v<V, IntegerVariable>) set.anyVar.data.integerData.val = operand;
        if constexpr (std::is_same_v<V, BooleanVariable>) set.anyVar.data.booleanData.val = operand;
        if constexpr (std::is_same_v<V, FloatVariable>) set.anyVar.data.others.Edit().floatData.val = operand;
        if constexpr (std::is_same_v<V, StringVariable>) set.anyVar.data.others.Edit().stringData.val = operand;
        block.AddCommand<TraceCommand>(journal, "after");
        journal.clear();
        flowchart->ExecuteBlock(&block);
        return journal == std::vector<std::string>{"after"};
    }

    // Gives null when the variable has no entry, which is how a test sees that nothing was saved.
    // The result points into the record's own list and is not a copy, so read it before the next
    // change.
    const SerializedVariable* Saved(const std::string& name) const {
        for (const auto& v : *Story::GetStoryData()->VariablesForSaving())
            if (v.name == name) return &v;
        return nullptr;
    }

    StoryDB* catalogue = nullptr;
    NotificationPanel* panel = nullptr;
};

// In a failing case, expected repeats the initial value, because a refused operation must leave
// the variable as it was.
struct IntegerCase {
    const char* name;
    int initial;
    SetOperator op;
    int operand;
    int expected;
    bool fails;
    friend void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.name; }
};

class SetIntegerTest : public SetVariableTest, public testing::WithParamInterface<IntegerCase> {};

// The log is cleared after the variable is made, so the later check for Info lines sees only what
// the change itself wrote.
TEST_P(SetIntegerTest, AppliesTheOperatorAndSavesTheTypedEntry) {
    const IntegerCase& c = GetParam();
    auto& points = flowchart->AddVariable<IntegerVariable>("points", c.initial);
    log.Clear();
    EXPECT_TRUE(RunSet(points, c.op, c.operand)) << "the block goes on, failed or not";
    EXPECT_EQ(points.value, c.expected);
    EXPECT_EQ(log.Mentions("SetVariable error"), c.fails);
    const SerializedVariable* saved = Saved("points");
    if (c.fails) {
        EXPECT_EQ(saved, nullptr) << "a failed change saves nothing";
        return;
    }
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->value, std::to_string(c.expected));
    EXPECT_EQ(saved->type, "Quillon.IntegerVariable");
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, common::LogLevel::Info) << "a variable change logs nothing per run: " << line.text;
}

// Division drops the fraction toward zero: -7 / 2 gives -3, not -4. Adding 1 to 2147483647 wraps
// to the smallest int, and the smallest int divided by -1 stays as it is, since its positive
// counterpart does not fit. That value is written as -2147483647 - 1 because 2147483648 is not an
// int literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetIntegerTest,
    testing::Values(IntegerCase{"Assign", 4, SetOperator::Assign, 9, 9, false},
                    IntegerCase{"NegateIgnoresTheOperand", 4, SetOperator::Negate, 9, -4, false},
                    IntegerCase{"Add", 4, SetOperator::Add, 3, 7, false},
                    IntegerCase{"Subtract", 4, SetOperator::Subtract, 6, -2, false},
                    IntegerCase{"Multiply", -4, SetOperator::Multiply, 3, -12, false},
                    IntegerCase{"DivideTruncates", 7, SetOperator::Divide, 2, 3, false},
                    IntegerCase{"DivideNegativeTruncatesTowardZero", -7, SetOperator::Divide, 2, -3, false},
                    IntegerCase{"DivideByZeroIsLoggedAndChangesNothing", 7, SetOperator::Divide, 0, 7, true},
                    IntegerCase{"AddPastTheRangeWraps", 2147483647, SetOperator::Add, 1, -2147483647 - 1, false},
                    IntegerCase{"SmallestDividedByMinusOneWraps", -2147483647 - 1, SetOperator::Divide, -1,
                                -2147483647 - 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the text form that goes into the record: booleans are capitalised, 1.5 times 3 is saved as
// 4.5, and adding to a string appends. Subtracting from a string is refused with an error that
// names the operator and the type, and the text stays as it was.
TEST_F(SetVariableTest, OtherKindsSaveTheirTextAndTypeAndRefuseOperatorsTheyLack) {
    auto& flag = flowchart->AddVariable<BooleanVariable>("flag", false);
    auto& name = flowchart->AddVariable<StringVariable>("name", "Ann");
    auto& speed = flowchart->AddVariable<FloatVariable>("speed", 1.5f);
    EXPECT_TRUE(RunSet(flag, SetOperator::Negate, false));
    EXPECT_TRUE(RunSet(name, SetOperator::Add, std::string("a")));
    EXPECT_TRUE(RunSet(speed, SetOperator::Multiply, 3.f));
    EXPECT_EQ(*Saved("flag"), (SerializedVariable{"flag", "True", "Quillon.BooleanVariable"}));
    EXPECT_EQ(*Saved("name"), (SerializedVariable{"name", "Anna", "Quillon.StringVariable"}));
    EXPECT_EQ(*Saved("speed"), (SerializedVariable{"speed", "4.5", "Quillon.FloatVariable"}));

    EXPECT_TRUE(RunSet(name, SetOperator::Subtract, std::string("a")));
    EXPECT_TRUE(
        log.Contains(common::LogLevel::Error, "SetVariable error Subtract is not supported on a StringVariable"));
    EXPECT_EQ(name.value, "Anna");
}

// This block is built by hand because RunSet always sets a variable, and the first case needs a
// command without one.
TEST_F(SetVariableTest, MissingVariableOrCatalogueIsLoggedAndTheBlockGoesOn) {
    Block& block = flowchart->AddBlock("Empty");
    block.AddCommand<SetVariable>();
    block.AddCommand<TraceCommand>(journal, "after");
    flowchart->ExecuteBlock(&block);
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "SetVariable error no variable is set"));

    // The object stays alive and loses only its tag, so the error concerns the lookup by tag and
    // not a destroyed catalogue.
    host.FindByTag("STORY_DB")->SetTag("Untagged");
    auto& points = flowchart->AddVariable<IntegerVariable>("points", 1);
    EXPECT_TRUE(RunSet(points, SetOperator::Add, 1));
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "SetVariable error no object is tagged STORY_DB"));
    EXPECT_EQ(Saved("points")->value, "2") << "the change is saved before the catalogue is looked for";
}

// A catalogue found once may be kept only while it is alive and still tagged. The three runs take
// courage from 10 to 13, so the value changes every time whatever becomes of the catalogue.
TEST_F(SetVariableTest, TheCatalogueIsLookedForAgainOnceItIsGoneOrUntagged) {
    auto& courage = flowchart->AddVariable<IntegerVariable>("courage", 10);
    EXPECT_TRUE(RunSet(courage, SetOperator::Add, 1)); // the first catalogue has no alias: no notice
    EXPECT_TRUE(panel->Shown().empty());

    // No frame passes between the destruction and the next run, so the old catalogue must already
    // count as gone within the same frame.
    host.FindByTag("STORY_DB")->Destroy();
    engine::Object& next = host.CreateObject("NextStoryDB");
    next.SetTag("STORY_DB");
    next.Add<StoryDB>().variableAliases.push_back(Alias("courage", "Courage", ""));
    EXPECT_TRUE(RunSet(courage, SetOperator::Add, 1));
    EXPECT_EQ(panel->Shown().size(), 1u) << "the replacing catalogue's alias is read";

    // Here the catalogue lives on without its tag. Checking only that the object exists would miss
    // this case.
    next.SetTag("Untagged");
    EXPECT_TRUE(RunSet(courage, SetOperator::Add, 1));
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "SetVariable error no object is tagged STORY_DB"));
    EXPECT_EQ(courage.value, 13);
}

// The counter is the text expected beside the stat's name. For Add and Subtract it is the operand
// with a sign, not the new total: 10 plus 5 shows +5, not +15.
struct StatCase {
    const char* name;
    SetOperator op;
    std::string counter;
    friend void PrintTo(const StatCase& c, std::ostream* os) { *os << c.name; }
};

class StatNotificationTest : public SetVariableTest, public testing::WithParamInterface<StatCase> {};

// The language entry for the variable's name wins over the alias text, so the note reads Bravery
// and not Courage.
TEST_P(StatNotificationTest, AliasedVariableShowsACounterAndTheBlockDoesNotWait) {
    auto icon = std::make_shared<engine::Sprite>();
    catalogue->variableAliases.push_back(Alias("courage", "Courage", "", icon));
    engine::Localization::SetLanguageEntries("English", {{"courage", "Bravery"}});
    auto& courage = flowchart->AddVariable<IntegerVariable>("courage", 10);
    EXPECT_TRUE(RunSet(courage, GetParam().op, 5));
    ASSERT_EQ(panel->Shown().size(), 1u);
    Notification& shown = *panel->Shown()[0];
    EXPECT_EQ(shown.statCounter, GetParam().counter);
    EXPECT_EQ(shown.note, "Bravery");
    EXPECT_EQ(shown.icon, icon);

    // 149 frames of 0.02 s make 2.98 s. Twelve more reach 3.22 s, just past the 3 s of display and
    // the 0.2 s that is half of the stat template's fade. After that the panel is asked and not
    // the shown notification, which may no longer exist.
    StepFrames(149, 0.02); // just under 3 s: still fully shown
    EXPECT_EQ(shown.alpha, 1.f);
    StepFrames(12, 0.02); // then it fades out over half its fade duration and goes
    EXPECT_TRUE(panel->Shown().empty());
}

// Assign writes no counter, so the text set on the template in the fixture shows through.
INSTANTIATE_TEST_SUITE_P(Cases, StatNotificationTest,
                         testing::Values(StatCase{"AddShowsPlus", SetOperator::Add, "+5"},
                                         StatCase{"SubtractShowsMinus", SetOperator::Subtract, "-5"},
                                         StatCase{"AssignKeepsTheTemplateCounter", SetOperator::Assign, "template"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 200 characters of the first text make the note long, and a long note holds the block. Taps
// come at 0 s and 2 s and are ignored. At 3.22 s the block is still waiting, so time alone does
// not release it. Only the tap made after that lets the trace run.
TEST_F(SetVariableTest, CharacterAliasWithALongNoteWaitsForATapAfterThreeSeconds) {
    catalogue->characterAliases.push_back(Alias("mia", std::string(200, 'x'), "short"));
    auto& mia = flowchart->AddVariable<IntegerVariable>("mia", 0);
    EXPECT_FALSE(RunSet(mia, SetOperator::Add, 1)) << "the block waits for the note";
    ASSERT_EQ(panel->Shown().size(), 1u);
    engine::InputState::QueueTap(10, 10); // too early: taps in the first seconds do not count
    StepFrames(100, 0.02);
    engine::InputState::QueueTap(10, 10);
    StepFrames(1, 0.02);
    EXPECT_TRUE(journal.empty());
    StepFrames(60, 0.02);
    EXPECT_TRUE(journal.empty());
    engine::InputState::QueueTap(10, 10);
    StepFrames(2, 0.02);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    EXPECT_TRUE(panel->Shown().empty()) << "a long note hides at once after the tap";
}

TEST_F(SetVariableTest, CharacterAliasWithAShortNoteGoesOnAndHidesLater) {
    catalogue->characterAliases.push_back(Alias("mia", "long", "Mia is upset"));
    auto& mia = flowchart->AddVariable<IntegerVariable>("mia", 0);
    EXPECT_TRUE(RunSet(mia, SetOperator::Subtract, 1));
    ASSERT_EQ(panel->Shown().size(), 1u);
    EXPECT_EQ(panel->Shown()[0]->note, "Mia is upset");
    StepFrames(160, 0.02); // fade in 0.2 s, shown 3 s, fade out 0.2 s
    EXPECT_EQ(panel->Shown().size(), 1u);
    StepFrames(20, 0.02);
    EXPECT_TRUE(panel->Shown().empty());
}

TEST_F(SetVariableTest, ImporterSetterSetsVariableOperatorAndQuantity) {
    auto& points = flowchart->AddVariable<IntegerVariable>("points", 1);
    SetVariable& set = flowchart->AddBlock("B").AddCommand<SetVariable>();
    // The values are read by position: operator, variable, operand. The cast to the base pointer
    // matters because std::any gives back only the exact type it was given, and an IntegerVariable
    // pointer would not be read as a Variable pointer.
    set.LoadData(std::vector<std::any>{SetOperator::Add, static_cast<Variable*>(&points), 4});
    EXPECT_EQ(set.anyVar.variable.Get(), &points);
    EXPECT_EQ(set.setOperator, SetOperator::Add);
    EXPECT_EQ(set.anyVar.data.integerData.val, 4);
    EXPECT_TRUE(log.Contains("HIDDENSTAT points"));
    EXPECT_EQ(set.GetSummary(), "points += 4");
}

} // namespace
