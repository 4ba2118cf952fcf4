/*
 * Checks that story flowcharts survive the way from document to live objects and back, and that
 * they run as their documents say. The tests build a flowchart in code or load JSON through
 * SceneDocument, execute the Start block and read variables and the log; writing the roots back
 * must give the same JSON. Others load faulty documents and expect a DocumentError with a precise
 * text and nothing left in the scene. Several start from one fixture document, which BuildInCode
 * reproduces and the fault cases edit.
 */
#include "story/StoryComponents.h"

#include <gtest/gtest.h>

#include "engine/SceneDocument.h"
#include "flowchart/Call.h"
#include "flowchart/End.h"
#include "flowchart/FrameworkCommands.h"
#include "flowchart/SetVariable.h"
#include "flowchart/VariableCondition.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/audio/PlayAmbianceSound.h"
#include "story/runtime/audio/PlayMusic.h"
#include "story/runtime/audio/PlaySound.h"
#include "story/runtime/audio/StopSound.h"
#include "story/runtime/audio/StorySoundVolumeCommand.h"
#include "story/runtime/say/Say.h"
#include "story/runtime/say/SayDialog.h"
#include "story/runtime/views/SceneEffectsComponents.h"
#include "story/scene/LookPanelComponents.h"
#include "story/scene/SceneMusicManager.h"

using namespace Quillon;

namespace {

class StoryComponentsTest : public StoryFlowchartFixture {
protected:
    // Reads the file anew at each call, so a test can edit its copy.
    engine::Json Fixture() {
        return engine::SceneDocument::ReadFile(std::string(STORIES_FIXTURES) + "/story/flowchart.json");
    }

    // Start: points += 2; if points >= 2 call Reward (wait); log; an unknown command; the end.
    void BuildInCode() {
        flowchartObject->SetName("Flowchart");
        flowchart->localizationId = "ep1";
        auto& points = flowchart->AddVariable<IntegerVariable>("points", 0);
        flowchart->AddVariable<StringVariable>("hero", "Ann", VariableScope::Public);
        // Blocks and commands take their item ids from one counter in the order they are added:
        // Start 0, Reward 1, Start's six commands 2 to 7, the Label 8. The document holds these
        // ids, so changing the order here breaks the comparison.
        Block& start = flowchart->AddBlock("Start");
        Block& reward = flowchart->AddBlock("Reward");
        auto& add = start.AddCommand<SetVariable>();
        add.LoadData(SetOperator::Add, &points, 2);
        auto& check = start.AddCommand<If>();
        // Compares points with 2. Start has just added 2 to 0, so the condition holds and Reward
        // is called.
        AnyVariableAndDataPair pair;
        pair.variable = points.GetHandle<Variable>();
        pair.data.integerData.val = 2;
        check.LoadData(pair, CompareOperator::GreaterThanOrEquals);
        auto& call = start.AddCommand<Call>();
        call.LoadData(&reward, 0);
        // Start goes on with its End after Reward has finished.
        call.callMode = CallMode::WaitUntilFinished;
        start.AddCommand<End>();
        auto& line = start.AddCommand<DebugLog>();
        // The log line is put together at run time from the two variables: "Ann has 2".
        line.logMessage.val = "{$hero} has {$points}";
        // Stands for a command type without a class of its own: it keeps the type name and the raw
        // fields so that they can be written out again.
        auto& shake = start.AddCommand<PlaceholderCommand>("ShakeCamera", engine::Json{{"duration", 0.5}});
        (void)shake;
        reward.AddCommand<Label>().key = "give";
    }
};

TEST_F(StoryComponentsTest, FlowchartWritesToItsDocumentForm) {
    BuildInCode();
    engine::SceneDocument documents;
    EXPECT_EQ(documents.Write({flowchartObject}), Fixture());
}

TEST_F(StoryComponentsTest, DocumentLoadsRunsAndWritesBackUnchanged) {
    host.SetEditingMode(true);
    flowchartObject->Destroy(); // the fixture's own flowchart makes way for the document's
    host.SetEditingMode(false);
    engine::SceneDocument documents;
    // The last argument is the name that error messages give the document.
    auto roots = documents.Load(Fixture(), *host.ActiveScene(), "flowchart.json");
    ASSERT_EQ(roots.size(), 1u);
    Flowchart* loaded = roots[0]->Get<Flowchart>();
    ASSERT_NE(loaded, nullptr);
    // Compared before the run, which changes points.
    EXPECT_EQ(documents.Write(roots), Fixture());

    Block* start = loaded->FindBlock("Start");
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start->CommandCount(), 6);
    EXPECT_EQ(start->itemId, 0);
    EXPECT_EQ(start->CommandAt(5)->itemId, 7) << "a placeholder keeps the item id its document gave";
    EXPECT_EQ(start->CommandAt(5)->CommandTypeName(), "ShakeCamera");
    // The Call sits between the If and its End, hence one level in.
    EXPECT_EQ(start->CommandAt(2)->IndentLevel(), 1);
    // The highest id in the document is 8, the Label's, so new items go on from 9.
    EXPECT_EQ(loaded->NextItemId(), 9);

