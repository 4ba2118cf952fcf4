/*
 * Checks a set of small story commands twice over: as entries of a scene document and as steps of
 * a running block. The document test loads a scene, inspects chosen commands and compares what is
 * written back with what was read. The effect tests are table driven: a case adds its commands to
 * a block, the shared test body appends a trace and executes the block, and the case then inspects
 * the result. No frame is stepped in between, so a command that waited would be noticed.
 */
#include "story/runtime/commands/SmallCommandComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/Service.h"
#include "engine/AssetStore.h"
#include "engine/EngineComponents.h"
#include "engine/Material.h"
#include "engine/SceneDocument.h"
#include "engine/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "flowchart/FrameworkCommands.h"
#include "player/records/StoryData.h"
#include "services/device/LocalDevice.h"
#include "story/assets/current/Story.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/commands/AddAchievStepCommand.h"
#include "story/runtime/commands/FloatPicker.h"
#include "story/runtime/commands/GGCharacterNameCommand.h"
#include "story/runtime/commands/InertCommands.h"
#include "story/runtime/commands/LoadScene.h"
#include "story/runtime/commands/SetActive.h"
#include "story/runtime/commands/SetActiveAccessory.h"
#include "story/runtime/commands/ShowCharacter.h"
#include "story/runtime/commands/Vibrate.h"
#include "story/runtime/episode/LoadCommand.h"
#include "story/runtime/say/NotificationCommand.h"
#include "story/runtime/say/WaitUntilMouseClickCommand.h"
#include "story/runtime/views/SkeletalAnimationCommand.h"
#include "support/CurrentStory.h"
#include "support/TempFolder.h"

using namespace Quillon;

namespace {

// ---- the document form ----

class SmallCommandDocumentTest : public StoryFlowchartFixture {
protected:
    SmallCommandDocumentTest() {
        engine::RegisterEngineComponents();
        auto& assets = engine::AssetStore::Shared();
        // The assets are in the store before the document is loaded, so its references can
        // resolve. The test later expects the FloatPicker's second material to be the very object
        // stored here as "materials/glow".
        assets.Put("materials/skin", std::make_shared<engine::Material>(engine::Material{"skin"}));
        assets.Put("materials/glow", std::make_shared<engine::Material>(engine::Material{"glow"}));
        assets.Put("sprites/loading", std::make_shared<engine::Sprite>(engine::Sprite{"loading", 1080, 1920, "", ""}));
    }
};

TEST_F(SmallCommandDocumentTest, EveryCommandLoadsAsItselfWithItsFieldsAndWritesBackUnchanged) {
    const auto document =
        engine::SceneDocument::ReadFile(std::string(STORIES_FIXTURES) + "/documents/small_commands.json");
    engine::Scene& scene = host.CreateScene("Small");
    engine::SceneDocument().Load(document, scene, "small_commands.json");
    Flowchart* chart = nullptr;
    // FindAll looks through the whole host, which can hold other flowcharts such as the fixture's
    // own, so the right one is picked by its scene.
    for (auto* f : host.FindAll<Flowchart>(true))
        if (f->GetObject().GetScene() == &scene) chart = f;
    ASSERT_NE(chart, nullptr);
    Block* main = chart->FindBlock("Main");
    ASSERT_NE(main, nullptr);
    // A placeholder here means that a command was not loaded as its own type. Checking this before
    // the casts below makes the failure name the type instead of reporting a bare null.
    for (const auto& command : main->CommandList())
        EXPECT_EQ(dynamic_cast<PlaceholderCommand*>(command.Get()), nullptr)
            << command->CommandTypeName() << " is a placeholder";
    // An assertion rather than an expectation, because the fixed positions used below need the
    // full list.
    ASSERT_EQ(main->CommandList().size(), 17u);

    // The numbers given to CommandAt are positions in the document's "Main" block, so inserting a
    // command there shifts them. The casts return null for another type, and the assertion after
    // each one guards the reads that follow.
    auto* achiev = dynamic_cast<AddAchievStepCommand*>(main->CommandAt(1));
    ASSERT_NE(achiev, nullptr);
    EXPECT_EQ(achiev->achiev, EAchievList::BANQUETTE);
    EXPECT_EQ(achiev->GetSummary(), "BANQUETTE");
    auto* name = dynamic_cast<GGCharacterNameCommand*>(main->CommandAt(2));
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->nameChange);
    EXPECT_EQ(name->KeyText, "PetPrompt");
    auto* floats = dynamic_cast<FloatPicker*>(main->CommandAt(4));
    ASSERT_NE(floats, nullptr);
    EXPECT_EQ(floats->secondMaterial, engine::AssetStore::Shared().Find<engine::Material>("materials/glow"));
    EXPECT_EQ(floats->secondFloat, 0.75f);
    auto* show = dynamic_cast<ShowCharacter*>(main->CommandAt(8));
    ASSERT_NE(show, nullptr);
    // Both handles are tested first, since the next two lines go through them to the objects.
    ASSERT_TRUE(show->character && show->position);
    EXPECT_EQ(show->character->GetObject().Name(), "Portrait");
    EXPECT_EQ(show->position->GetObject().Name(), "Slot");
    auto* active = dynamic_cast<SetActive*>(main->CommandAt(10));
    ASSERT_NE(active, nullptr);
    ASSERT_TRUE(active->_targetGameObject.val);
    EXPECT_EQ(active->_targetGameObject.val->Name(), "Target");
    EXPECT_TRUE(active->activeState.Value()) << "a new SetActive activates";
    auto* load = dynamic_cast<LoadScene*>(main->CommandAt(12));
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->CommandTypeName(), "Quillon.LoadScene") << "\"LoadScene\" is the menu's button";
    EXPECT_EQ(load->_sceneName.Value(), "Next") << "read through its text variable";
    EXPECT_NE(load->loadingImage, nullptr);

    // Comparing the whole document also covers the commands and fields not inspected above: a
    // value that is lost, added or altered on the way through the scene makes the two differ.
    EXPECT_EQ(engine::SceneDocument().Write(scene), document);
}

