#pragma once
// The model of the item provider tests: a package "P" with a class "C", the scripted host installed; the host
// and the kept submenus are cleared after each test.
#include <gtest/gtest.h>

#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IProject.h"
#include "tests/contextmenus/ScriptedUCMProvider.h"
#include "tests/support/ModelBuilder.h"

class ItemProviderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRepositoryMetaclasses();
        registerGraphicsMetaclasses();
        CurrentProject::setProject(&builder.project());
        pkg = builder.package("P");
        cls = builder.cls(pkg, "C");
        g_currentUCMProvider = &host;
    }
    void TearDown() override
    {
        g_currentUCMProvider = nullptr;
        CurrentProject::setProject(nullptr);
        UCMDynamicSubmenuHandler::freeAll();
    }

    ModelBuilder builder;
    ScriptedUCMProvider host{nullptr, IUCMProvider::ContextType::Diagram};
    ISubsystem* pkg = nullptr;
    IClass* cls = nullptr;
};