    loaded->ExecuteBlock(start);
    EXPECT_EQ(loaded->GetIntegerVariable("points"), 2);
    EXPECT_TRUE(log.Contains("Ann has 2"));
    // The placeholder is passed over and the block still ends normally.
    EXPECT_EQ(log.Count("Command ShakeCamera has no behaviour in this build; its blocks go on past it"), 1);
    EXPECT_FALSE(start->IsExecuting());
    loaded->ExecuteBlock(start);
    EXPECT_EQ(log.Count("Command ShakeCamera has no behaviour in this build; its blocks go on past it"), 1)
        << "logged once";
}

// The members few commands set are kept apart from the command until one is set; a document that
// sets them (one referring to an id further on) reads them all and writes back the same.
TEST_F(StoryComponentsTest, RarelySetFieldsReadAndWriteBackTheSame) {
    const engine::Json document = engine::Json::parse(R"({"objects": [{"name": "Flowchart", "components": [
        {"type": "Flowchart", "fields": {"variables": [3, 4]}},
        {"type": "StringVariable", "id": 3, "base": "Variable", "fields": {"key": "mood"}},
        {"type": "FloatVariable", "id": 4, "base": "Variable", "fields": {"key": "heat"}},
        {"type": "Block", "fields": {"itemId": 0, "blockName": "Start", "commandList": [7, 8, 9, 10]}},
        {"type": "SetVariable", "id": 7, "base": "Command", "fields": {"itemId": 1, "errorMessage": "checked",
            "anyVar": {"variable": 3, "data": {"stringData": {"ref": null, "val": "glad"}}}}},
        {"type": "If", "id": 8, "base": "Command", "fields": {"itemId": 2, "conditions": [{"compareOperator": 2,
            "anyVar": {"variable": 4, "data": {"floatData": {"ref": null, "val": 1.5}}}}]}},
        {"type": "Say", "id": 9, "base": "Command", "fields": {"itemId": 3, "indentLevel": 1, "storyText": "Hi",
            "description": "a note", "EmotionId": "smile", "setSayDialog": 20}},
        {"type": "End", "id": 10, "base": "Command", "fields": {"itemId": 4}},
        {"type": "SayDialog", "id": 20}]}]})");
    host.SetEditingMode(true);
    flowchartObject->Destroy();
    engine::SceneDocument documents;
    // The Say refers to id 20, which the document defines last, so references have to be resolved
    // after the objects are read.
    auto roots = documents.Load(document, *host.ActiveScene(), "rare.json");
    ASSERT_EQ(roots.size(), 1u);
    const engine::Json written = documents.Write(roots);
    // A written document must be stable: loading it and writing it again changes nothing.
    EXPECT_EQ(written, documents.Write(documents.Load(written, *host.ActiveScene(), "again.json")));
    // Components keep the document's order: 4 is SetVariable, 5 If, 6 Say and 8 SayDialog.
    const engine::Json& components = written["objects"][0]["components"];
    EXPECT_EQ(components[4]["fields"], document["objects"][0]["components"][4]["fields"]);
    EXPECT_EQ(components[5]["fields"], document["objects"][0]["components"][5]["fields"]);
    const engine::Json& say = components[6]["fields"];
    EXPECT_EQ(say["description"], "a note");
    EXPECT_EQ(say["EmotionId"], "smile");
    // Compared with the id the writer gave the dialog, not with 20, since it is the link that
    // matters and not the number.
    EXPECT_EQ(say["setSayDialog"], components[8]["id"]) << "a reference to an id further on is kept";

    Say* line = roots[0]->Get<Say>();
    ASSERT_NE(line, nullptr);
    // The reference also works on the live objects, not just in the written JSON.
    EXPECT_EQ(line->DialogForLine(), roots[0]->Get<SayDialog>());
    EXPECT_EQ(roots[0]->Get<SetVariable>()->ErrorMessage(), "checked");
}

