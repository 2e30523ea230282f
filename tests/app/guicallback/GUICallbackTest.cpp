// The repository's GUI callback: neutral answers, and the new-term stereotypes of the toolbox
// commands of new terms.
#include <gtest/gtest.h>

#include <memory>

#include "gemdi/app/CDummyGUIManager.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "tests/support/ModelBuilder.h"

namespace {

// Sets up a current project with an empty profile package and one class. The tests fill the
// profile with stereotypes and let the callback choose among them for a command id.
class GUICallback : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurrentProject::setProject(&builder.project());
        profile = builder.package("Profile");
        element = builder.cls(builder.package("Pkg"), "Final");
    }
    // The current project is global while builder goes away with the fixture, so the pointer must
    // not stay behind.
    void TearDown() override { CurrentProject::setProject(nullptr); }
    // classes is a list parted by commas; newTerm "0" makes an ordinary stereotype. The profile
    // owns the new object, and the returned pointer is only for comparing.
    IStereotype* addStereotype(const std::string& name, const std::string& classes, const char* newTerm = "1")
    {
        IStereotype* st = profile->add(std::make_unique<IStereotype>());
        st->qlxSetId(QlId::newUUID());
        st->setName(name);
        st->setAttr("isNewTerm", newTerm);
        st->setAttr("m2Classes", classes);
        return st;
    }

    ModelBuilder builder;
    ISubsystem* profile = nullptr;
    IClass* element = nullptr;
    CDummyGUIManager& gui = CDummyGUIManager::Instance();
};

TEST_F(GUICallback, IsTheRepositorysCallbackAndAnswersNeutrally)
{
    EXPECT_EQ(ICustomGUIManager::m_instance, &gui);
    EXPECT_EQ(gui.getOpenCommandId("Class"), 0);
    EXPECT_EQ(gui.getReferenceCommandId(42301), 0);
    for (int id : {42314, 42348, 42378, 42379, 42380, 42382, 42837, 42901, 42902})
        EXPECT_TRUE(gui.isNewTermToolCommand(id)) << id;
    // 42381 lies between ids that are new-term commands, so a plain range test would not do.
    for (int id : {42381, 42301, 0}) EXPECT_FALSE(gui.isNewTermToolCommand(id)) << id;
}

TEST_F(GUICallback, TheCommandOfANewTermAppliesItsMetaclasssNewTermStereotype)
{
    // Each of the first two misses one condition: Plain names the right metaclass but is no new
    // term, Other is a new term of another metaclass. Stop meets both, with ActivityFinal second
    // in its list.
    addStereotype("Plain", "ActivityFinal", "0");
    IStereotype* other = addStereotype("Other", "FlowFinal");
    IStereotype* wanted = addStereotype("Stop", "DecisionNode, ActivityFinal");
    // 42381 makes a flow final, which has no new term here.
    EXPECT_FALSE(gui.applyNewTermStereotype(element, 42381));
    EXPECT_EQ(element->getStereotype(), nullptr);
    EXPECT_TRUE(gui.applyNewTermStereotype(element, 42380));
    EXPECT_EQ(element->getStereotype(), wanted);
    EXPECT_NE(element->getStereotype(), other);
}

TEST_F(GUICallback, WithoutANewTermStereotypeInTheProfileNothingIsApplied)
{
    // Matches the metaclass, but its flag is "0", so it must not count.
    addStereotype("Plain", "ActivityFinal", "0");
    EXPECT_FALSE(IStereotype::isNewTermMetaClass("ActivityFinal"));
    EXPECT_FALSE(gui.applyNewTermStereotype(element, 42380));
    EXPECT_EQ(element->getStereotype(), nullptr);
}

} // namespace
