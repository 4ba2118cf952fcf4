/*
 * Runs menu commands in a flowchart block and checks the option buttons that the scene's dialog
 * produces from them. TemplateDialog builds the dialog with its two templates, the fixture steps
 * time so the block can run, and Copies collects the buttons to inspect. The dialog in use is held
 * in the static MenuDialog::ActiveMenuDialog, so tests that depend on how it gets chosen clear it
 * first. The last test covers loading the commands from JSON.
 */
#include "story/runtime/choices/MenuDialog.h"

#include <gtest/gtest.h>

#include "engine/SceneDocument.h"
#include "engine/ui/UiImage.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/runtime/MenuDialogFixture.h"
#include "story/runtime/choices/OptionButton.h"

using namespace Quillon;

namespace {

class MenuDialogTest : public MenuDialogFixture {
protected:
    // A scene dialog in template mode: two inactive option templates inside it.
    MenuDialog& TemplateDialog() {
        auto& root = host.CreateObject("Choices");
        auto& dialog = root.Add<MenuDialog>();
        dialog.OptionFree = MakeTemplate(root, "Free");
        dialog.OptionPay = MakeTemplate(root, "Pay");
        host.Step(0.02);
        return dialog;
    }
    // Wires the option's handles by hand to components on the object and its two label children,
    // standing in for what a prefab would supply.
    engine::Handle<OptionButton> MakeTemplate(engine::Object& parent, const std::string& name) {
        auto& object = host.CreateObject(name, &parent);
        object.Add<engine::UiImage>();
        object.Add<engine::UiButton>();
        auto& option = object.Add<OptionButton>();
        option._back = object.Get<engine::UiImage>()->GetHandle<engine::UiImage>();
        option._textLabel = host.CreateObject("Label", &object).Add<engine::UiText>().GetHandle<engine::UiText>();
        option._priceLabel = host.CreateObject("Price", &object).Add<engine::UiText>().GetHandle<engine::UiText>();
        // The template has to be inactive: Copies expects to see only spawned buttons, and an
        // active template would be counted among them.
        object.Activate(false);
        return option.GetHandle<OptionButton>();
    }
    // Searches below the dialog for option buttons. Inactive templates are not reported, so an
    // empty result means that no copies are left even though both templates still exist.
    std::vector<OptionButton*> Copies(MenuDialog& dialog) {
        std::vector<OptionButton*> below;
        dialog.GetObject().FindAllInChildren<OptionButton>(below);
        return below;
    }
};

TEST_F(MenuDialogTest, TheSceneDialogIsFoundOnceAndLogged) {
    MenuDialog& dialog = TemplateDialog();
    EXPECT_EQ(MenuDialog::GetMenuDialog(), &dialog);
    EXPECT_EQ(MenuDialog::GetMenuDialog(), &dialog);
    // Two lookups but one log entry: the second call must return the remembered dialog without
    // searching again.
    EXPECT_EQ(log.Count("Find Choices"), 1);
}

TEST_F(MenuDialogTest, OnlyADialogInPlayIsFound) {
    MenuDialog& left = TemplateDialog();
    left.GetObject().Activate(false);
    auto& other = host.CreateObject("Other").Add<MenuDialog>();
    EXPECT_EQ(MenuDialog::GetMenuDialog(), &other);
    // The lookup above left a remembered dialog. Dropping it forces the next call to search the
    // scene again.
    MenuDialog::ActiveMenuDialog.Reset();
    other.GetObject().Destroy();
    host.Step(0.02);
    left.GetObject().Activate(true);
    EXPECT_EQ(MenuDialog::GetMenuDialog(), &left) << "found again once back in play";
}

TEST_F(MenuDialogTest, TemplateModeCopiesTheFreeOrPaidTemplateAndClearRemovesOnlyTheCopies) {
    Player::Instance().Coins(30);
    MenuDialog& dialog = TemplateDialog();
    auto& menu = flowchart->AddBlock("Choice");
    // The price picks the template: 0 copies Free and 12 copies Pay. Copies come out in the order
    // the commands were added.
    AddMenu(menu, "Free way", 0, &Target("FreeWay"));
    AddMenu(menu, "Paid way", 12, &Target("PaidWay"));
    flowchart->ExecuteBlock(&menu);
    StepSeconds(0.3);

    auto copies = Copies(dialog);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->GetObject().Name(), "Free(Clone)");
    EXPECT_EQ(copies[1]->GetObject().Name(), "Pay(Clone)");
    EXPECT_EQ(copies[0]->_textLabel->Text(), "Free way");
    EXPECT_FALSE(copies[0]->_priceLabel->GetObject().IsActive());
    EXPECT_EQ(copies[1]->_priceLabel->Text(), "12  <sprite=0>");
    EXPECT_NE(Screen().find("Paid way"), std::string::npos);