// The older single-variable forms still load: a variable change of a text variable and a comparison
// of a number, folded into the current form when their object comes into play.
TEST_F(StoryComponentsTest, OlderSingleVariableFormsFoldAndRun) {
    const engine::Json document = engine::Json::parse(R"({"objects": [{"name": "Flowchart", "components": [
        {"type": "Flowchart", "fields": {"variables": [3, 4]}},
        {"type": "StringVariable", "id": 3, "base": "Variable", "fields": {"key": "mood"}},
        {"type": "IntegerVariable", "id": 4, "base": "Variable", "fields": {"key": "n", "value": 3}},
        {"type": "Block", "fields": {"itemId": 0, "blockName": "Start", "commandList": [7, 8, 9, 10]}},
        {"type": "SetVariable", "id": 7, "base": "Command", "fields": {"itemId": 1, "variable": 3,
            "stringData": {"ref": null, "val": "glad"}}},
        {"type": "If", "id": 8, "base": "Command", "fields": {"itemId": 2, "compareOperator": 1,
            "anyVar": {"variable": 4, "data": {"integerData": {"ref": null, "val": 2}}}}},
        {"type": "SetVariable", "id": 9, "base": "Command", "fields": {"itemId": 3, "indentLevel": 1,
            "variable": 3, "stringData": {"ref": null, "val": "not two"}}},
        {"type": "End", "id": 10, "base": "Command", "fields": {"itemId": 4}}]}]})");
    host.SetEditingMode(true);
    flowchartObject->Destroy();
    host.SetEditingMode(false);
    engine::SceneDocument documents;
    auto roots = documents.Load(document, *host.ActiveScene(), "old.json");
    ASSERT_EQ(roots.size(), 1u);
    Flowchart* loaded = roots[0]->Get<Flowchart>();
    ASSERT_NE(loaded, nullptr);
    // The compareOperator and anyVar given directly on the If have become one entry in conditions,
    // where operator 1 is NotEquals.
    ASSERT_EQ(roots[0]->Get<If>()->conditions.size(), 1u);
    EXPECT_EQ(roots[0]->Get<If>()->conditions[0].compareOperator, CompareOperator::NotEquals);
    loaded->ExecuteBlock(loaded->FindBlock("Start"));
    // n is 3, so "n not equal to 2" holds and the second SetVariable replaces "glad".
    EXPECT_EQ(loaded->GetStringVariable("mood"), "not two");
}

