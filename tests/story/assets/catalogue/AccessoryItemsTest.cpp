/*
 * Exercises how AccessoryItems keeps one image per sub-slot in a container and cross-fades its
 * pictures. GetSlot makes or finds the image, UpdateSkin adds a copy that shows the old picture
 * while the new one fades in, and Clear, ClearAll and Enable(false) empty the _copyImages list.
 * Sibling order matters, so the tests compare the container's child names, where a copy bears the
 * same name as its sub-slot.
 */
#include "story/assets/catalogue/AccessoryItems.h"

#include <gtest/gtest.h>

#include "story/assets/characters/PortraitFixture.h"

namespace {

class AccessoryItemsTest : public PortraitTest {
protected:
    AccessoryItemsTest() : items(*MakePortrait().GetObject().Get<AccessoryItems>()) {}
    engine::Object& Container() { return *items._container.Get(); }
    AccessoryItems& items;
};

TEST_F(AccessoryItemsTest, SubSlotsAreMadeOnceAndTakeTheirOrderAmongTheirSiblings) {
    EXPECT_EQ(items.GetSlot(std::shared_ptr<SlotSO>()), nullptr);
    EXPECT_EQ(items.GetSlot(std::string("a")), nullptr);
    for (const char* name : {"x0", "x1", "x2"}) host.CreateObject(name, &Container());

    auto* far = items.GetSlot(SubSlot("far", 10)); // Order 10 among 4 children (itself counted): last
    EXPECT_EQ(ChildNames(Container()), (std::vector<std::string>{"x0", "x1", "x2", "far"}));
    // Order 1 becomes sibling index 1, which pushes x1, x2 and far one place back.
    auto* second = items.GetSlot(SubSlot("second", 1));
    EXPECT_EQ(ChildNames(Container()), (std::vector<std::string>{"x0", "second", "x1", "x2", "far"}));
    EXPECT_TRUE(far->IsShown() && second->IsShown()); // the template is inactive, its copies are not
    EXPECT_EQ(items.GetSlot(SubSlot("far", 0)), far); // known by ID, not placed again
    EXPECT_EQ(items.GetSlot(std::string("far")), far);
    EXPECT_EQ(Container().ChildCount(), 5u);
}

TEST_F(AccessoryItemsTest, UpdateSkinCrossFadesEachSetMemberAndClearAllFadesTheCopiesOut) {
    auto head = SubSlot("head", 0), hand = SubSlot("hand", 1);
    auto hat = Accessory(0, head, "hat"), bag = Accessory(1, hand, "bag");
    auto outfit = Accessory(2, nullptr, "set");
    // The member without a sub-slot stands between the other two, so the bag is reached only if
    // that member is skipped rather than ending the loop.
    outfit->GroupSkins = {hat, Accessory(3, nullptr, "no-slot"), bag};
    // Makes the head image in advance, so that there is an old picture for the copy to keep.
    items.GetSlot(head)->sprite = Picture("old-hat");

    items.UpdateSkin(outfit);
    // Each sub-slot now has a copy just behind it holding the old picture; the image fades in.
    EXPECT_EQ(ChildNames(Container()), (std::vector<std::string>{"head", "head", "hand", "hand"}));
    ASSERT_EQ(items._copyImages.size(), 2u);
    auto* oldHat = items._copyImages[0].Get();
    EXPECT_EQ(oldHat->GetObject().SiblingIndex(), 0u);
    EXPECT_EQ(oldHat->sprite->name, "old-hat");
    auto* shownHat = items.GetSlot(std::string("head"));
    EXPECT_EQ(shownHat->GetObject().SiblingIndex(), 1u);
    EXPECT_EQ(shownHat->sprite, hat->sprite);
    EXPECT_EQ(shownHat->Alpha(), 0);

    StepFrames(7); // past 0.1 s
    EXPECT_EQ(shownHat->Alpha(), 1);
    EXPECT_EQ(oldHat->sprite, hat->sprite); // the copy takes the new picture once the fade ends

    // The list empties at once, but the copies stay in the container until their delay and fade
    // end. That keeps oldHat readable for the alpha checks; after the last StepFrames it must not
    // be used, as its object is gone.
    items.ClearAll();
    EXPECT_TRUE(items._copyImages.empty());
    EXPECT_EQ(shownHat->sprite, nullSprite);
    EXPECT_EQ(items.GetSlot(std::string("hand"))->sprite, nullSprite);
    EXPECT_EQ(oldHat->Alpha(), 1);
    StepFrames(6); // the 0.1 s delay
    EXPECT_EQ(oldHat->Alpha(), 1);
    StepFrames(9); // and the 0.1 s fade
    EXPECT_EQ(ChildNames(Container()), (std::vector<std::string>{"head", "hand"}));
}

TEST_F(AccessoryItemsTest, ClearEmptiesOnlyTheAccessorysSubSlots) {
    auto hat = Accessory(0, SubSlot("head", 0), "hat"), bag = Accessory(1, SubSlot("hand", 1), "bag");
    items.UpdateSkin(hat);
    items.UpdateSkin(bag);
    // The bag's update made a copy too, yet the list is empty afterwards, so Clear drops more than
    // the hat's copy from it. The bag's own image keeps its picture.
    items.Clear(hat);
    EXPECT_EQ(items.GetSlot(std::string("head"))->sprite, nullSprite);
    EXPECT_EQ(items.GetSlot(std::string("hand"))->sprite, bag->sprite);
    EXPECT_TRUE(items._copyImages.empty());
}

TEST_F(AccessoryItemsTest, CopiesStillFadingDoNotShiftWhereANewSubSlotGoes) {
    auto hat = Accessory(0, SubSlot("head", 1), "hat");
    items.UpdateSkin(hat); // head, with its copy lying behind it
    items.GetSlot(SubSlot("hand", 0));
    EXPECT_EQ(ChildNames(Container()), (std::vector<std::string>{"hand", "head", "head"})); // not between them
    // Counting sub-slots only, hand is 0 and head is 1, so top belongs last. Were the copy
    // counted, index 2 would fall between the copy and head.
    items.GetSlot(SubSlot("top", 2));
    EXPECT_EQ(ChildNames(Container()), (std::vector<std::string>{"hand", "head", "head", "top"}));
}

TEST_F(AccessoryItemsTest, AnAccessoryWithoutSubSlotChangesNothing) {
    auto loose = Accessory(0, SubSlot("", 0), "loose");
    items.UpdateSkin(loose);
    items.UpdateSkin(Accessory(1, nullptr, "none"));
    EXPECT_EQ(Container().ChildCount(), 0u);
    EXPECT_TRUE(items._copyImages.empty());
}

TEST_F(AccessoryItemsTest, DisablingDestroysTheCopiesAtOnce) {
    items.UpdateSkin(Accessory(0, SubSlot("head", 0), "hat"));
    ASSERT_EQ(items._copyImages.size(), 1u);
    items.Enable(false);
    EXPECT_TRUE(items._copyImages.empty());
    // One frame is shorter than the 0.1 s fade, so the copy is gone because it was destroyed, not
    // because it faded.
    StepFrames(1);
    EXPECT_EQ(ChildNames(Container()), (std::vector<std::string>{"head"}));
}

} // namespace
