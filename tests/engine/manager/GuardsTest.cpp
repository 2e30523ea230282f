/*
 * Checks the guards that change shared engine state for the length of a scope: a manager flag, the
 * active project, the undo transaction and the merge project. Each restores on destruction what it
 * found on construction, so nested guards unwind in reverse order. The tests look at the state
 * inside the scope and again after it.
 */
#include <gtest/gtest.h>

#include "gemdi/engine/manager/CZVManagerFlagGuard.h"
#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/merge/CZVScratchResultScope.h"
#include "gemdi/engine/manager/CZVUndoGuard.h"
#include "platform/repository/Undoer.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/support/ModelBuilder.h"

namespace {
TEST(ManagerFlagGuardTest, OnlyTheGuardThatSetAFlagClearsIt)
{
    ZVTestManager manager;
    {
        CZVManagerFlagGuard outer(ZVManagerFlag::BuildingResult);
        EXPECT_TRUE(manager.testStateFlags(ZVManagerFlag::BuildingResult));
        {
            // The flag is already set here, so this guard leaves it alone when it ends; clearing
            // it would cut the outer guard's scope short.
            CZVManagerFlagGuard inner(ZVManagerFlag::BuildingResult);
        }
        EXPECT_TRUE(manager.testStateFlags(ZVManagerFlag::BuildingResult));
    }
    EXPECT_FALSE(manager.testStateFlags(ZVManagerFlag::BuildingResult));

    // Set by hand before the guard, so it must outlive it.
    manager.setStateFlags(ZVManagerFlag::MergeStarted);
    {
        CZVManagerFlagGuard guard(ZVManagerFlag::MergeStarted);
    }
    EXPECT_TRUE(manager.testStateFlags(ZVManagerFlag::MergeStarted));
}

TEST(ProjectSwitchGuardTest, RestoresTheActiveProject)
{
    ModelBuilder a("A");
    ModelBuilder b("B");
    CurrentProject::setProject(&a.project());
    {
        CZVProjectSwitchGuard guard(&b.project());
        EXPECT_EQ(CurrentWorkspace::GetActiveProject(), &b.project());
        // Switching within the scope changes the active project but not the one to be restored,
        // which stays A.
        guard.switchTo(nullptr);
        EXPECT_EQ(CurrentWorkspace::GetActiveProject(), nullptr);
        {
            CZVProjectSwitchGuard nested(&a.project());
            EXPECT_EQ(CurrentWorkspace::GetActiveProject(), &a.project());
        }
        // The nested guard goes back to what it found, which was null, not to the project of the
        // outer guard.
        EXPECT_EQ(CurrentWorkspace::GetActiveProject(), nullptr);
    }
    EXPECT_EQ(CurrentWorkspace::GetActiveProject(), &a.project());
    // The active project is global, while A is a local about to be destroyed, so the pointer is
    // cleared first.
    CurrentProject::setProject(nullptr);
}

TEST(UndoGuardTest, HoldsATransactionOpen)
{
    {
        CZVUndoGuard guard;
        EXPECT_TRUE(Undoer::instance()->isInTransaction());
    }
    EXPECT_FALSE(Undoer::instance()->isInTransaction());
    Undoer::destroyInstance();
}

TEST(ScratchResultScopeTest, PutsTheKeptMergeProjectBack)
{
    ModelBuilder left("Left");
    ModelBuilder active("Active");
    ZVTestManager manager(ZVManagerMode::RoundTrip);
    manager.setComparedModels(&left.project(), &left.project(), nullptr, nullptr, false, nullptr, nullptr);
    manager.prepareMergeProject();
    IProject* kept = manager.getKeptMergeProject();
    // setComparedModels() made Left active. Choosing another project shows that the scope restores
    // the one it found.
    CurrentProject::setProject(&active.project());
    {
        CZVScratchResultScope scope;
        IProject* scratch = scope.getScratchProject();
        ASSERT_NE(scratch, nullptr);
        EXPECT_NE(scratch, kept);
        EXPECT_EQ(manager.getMergeProject(), scratch);
        // The scratch project takes the place of the merge project, while the kept one remains
        // reachable for putting back.
        EXPECT_EQ(manager.getKeptMergeProject(), kept);
        EXPECT_EQ(CurrentWorkspace::GetActiveProject(), scratch);
    }
    EXPECT_EQ(manager.getMergeProject(), kept);
    EXPECT_EQ(CurrentWorkspace::GetActiveProject(), &active.project());
    CurrentProject::setProject(nullptr);
}
} // namespace