TEST_F(StoryComponentsTest, UnknownCommandWithoutItsBaseIsAClearError) {
    engine::Json document = Fixture();
    // With a base of "Command" the loader makes a placeholder of ShakeCamera; without it the
    // loader can't tell what kind of component this is and gives up.
    for (auto& component : document["objects"][0]["components"])
        if (component["type"] == "ShakeCamera") component.erase("base");
    engine::SceneDocument documents;
    // Caught by hand and not with EXPECT_THROW, because the text of the message is checked.
    try {
        documents.Load(document, *host.ActiveScene(), "flowchart.json");
        FAIL() << "expected an error";
    } catch (const engine::DocumentError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown component type \"ShakeCamera\""), std::string::npos) << e.what();
    }
    // The fixture's own flowchart is still in the scene but has no blocks, so 0 means that the
    // load left none.
    EXPECT_EQ(host.FindAll<Block>().size(), 0u) << "nothing of a failed load stays";
}

// The fixture document with its components edited by `change`; loading it must fail naming the file,
// the object and what is wrong, and leave nothing behind.
struct DocumentFault {
    const char* name;
    // Edits the component array of the document's first object in place.
    std::function<void(engine::Json& components)> change;
    // A part of the message, not the whole.
    std::string error;
    friend void PrintTo(const DocumentFault& c, std::ostream* os) { *os << c.name; }
};

// Inherits the fixture, not its tests: GoogleTest runs the tests named after this class alone.
class DocumentFaultTest : public StoryComponentsTest, public testing::WithParamInterface<DocumentFault> {
protected:
    DocumentFaultTest() {
        // Adds the look panel types to the registry, which the case with OpenWardrodeUI needs.
        RegisterLookPanelComponents(engine::ComponentRegistry::Shared(), engine::AssetStore::Shared());
    }
};

TEST_P(DocumentFaultTest, IsALoadErrorNamingFileObjectAndCause) {
    engine::Json document = Fixture();
    GetParam().change(document["objects"][0]["components"]);
    engine::SceneDocument documents;
    try {
        documents.Load(document, *host.ActiveScene(), "flowchart.json");
        FAIL() << "expected an error";
    } catch (const engine::DocumentError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("flowchart.json: object 'Flowchart'"), std::string::npos) << text;
        EXPECT_NE(text.find(GetParam().error), std::string::npos) << text;
    }
    EXPECT_EQ(host.FindAll<Block>().size(), 0u) << "nothing of a failed load stays";
}

// A command of `type` with `fields` beside the fixture's (the flowchart has the blocks Start and Reward).
std::function<void(engine::Json&)> Adding(const char* type, engine::Json fields) {
    // Captured by value, because the function runs long after Adding has returned; type must
    // therefore be a string literal or outlive the case. The entry has no id and stands in no
    // command list, yet the block names in it are checked.
    return [type, fields](engine::Json& c) { c.push_back({{"type", type}, {"base", "Command"}, {"fields", fields}}); };
}

