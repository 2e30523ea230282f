/*
 * Checks that a property lookup on an element prefers the element's own attribute to the project's
 * site property.
 */
#include <gtest/gtest.h>
#include <memory>

#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/Metaclasses.h"

namespace {

TEST(OwnProperties, AnyElementKeepsPropertiesAsAttributesFoundBeforeTheProjects)
{
    IProject project;
    auto* cls = project.add(std::make_unique<ISubsystem>())->add(std::make_unique<IClass>());
    project.setSiteProperty("Model", "Class", "Key", std::make_unique<IProperty>(IProperty::String, "project"));
    // Stops the test on null, since the next line dereferences the result.
    ASSERT_NE(cls->doGetProperty("Model", "Class", "Key"), nullptr);
    EXPECT_EQ(cls->doGetProperty("Model", "Class", "Key")->getValue(), "project");
    // The attribute name is the three lookup parts joined by "::". It hides the project's value
    // without replacing it.
    cls->setAttr("Model::Class::Key", "own");
    EXPECT_EQ(cls->doGetProperty("Model", "Class", "Key")->getValue(), "own");
    cls->setAttr("Model::Class::Key", "changed");
    EXPECT_EQ(cls->doGetProperty("Model", "Class", "Key")->getValue(), "changed");
    EXPECT_EQ(cls->doGetProperty("Model", "Class", "Other"), nullptr);
    // Only diagrams set them.
    EXPECT_FALSE(cls->doSetProperty("Model", "Class", "Key", IProperty(IProperty::String, "x")));
}

} // namespace
