#pragma once
// The model of the provider tests: a package "P" with a class "C", a component "Comp" with its configuration
// "Debug", the project active; the host and the kept submenus are cleared after each test.
#include <gtest/gtest.h>

#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IUCMProvider.h"
#include "tests/support/ModelBuilder.h"

class ProviderTestModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRepositoryMetaclasses();
        CurrentProject::setProject(&builder.project());
        pkg = builder.package("P");
        cls = builder.cls(pkg, "C");
        component = builder.component("Comp");
        configuration = builder.configuration(component, "Debug");
    }
    void TearDown() override
    {
        g_currentUCMProvider = nullptr;
        CurrentProject::setProject(nullptr);
        UCMDynamicSubmenuHandler::freeAll();
    }
    // Lets the active project simulate classes.
    void enableSimulation() { configuration->setAttr("Animation::General::EnableFragmentSimulation", "True"); }

    ModelBuilder builder;
    ISubsystem* pkg = nullptr;
    IClass* cls = nullptr;
    IComponent* component = nullptr;
    ICodeGenConfigInfo* configuration = nullptr;
};