// ---- what entering each one does ----

class SmallCommandTest;

// One row of the table. The functions take the test class by reference, which is why it is
// declared ahead: the class itself needs this type for its parameter.
struct EffectCase {
    const char* name;
    std::function<void(SmallCommandTest&, Block&)> arrange; // adds the command (and what it needs)
    std::function<void(SmallCommandTest&)> check;           // after the block has run, without a frame
};

// Each command runs in a block followed by a trace, which must have run in the same frame.
class SmallCommandTest : public StoryFlowchartFixture, public testing::WithParamInterface<EffectCase> {
public:
    // These members carry state from a case's arrange function to its check function, which share
    // nothing else but the test object.
    std::vector<EAchievList> steps;
    TempFolder folder;
    // Stays null except in the case that installs a device. The pointer is kept here so that the
    // check can read the vibration count from the same object the service slot holds.
    std::shared_ptr<services::LocalDevice> device;
    std::shared_ptr<engine::Material> first = std::make_shared<engine::Material>(engine::Material{"first"});
    std::shared_ptr<engine::Material> second = std::make_shared<engine::Material>(engine::Material{"second"});
    // Objects of the host, not owned here, and null until a case creates them.
    engine::Object* portrait = nullptr;
    engine::Object* slot = nullptr;

    // The case functions are not members of the fixture, so they reach its inherited state through
    // these public accessors.
    LogCapture& Log() { return log; }
    std::vector<std::string>& Journal() { return journal; }
    engine::Host& Host() { return host; }
    Flowchart& Chart() { return *flowchart; }
};

TEST_P(SmallCommandTest, DoesItsOneThingAndTheBlockGoesOnAtOnce) {
    Block& block = flowchart->AddBlock("Main");
    // The case adds its commands before the trace, so "after" can be written only once they have
    // let the block go on.
    GetParam().arrange(*this, block);
    block.AddCommand<TraceCommand>(journal, "after");
    ASSERT_TRUE(flowchart->ExecuteBlock(&block));
    // Stops the test here when nothing ran, because back() on an empty vector is undefined.
    ASSERT_FALSE(journal.empty());
    // Only the last entry is compared, since the save point case writes a line of its own before
    // it.
    EXPECT_EQ(journal.back(), "after");
    GetParam().check(*this);
}

