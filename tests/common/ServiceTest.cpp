/*
 * Checks a lookup that holds one shared object per type. Set fills or replaces a type's slot, Get
 * returns null while it is empty, and the registry can empty the slots together.
 */
#include "common/Service.h"

#include "support/TestGlobals.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
struct AdsLike {
    int id = 0;
};
struct StoriesLike {};
} // namespace

class ServiceTest : public RecordTest {};

TEST_F(ServiceTest, GetBeforeSetIsNullAndSetReplaces) {
    // This holds only if no earlier test has left an object in the slot.
    EXPECT_EQ(Service<AdsLike>::Get(), nullptr);
    Service<AdsLike>::Set(std::make_shared<AdsLike>(AdsLike{1}));
    auto second = std::make_shared<AdsLike>(AdsLike{2});
    Service<AdsLike>::Set(second);
    EXPECT_EQ(Service<AdsLike>::Get(), second);
    // Each type has its own slot.
    EXPECT_EQ(Service<StoriesLike>::Get(), nullptr);
}

TEST_F(ServiceTest, ResetAllEmptiesEverySlotEverSet) {
    Service<AdsLike>::Set(std::make_shared<AdsLike>());
    Service<StoriesLike>::Set(std::make_shared<StoriesLike>());
    // The registry is given no types here, so it has to know the filled slots from the earlier Set
    // calls.
    common::ServiceRegistry::ResetAll();
    EXPECT_EQ(Service<AdsLike>::Get(), nullptr);
    EXPECT_EQ(Service<StoriesLike>::Get(), nullptr);
}
