/*
 * Checks how the holder swaps backgrounds: SetBackgroung looks up a template by name, puts a copy
 * under the holder, moves the holder's views to the places given in the copy and saves the name
 * that was asked for. An unknown name falls back to the first template and queues a dialog, which
 * only one test reads, so only that test sets up the dialog service through WithDialogs. Objects
 * are destroyed with a delay, so child counts and emptied handles are checked after a frame has
 * run.
 */
#include "story/runtime/views/BackgroungManager.h"
#include "support/OpenDialog.h"

#include "dialogs/GenericModal.h"
#include "dialogs/ModalManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "story/runtime/SceneFixture.h"

using namespace Quillon;
using engine::Vector3;

namespace {

class BackgroungManagerTest : public SceneFixture {
protected:
    // A dialog service with a plain template, to read the dialog a missing background asks for.
    void WithDialogs() {
        using namespace Halden::UI::Modal;
        auto database = std::make_shared<ModalDatabase>();
        database->m_ModalData = {{"Default", "Prefabs/Default"}};
        ModalManager::SetTemplateSource([this](const std::string&, engine::Object& parent) -> engine::Object* {
            auto& root = host.CreateObject("Dialog", &parent);
            // Kept inactive while its parts are wired, so the dialog becomes active only once the
            // title, body and button are in place.
            root.Activate(false);
            auto& dialog = root.Add<GenericModal>();
            dialog.m_Title = host.CreateObject("Title", &root).Add<engine::UiText>().GetHandle<engine::UiText>();
            dialog.m_Body = host.CreateObject("Body", &root).Add<engine::UiText>().GetHandle<engine::UiText>();
            auto& button = host.CreateObject("Button", &root);
            button.Add<engine::UiButton>();
            host.CreateObject("Label", &button).Add<engine::UiText>();
            root.Activate(true);
            return &root;
        });
        host.CreateObject("Modals").Add<ModalManager>().m_ModalDatabase = database;
    }
    static Vector3 At(const engine::Handle<View>& v) { return v->Position(); }
};

TEST_F(BackgroungManagerTest, TheEnabledHolderIsTheInstanceUntilItGoes) {
    EXPECT_EQ(BackgroungManager::instance.Get(), holder);
    holder->GetObject().Destroy();
    StepFrames(1);
    EXPECT_TRUE(BackgroungManager::instance.Empty());
}

TEST_F(BackgroungManagerTest, ShowsACopyAsTheOnlyChildAndMovesTheViewsOntoIt) {
    engine::Object* first = holder->SetBackgroung("Park");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Park");
    EXPECT_EQ(first->Parent(), &holder->GetObject());
    EXPECT_TRUE(first->IsActive()) << "a copy of an inactive template shows";
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(At(holder->GG), (Vector3{3, 0, 0}));
    EXPECT_EQ(holder->GG->viewSize, 4);
    EXPECT_EQ(At(holder->NPC), (Vector3{-3, 0, 0}));
    // Also moved here so that the next background, which has no START, can show that the old place
    // is kept.
    EXPECT_EQ(At(holder->START), (Vector3{0, 2, 0}));
    EXPECT_EQ(holder->START->viewSize, 6);
    EXPECT_EQ(Data().BackgroundID, "Park");

    // Room has no START: the holder's START stays where Park put it.
    engine::Object* second = holder->SetBackgroung("room");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "Room") << "the name is matched ignoring case";
    EXPECT_EQ(Data().BackgroundID, "room") << "the save keeps the name as asked";
    EXPECT_EQ(At(holder->GG), (Vector3{2, 1, 0}));
    EXPECT_EQ(holder->AUTHOR->viewSize, 3);
    EXPECT_EQ(At(holder->START), (Vector3{0, 2, 0}));
    EXPECT_EQ(holder->START->viewSize, 6);

    // Right after the swap the old copy may still be a child; the frame lets its destruction
    // finish.
    StepFrames(1);
    ASSERT_EQ(holder->GetObject().ChildCount(), 1u) << "the previous background is destroyed";
    EXPECT_EQ(&holder->GetObject().Child(0), second);
    // The part sits on a descendant, so the whole tree of the template has to be copied and not
    // just its root.
    EXPECT_NE(second->FindDescendant("Picture")->Get<CustomBackground>(), nullptr) << "the copy carries every part";
}

TEST_F(BackgroungManagerTest, AnUnknownNameShowsTheFirstTemplateRecordsTheNameAndTellsThePlayer) {
    WithDialogs();
    StepFrames(1);
    // Null reports that the name was not found, although a background is shown all the same;
    // callers cannot take it to mean an empty screen.
    EXPECT_EQ(holder->SetBackgroung("Beach"), nullptr);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Name(), "Park");
    EXPECT_EQ(Data().BackgroundID, "Beach");
    EXPECT_EQ(Halden::UI::Modal::ModalManager::Modal.Get(), nullptr) << "the dialog waits for the main-thread queue";
    StepFrames(2);
    auto* dialog = dialogs::Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_Body->Text(), "Not found background Beach");
}

TEST_F(BackgroungManagerTest, AHolderWithoutTemplatesLogsAndShowsNothing) {
    holder->Backgroung.clear();
    EXPECT_EQ(holder->SetBackgroung("Park"), nullptr);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(log.Mentions("has no background templates"));
    // The name is saved even when nothing can be shown, so the save does not depend on a template
    // being found.
    EXPECT_EQ(Data().BackgroundID, "Park");
}

TEST_F(BackgroungManagerTest, GetBackIgnoresCaseAndSkipsGoneTemplates) {
    EXPECT_EQ(holder->GetBack("PARK"), holder->Backgroung[0].Get());
    // The whole name has to match; a name that merely begins with a template's name does not
    // count.
    EXPECT_EQ(holder->GetBack("Parks"), nullptr);
    // The list keeps its entry for the destroyed template, so a lookup has to step over an empty
    // handle to reach Room behind it.
    holder->Backgroung[0]->Destroy();
    StepFrames(1);
    EXPECT_EQ(holder->GetBack("Park"), nullptr);
    ASSERT_NE(holder->SetBackgroung("Room"), nullptr) << "a template that went is passed over";
}

// Needs no scene, just a host. The dot is kept even without a parent, so the part before it is
// simply empty.
TEST(ViewSavedName, IsParentDotNameOrDotNameWithoutParent) {
    engine::Host host;
    auto& parent = host.CreateObject("Park");
    auto& child = host.CreateObject("GG", &parent);
    auto& loose = host.CreateObject("Wide");
    EXPECT_EQ(child.Add<View>().SavedName(), "Park.GG");
    EXPECT_EQ(loose.Add<View>().SavedName(), ".Wide");
}

} // namespace
