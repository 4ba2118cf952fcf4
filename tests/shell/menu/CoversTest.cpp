/*
 * Checks how a Covers list turns story definitions into CoverUI cards, and which definitions it
 * refuses. The List helper fills in the component while its object is inactive and then wakes it,
 * and Cards reads the result back from the container that List left in the fixture. Definitions
 * are the shared QY asset or renamed copies of it, so a test can vary the names without touching
 * the asset. The last test first writes an extra content package and resets delivery, because the
 * list judges a story by its episode documents as well as by its definition.
 */
#include "shell/menu/Covers.h"

#include <filesystem>
#include <fstream>

#include "shell/menu/CoverUI.h"
#include "shell/menu/MenuFixture.h"

class CoversTest : public MenuFixture {
protected:
    CoversTest() { host.CreateScene("menuNew"); }

    // A story list over the given definitions, woken at once.
    Covers& List(std::vector<std::shared_ptr<Cover>> covers, const std::string& prefab = "Prefabs/StoryCard") {
        auto& object = host.CreateObject("Stories");
        // The object stays inactive while the fields are filled in, so Activate(true) below wakes
        // a list that already has its definitions, container and template name.
        object.Activate(false);
        // Overwritten on each call: after a second List in one test, Cards reads the newer list's
        // children.
        container = &host.CreateObject("StoryList", &object);
        auto& list = object.Add<Covers>();
        list._covers = std::move(covers);
        list._container = container->GetHandle();
        list._storyprefab = prefab;
        object.Activate(true);
        return list;
    }
    // Copy-constructs from the shared asset, so the art, scene prefix and episode count stay QY's
    // while the two names differ.
    static std::shared_ptr<Cover> Copy(const std::string& name, const std::string& storyName) {
        auto cover = std::make_shared<Cover>(*QY());
        cover->name = name;
        cover->storyName = storyName;
        return cover;
    }
    std::vector<CoverUI*> Cards() const {
        std::vector<CoverUI*> cards;
        // Children without a CoverUI are skipped, so an empty result does not prove that the
        // container is empty.
        for (const auto& child : container->Children())
            if (auto* card = child->Get<CoverUI>()) cards.push_back(card);
        return cards;
    }

    engine::Object* container = nullptr;
};

TEST_F(CoversTest, OneCardPerDefinitionInOrderKeyedByTheDefinitionsName) {
    // The null sits between two definitions, so the list must also carry on past it: three
    // entries, two cards.
    auto& list = List({QY(), nullptr, Copy("ZZ_Cover", "ZZ_Name")});
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 2u) << "an empty entry makes no card";
    EXPECT_EQ(cards[0]->_storyID, "QY_Cover");
    EXPECT_EQ(cards[0]->_nameStory->Key(), "QY_Name");
    EXPECT_EQ(cards[0]->_discriptionStory->Key(), "QY_Description");
    EXPECT_EQ(cards[0]->_cover->sprite->name, "qy_card");
    EXPECT_EQ(cards[0]->_currentEpisode->Text(), "");
    EXPECT_EQ(cards[1]->_storyID, "ZZ_Cover");
    EXPECT_EQ(cards[1]->_nameStory->Key(), "ZZ_Name");

    // The texts follow the language.
    EXPECT_EQ(cards[0]->_nameStory->GetObject().Get<engine::UiText>()->Text(), "Quiet Years");
    engine::Localization::SetLanguage("Russian");
    EXPECT_EQ(cards[0]->_nameStory->GetObject().Get<engine::UiText>()->Text(), "Тихие годы");

    EXPECT_EQ(list.GetCover("ZZ_Cover")->storyName, "ZZ_Name");
    // The definition itself comes back, compared here by pointer. The match is case-sensitive, and
    // an unknown or empty name gives null.
    EXPECT_EQ(list.GetCover("QY_Cover"), QY());
    EXPECT_EQ(list.GetCover("QY_cover"), nullptr);
    EXPECT_EQ(list.GetCover(""), nullptr);
}