// Needs a current story: a case calls BindCurrentStory before anything that reaches this function.
StoryData& Hero() { return *Story::GetStoryData(); }

// The case names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Commands, SmallCommandTest,
    testing::Values(
        EffectCase{
            "AnAchievementStepGoesToTheRegistry",
            [](SmallCommandTest& t, Block& b) {
                // The static handler stands in for the registry and refers to the running test,
                // whose `steps` the check then reads.
                AddAchievStepCommand::AddStep = [&t](EAchievList a) { t.steps.push_back(a); };
                b.AddCommand<AddAchievStepCommand>().achiev = EAchievList::KISS_OF_FORTUNE;
            },
            [](SmallCommandTest& t) { EXPECT_EQ(t.steps, std::vector<EAchievList>{EAchievList::KISS_OF_FORTUNE}); }},
        EffectCase{"AchievementStepsWithoutARegistryAreReportedOnce",
                   [](SmallCommandTest&, Block& b) {
                       // The first command keeps its default value, DIPLOMACY, which the warning
                       // then names. The second has a different value, so a repeated warning would
                       // show up as MY_PRECIOUS in the log.
                       b.AddCommand<AddAchievStepCommand>();
                       b.AddCommand<AddAchievStepCommand>().achiev = EAchievList::MY_PRECIOUS;
                   },
                   [](SmallCommandTest& t) {
                       EXPECT_TRUE(t.Log().Contains(
                           common::LogLevel::Warning,
                           "No achievement registry: achievement steps (here DIPLOMACY) are not counted"));
                       EXPECT_FALSE(t.Log().Mentions("MY_PRECIOUS")) << "once, not on every step";
                   }},
        EffectCase{"PortraitLayersGoIntoThePlaythroughUnsaved",
                   [](SmallCommandTest&, Block& b) {
                       BindCurrentStory();
                       auto& layers = b.AddCommand<SetActiveAccessory>();
                       // Two of the four layers are switched off and two keep their default of
                       // true, so the check can tell that each field reaches its own flag.
                       layers.activeRace = false;
                       layers.activeHair = false;
                   },
                   [](SmallCommandTest&) {
                       EXPECT_FALSE(Hero().activeRace);
                       EXPECT_TRUE(Hero().activeCloth);
                       EXPECT_FALSE(Hero().activeHair);
                       EXPECT_TRUE(Hero().activeJewelry);
                   }},
        EffectCase{"PortraitLayersWithoutAStoryChangeNothing",
                   [](SmallCommandTest&, Block& b) { b.AddCommand<SetActiveAccessory>().activeCloth = false; },
                   [](SmallCommandTest& t) { EXPECT_TRUE(t.Log().Mentions("no story is open")); }},
        EffectCase{"AFloatIsSetOnBothMaterials",
                   [](SmallCommandTest& t, Block& b) {
                       auto& floats = b.AddCommand<FloatPicker>();
                       floats.firstMaterial = t.first;
                       floats.secondMaterial = t.second;
                       floats.propertyName = "_Blend";
                       // A long duration on purpose: the check runs without a frame, so a gradual
                       // change would not have reached the final values.
                       floats.duration = 5;
                       floats.firstFloat = 0.2f;
                       floats.secondFloat = 0.8f;
                   },
                   [](SmallCommandTest& t) {
                       EXPECT_EQ(t.first->Float("_Blend"), 0.2f);
                       EXPECT_EQ(t.second->Float("_Blend"), 0.8f) << "at once, whatever the duration";
                   }},
        EffectCase{"AMissingMaterialLeavesTheOtherSet",
                   [](SmallCommandTest& t, Block& b) {
                       auto& floats = b.AddCommand<FloatPicker>();
                       // The first material stays null, and the check shows that this is logged
                       // without stopping the second from being set.
                       floats.secondMaterial = t.second;
                       floats.propertyName = "_Blend";
                       floats.secondFloat = 1;
                   },
                   [](SmallCommandTest& t) {
                       EXPECT_EQ(t.second->Float("_Blend"), 1.f);
                       EXPECT_TRUE(t.Log().Mentions("no first material"));
                   }},
        EffectCase{"TheDeviceVibrates",
                   [](SmallCommandTest& t, Block& b) {
                       t.device = std::make_shared<services::LocalDevice>(t.folder.Path());
                       // The service slot is filled before the block runs, because the command
                       // looks for the device when it is entered.
                       Service<services::Device>::Set(t.device);
                       b.AddCommand<Vibrate>();
                   },
                   [](SmallCommandTest& t) { EXPECT_EQ(t.device->Vibrations(), 1); }},
        EffectCase{"NoDeviceIsReportedOnce",
                   [](SmallCommandTest&, Block& b) {
                       // Two commands against an expected count of 1 show that the report is not
                       // repeated.
                       b.AddCommand<Vibrate>();
                       b.AddCommand<Vibrate>();
                   },
                   [](SmallCommandTest& t) {
                       EXPECT_EQ(t.Log().Count("No device service: the story's vibrations are left out"), 1);
                   }},
        EffectCase{"ACharacterPictureIsShownInItsPlace",
                   [](SmallCommandTest& t, Block& b) {
                       t.slot = &t.Host().CreateObject("Slot");
                       t.portrait = &t.Host().CreateObject("Portrait");
                       auto& image = t.portrait->Add<engine::UiImage>();
                       // Switched off beforehand, so that being active afterwards is the command's
                       // doing.
                       t.portrait->Activate(false);
                       auto& show = b.AddCommand<ShowCharacter>();
                       show.character = image.GetHandle<engine::UiImage>();
                       show.position = t.slot->Add<engine::UiRect>().GetHandle<engine::UiRect>();
                   },
                   [](SmallCommandTest& t) {
                       EXPECT_TRUE(t.portrait->IsActive());
                       EXPECT_EQ(t.portrait->Parent(), t.slot);
                   }},
        EffectCase{"NoCharacterPictureIsLogged", [](SmallCommandTest&, Block& b) { b.AddCommand<ShowCharacter>(); },
                   [](SmallCommandTest& t) { EXPECT_TRUE(t.Log().Mentions("no character image to show")); }},
        EffectCase{"LoadWithoutACurrentStoryMakesNone",
                   [](SmallCommandTest&, Block& b) { b.AddCommand<LoadCommand>(); },
                   [](SmallCommandTest&) { EXPECT_FALSE(Story::instance) << "the scene had none, so none is made"; }},
        EffectCase{"LoadJumpsToTheSavePoint",
                   [](SmallCommandTest& t, Block& b) {
                       // The story is bound first, since the save point is written into its data
                       // through Hero().
                       BindCurrentStory();
                       Block& saved = t.Chart().AddBlock("Saved");
                       saved.AddCommand<TraceCommand>(t.Journal(), "skipped");
                       // The save point holds the command's item id, not its position in the
                       // block. With the id of the second trace saved, the jump passes over
                       // "skipped" and starts at "saved line".
                       const int at = saved.AddCommand<TraceCommand>(t.Journal(), "saved line").itemId;
                       Hero().savedBlock = "Saved";
                       Hero().savedCommand = at;
                       b.AddCommand<LoadCommand>();
                   },
                   [](SmallCommandTest& t) {
                       // The jump runs the saved block from the saved line first, and the trace
                       // behind LoadCommand follows within the same execution. The order of the
                       // two entries matters.
                       EXPECT_EQ(t.Journal(), (std::vector<std::string>{"saved line", "after"}));
                   }},
        EffectCase{"CommandsWithoutBehaviourGoOn",
                   [](SmallCommandTest&, Block& b) {
                       // The flag is set to show that even a filled-in field has no effect on the
                       // block: the journal holds the trace and nothing else.
                       b.AddCommand<AddStatCommand>().notify = true;
                       b.AddCommand<OpenCharacterUICommand>();
                       b.AddCommand<WatchAdCommand>();
                   },
                   [](SmallCommandTest& t) { EXPECT_EQ(t.Journal(), std::vector<std::string>{"after"}); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