    // Clicking the paid option takes its price from the balance, 30 - 12 = 18, runs the target
    // block and clears the copies.
    ASSERT_TRUE(copies[1]->GetObject().Get<engine::UiButton>()->Click());
    StepSeconds(0.1);
    EXPECT_EQ(Player::Instance().Coins(), 18);
    EXPECT_TRUE(Ran("PaidWay"));
    EXPECT_TRUE(Copies(dialog).empty());
    EXPECT_TRUE(dialog.OptionFree && dialog.OptionPay) << "the templates stay";
}

TEST_F(MenuDialogTest, AnAssetPriceReplacesTheAuthoredOneAndSetMenuDialogSwitchesTheDialog) {
    MenuDialog& other = TemplateDialog();
    // Emptied so that the check after the run can pass only if executing the block set the dialog
    // again.
    MenuDialog::ActiveMenuDialog = {};
    auto asset = std::make_shared<StoryAsset>();
    asset->price = 7;
    auto& menu = flowchart->AddBlock("Choice");
    auto& option = AddMenu(menu, "Priced by asset", 1, nullptr);
    // The asset's 7 must win over the authored 1, so the label reads 7.
    option.Price = asset;
    option.setMenuDialog = other.GetHandle<MenuDialog>();
    flowchart->ExecuteBlock(&menu);
    StepSeconds(0.2);
    EXPECT_EQ(MenuDialog::ActiveMenuDialog.Get(), &other);
    auto copies = Copies(other);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->_priceLabel->Text(), "7  <sprite=0>");
}

TEST_F(MenuDialogTest, TheMenuCommandsReadFromADocument) {
    // Commands are linked by component id: commandList [3, 4] names the Menu and the MenuTimer.
    // The Menu gives its target as an id, while the timer lists block names and wraps its duration
    // in an object with a val key.
    const engine::Json document = engine::Json::parse(R"({"objects": [{"name": "Flow", "components": [
        {"type": "Flowchart"},
        {"type": "Block", "id": 2, "fields": {"itemId": 0, "blockName": "Start", "commandList": [3, 4]}},
        {"type": "Menu", "id": 3, "fields": {"itemId": 1, "text": "Open the door", "price": 5, "targetBlock": 2,
                                             "hideIfVisited": true}},
        {"type": "MenuTimer", "id": 4, "fields": {"itemId": 2, "_duration": {"val": 2.5}, "targetBlock": ["Start"]}}]}]})");
    engine::SceneDocument documents;
    auto roots = documents.Load(document, *host.ActiveScene());
    auto* menu = roots.at(0)->Get<Menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->text, "Open the door");
    EXPECT_EQ(menu->price, 5);
    EXPECT_TRUE(menu->hideIfVisited);
    // The document has no interactable field, so this checks that the default is true.
    EXPECT_TRUE(menu->interactable.Value());
    auto* timer = roots.at(0)->Get<MenuTimer>();
    ASSERT_NE(timer, nullptr);
    // Exact comparison works because 2.5 has an exact float representation.
    EXPECT_EQ(timer->_duration.Value(), 2.5f);
    EXPECT_EQ(timer->targetBlock, std::vector<std::string>{"Start"});
}

} // namespace