TEST_F(CoversTest, ABrokenCardTemplateIsLoggedAndMakesNoCards) {
    List({QY(), Copy("ZZ_Cover", "ZZ_Name")}, "Prefabs/NoSuchCard");
    StepFrames(1);
    EXPECT_TRUE(Cards().empty());
    EXPECT_TRUE(log.Mentions("Prefabs/NoSuchCard"));

    List({QY()}, "Prefabs/VariableRow"); // a template, but not a card
    StepFrames(1);
    // Looks at the raw children, because Cards() would pass over an instance that has no CoverUI.
    EXPECT_TRUE(container->Children().empty());
    EXPECT_TRUE(log.Contains("The story card template Prefabs/VariableRow has no CoverUI"));
}

TEST_F(CoversTest, ACardFilledAgainKeepsOneClickActionForItsLatestStory) {
    List({QY()});
    auto* card = Cards().at(0);
    // The list has already filled this card once, so a second Init that added its action instead
    // of replacing the old one would raise this count.
    const auto before = card->_playButton->ClickActionCount();
    card->Init({}, *Copy("ZZ_Cover", "ZZ_Name"));
    EXPECT_EQ(card->_playButton->ClickActionCount(), before);
    EXPECT_EQ(card->_storyID, "ZZ_Cover");
    EXPECT_EQ(card->_coverTitleImage->sprite->name, "qy_title");
    EXPECT_TRUE(card->_playButton->Click()); // without a preview: nothing, and no fault
}

// A bought menu option is remembered by its item id for the whole story, so a story whose episodes
// give two paid options the same id is refused: buying one would make the other free.
TEST_F(CoversTest, AStoryWhoseEpisodesReuseAPaidOptionsIdIsLeftOut) {
    // The command id is the item id plus 100, so items 10 and 11 in one scene become commands 110
    // and 111. The price argument is a whole JSON member, which lets a case use either a number or
    // an item path.
    const auto menu = [](int itemId, const std::string& price) {
        return R"({"type": "Menu", "id": )" + std::to_string(itemId + 100) +
               R"(, "base": "Command", "fields": {"itemId": )" + std::to_string(itemId) + ", " + price + "}}";
    };
    const auto scene = [](const std::string& components, const std::string& children = "[]") {
        return R"({"objects": [{"name": "Flowchart", "components": [)" + components + R"(], "children": )" + children +
               "}]}";
    };
    // Puts the menu in a child object, so the repeat in ZZ2 is found only if the check goes down
    // into children.
    const auto nested = [&](const std::string& components) {
        return scene("", R"([{"name": "Inner", "components": [)" + components + "]}]");
    };
    const auto scenes = folder.Path() / "zz" / "scenes";
    std::filesystem::create_directories(scenes);
    const std::pair<const char*, std::string> documents[] = {
        // ZZ: a price, then a price item, under the same id in two episodes.
        {"ZZ1", scene(menu(10, R"("price": 10)"))},
        {"ZZ2", nested(menu(10, R"("Price": "stories/QY/cloth/dress")"))},
        // YY: the same id again, but free in the second episode.
        {"YY1", scene(menu(10, R"("price": 10)"))},
        {"YY2", scene(menu(10, R"("price": 0)") + ", " + menu(11, R"("price": 5)"))},
    };
    for (const auto& [name, text] : documents) std::ofstream(scenes / (std::string(name) + ".json")) << text;
    std::ofstream(folder.Path() / "zz" / "catalogue.json") << "{}";
    // Comes after the zz files are written, so delivery starts over on a folder that already holds
    // them.
    engine::ContentDelivery::Reset(folder.Path());
    content().Attach(host);

    auto zz = Copy("ZZ_Cover", "ZZ_Name");
    zz->scenePrefix = "ZZ";
    auto yy = Copy("YY_Cover", "YY_Name");
    yy->scenePrefix = "YY";
    List({QY(), zz, yy});
    const auto cards = Cards();
    // ZZ has a paid option 10 in both episodes and is dropped. YY's second 10 costs 0 and its paid
    // 11 is new, so no paid id repeats and it stays.
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->_storyID, "QY_Cover");
    EXPECT_EQ(cards[1]->_storyID, "YY_Cover");
    EXPECT_TRUE(log.Contains(common::LogLevel::Error,
                             "Story ZZ_Cover: the paid option with item id 10 in ZZ2 has the id of a paid option in "
                             "ZZ1; buying one would make the other free"));
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "The story ZZ_Cover is left out of the story list"));
}
