/*
 * Checks how the manager is obtained: the first request yields an object in the persistent scene,
 * later requests yield the same one even after a scene is unloaded, and once the quitting flag is
 * set the answer is null.
 */
#include "flowchart/QuillonManager.h"

#include <gtest/gtest.h>

#include "flowchart/FlowchartFixture.h"

using namespace Quillon;

namespace {

TEST_F(FlowchartFixture, ManagerIsCreatedOnceOnAPersistentObject) {
    QuillonManager* manager = QuillonManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(QuillonManager::Instance(), manager);
    EXPECT_EQ(manager->GetObject().Name(), "QuillonManager");
    EXPECT_EQ(manager->GetObject().GetScene(), &host.PersistentScene());
    host.CreateScene("Episode2");
    host.UnloadScene("Episode1");
    StepFrames(1);
    EXPECT_EQ(QuillonManager::Instance(), manager) << "it survives scene changes";
}

TEST_F(FlowchartFixture, ManagerIsNoneWhileTheApplicationQuits) {
    // Set before this test's first request, so the name lookup at the end proves that the refused
    // call made no object either.
    QuillonManager::applicationIsQuitting = true;
    EXPECT_EQ(QuillonManager::Instance(), nullptr);
    EXPECT_TRUE(
        log.Contains(common::LogLevel::Warning,
                     "QuillonManager.Instance() was called while application is quitting. Returning null instead."));
    EXPECT_EQ(host.FindByName("QuillonManager"), nullptr);
}

} // namespace