// Gives the first component of the type. Throwing when there is none points at the missing entry
// rather than at a load that did not fail.
engine::Json& Entry(engine::Json& components, const std::string& type) {
    for (auto& c : components)
        if (c["type"] == type) return c;
    throw std::runtime_error("no " + type);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentFaultTest,
    testing::Values(
        DocumentFault{"AMisspeltCommand", [](engine::Json& c) { Entry(c, "DebugLog")["type"] = "DebugLogg"; },
                      "unknown command type \"DebugLogg\""},
        DocumentFault{"AHoleInACommandList",
                      [](engine::Json& c) { Entry(c, "Block")["fields"]["commandList"][2] = nullptr; },
                      "Block.commandList: entry 2 is empty"},
        DocumentFault{"ACommandListedInTwoBlocks",
                      [](engine::Json& c) {
                          // Id 11 is the DebugLog already in Start. Reward holds its Label as
                          // entry 0, so the addition becomes entry 1.
                          for (auto& e : c)
                              if (e["type"] == "Block" && e["fields"]["blockName"] == "Reward")
                                  e["fields"]["commandList"].push_back(11);
                      },
                      "entry 1 (DebugLog) is already listed in block Start"},
        // Every field that names a block is checked once the whole scene is read.
        DocumentFault{"AMisspeltForkBlock", Adding("CheckChoiceCommand", {{"BlockName", "Rewrad"}}),
                      "CheckChoiceCommand.BlockName: no block \"Rewrad\" in flowchart 'Flowchart'"},
        DocumentFault{"AForkWithoutBlock", Adding("CheckChoiceCommand", {{"choice", "Follow"}}),
                      "CheckChoiceCommand.BlockName: names no block"},
        DocumentFault{"AMisspeltBodyTypeBlock", Adding("CheckChoiceType", {{"BlockName", "start"}}),
                      "CheckChoiceType.BlockName: no block \"start\""},
        DocumentFault{"AMisspeltCarouselOption",
                      Adding("ChoiceMenuCommand", {{"choices", engine::Json::array({{{"nextBlock", "Reward"}},
                                                                                    {{"nextBlock", ""}},
                                                                                    {{"nextBlock", "Rewards"}}})}}),
                      "ChoiceMenuCommand.choices: no block \"Rewards\""},
        DocumentFault{"AMisspeltStartBlock", Adding("StartOrLoad", {{"StartBlock", "Main"}}),
                      "StartOrLoad.StartBlock: no block \"Main\""},
        DocumentFault{"AMisspeltBlockToStop",
                      Adding("StopBlock", {{"blockName", {{"ref", nullptr}, {"val", "Rewarded"}}}}),
                      "StopBlock.blockName: no block \"Rewarded\""},
        DocumentFault{"AMisspeltTimedOption",
                      Adding("MenuTimer", {{"targetBlock", engine::Json::array({"Start", "Reward2"})}}),
                      "MenuTimer.targetBlock: no block \"Reward2\""},
        DocumentFault{"ALookPanelWithNowhereToGo", Adding("OpenWardrodeUI", engine::Json::object()),
                      "OpenWardrodeUI.targetBlock: names no block"},
        // Start waits for Reward: a line there is a save point a resume could not return from.
        DocumentFault{"AWaitingCallToABlockWithLines",
                      [](engine::Json& c) {
                          // The Say gets an id so that Reward's commandList can refer to it; being
                          // listed there is what gives Reward its save point.
                          c.push_back({{"id", 20}, {"type", "Say"}, {"base", "Command"}, {"fields", {{"itemId", 9}}}});
                          for (auto& e : c)
                              if (e["type"] == "Block" && e["fields"]["blockName"] == "Reward")
                                  e["fields"]["commandList"].push_back(20);
                      },
                      "Call.callMode: waits for block \"Reward\", which has a save point"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryComponentsTest, AFrameworkConditionStandInKeepsItsLevelAndCountsAsFalse) {
    // points is 0. If points >= 2 { LuaCondition { "inner" } "skipped" } "after"; then a stand-in
    // with an Else: the Else branch runs.
    engine::Json document = Fixture();
    auto& components = document["objects"][0]["components"];
    // The id links the entry to commandList; the item id is the flowchart's own number for the
    // command. In this test the two are equal.
    auto logLine = [](int id, int item, const std::string& text) {
        return engine::Json{{"type", "DebugLog"},
                            {"id", id},
                            {"base", "Command"},
                            {"fields", {{"itemId", item}, {"logMessage", {{"ref", nullptr}, {"val", text}}}}}};
    };
    auto command = [](const std::string& type, int id, int item) {
        return engine::Json{{"type", type}, {"id", id}, {"base", "Command"}, {"fields", {{"itemId", item}}}};
    };
    // A copy, not a reference, since it gets a new id and the push_back calls below may move the
    // array's entries.
    engine::Json condition = Entry(components, "If");
    condition["id"] = 20;
    condition["fields"]["itemId"] = 20;
    // Start now runs 20 to 30 in this order. The fixture's own commands stay in the document but
    // are no longer listed, so points is not raised and stays 0.
    for (auto& e : components)
        if (e["type"] == "Block" && e["fields"]["blockName"] == "Start")
            e["fields"]["commandList"] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
    components.push_back(condition);
    components.push_back(command("LuaCondition", 21, 21));
    components.push_back(logLine(22, 22, "inner"));
    components.push_back(command("End", 23, 23));
    components.push_back(logLine(24, 24, "skipped"));
    components.push_back(command("End", 25, 25));
    components.push_back(logLine(26, 26, "after"));
    // Counted as false, so the run goes to the Else and logs "otherwise". The list ends without an
    // End, and the branch simply runs to the end of the block.
    components.push_back(command("LoopRange", 27, 27));
    components.push_back(logLine(28, 28, "looped"));
    components.push_back(command("Else", 29, 29));
    components.push_back(logLine(30, 30, "otherwise"));
    host.SetEditingMode(true);
    flowchartObject->Destroy();
    host.SetEditingMode(false);
    engine::SceneDocument documents;
    auto roots = documents.Load(document, *host.ActiveScene(), "flowchart.json");
    Flowchart* loaded = roots[0]->Get<Flowchart>();
    loaded->ExecuteBlock(loaded->FindBlock("Start"));
    EXPECT_FALSE(log.Contains("inner"));
    EXPECT_FALSE(log.Contains("skipped")) << "the stand-in's End must not close the false If";
    EXPECT_TRUE(log.Contains("after"));
    EXPECT_FALSE(log.Contains("looped"));
    EXPECT_TRUE(log.Contains("otherwise"));
    // Entry 2 is the "inner" line, inside both the If and the LuaCondition.
    EXPECT_EQ(loaded->FindBlock("Start")->CommandAt(2)->IndentLevel(), 2);
}

TEST_F(StoryComponentsTest, MusicCommandsAndTheScenesMusicManagerLoadWithTheirFieldsAndWriteBack) {
    RegisterSceneEffectsComponents();
    auto& assets = engine::AssetStore::Shared();
    // The clips go into the store before the load, so that the names in the document find them
    // under "audio/".
    for (const char* name : {"theme", "night", "rain", "knock"})
        assets.Put(std::string("audio/") + name, std::make_shared<engine::AudioClip>(engine::AudioClip{name, 10}));
    host.SetEditingMode(true);
    flowchartObject->Destroy();
    host.SetEditingMode(false);
    const auto document = engine::SceneDocument::ReadFile(std::string(STORIES_FIXTURES) + "/story/music.json");
    engine::SceneDocument documents;
    auto roots = documents.Load(document, *host.ActiveScene(), "music.json");
    ASSERT_EQ(roots.size(), 2u);

    const auto& list = roots[0]->Get<Block>()->CommandList();
    // The list is in the order of the document, so entries are picked by index and cast to the
    // type expected there; a wrong type gives null.
    ASSERT_EQ(list.size(), 7u);
    auto* music = dynamic_cast<PlayMusic*>(list[0].Get());
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->soundClip->name, "night");
    EXPECT_EQ(music->atTime, 2.5f);
    EXPECT_FALSE(music->loop);
    auto* sound = dynamic_cast<PlaySound*>(list[4].Get());
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->waitUntilFinished && sound->_isLoop);
    EXPECT_EQ(sound->_soundID, "knock");
    EXPECT_EQ(dynamic_cast<StopSound*>(list[5].Get())->ConcreteClips.size(), 2u);
    EXPECT_EQ(dynamic_cast<StorySoundVolumeCommand*>(list[6].Get())->storyID, 3);
    // A command that fell back to a placeholder would still write back the same fields, so the
    // comparison at the end would not notice it.
    for (const auto& command : list) EXPECT_EQ(dynamic_cast<PlaceholderCommand*>(command.Get()), nullptr);
    EXPECT_EQ(roots[1]->Get<SceneMusicManager>()->musicClip->name, "theme");

    // The clips are shared objects by now and must be written as the references they were read
    // from.
    EXPECT_EQ(documents.Write(roots), document);
}

} // namespace
