/*
 * Checks which values the settings hold before a load, where a load takes them from, and which
 * texts are read anew at each call. The tests put values into the overrides, a profile or the site
 * properties of a project, call Load and then ask the getters. Switches and colours survive a load
 * that finds nothing for them, so the order of the loads within a test matters. The loaded values
 * belong to the comparison manager that is current at the time.
 */
#include <memory>

#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"
#include "tests/app/settings/AppSettingsFixture.h"

namespace {

class ZVSettingsTest : public AppSettingsFixture {
protected:
    // Sets a site property of the project member. It counts only in calls that are handed this
    // project, which is why some tests pass null to leave it out.
    void site(const char* section, const char* key, IProperty::Type type, const char* value)
    {
        project.setSiteProperty("ZeltaVine", section, key, std::make_unique<IProperty>(type, value));
    }
    IProject project;
};

TEST_F(ZVSettingsTest, ValuesBeforeTheFirstLoad)
{
    // Colours are packed with the first number of their text form in the lowest byte, so 0x0000FF
    // is what "255,0,0" would give and 0xFF0000 is "0,0,255".
    EXPECT_EQ(ZVSettings::GetNestedDiffColor(), 0x999999u);
    EXPECT_EQ(ZVSettings::GetGraphicNestedStateDiffColor(), 0xE800E8u);
    EXPECT_EQ(ZVSettings::GetRightOnlyColor(), 0x408000u);
    EXPECT_EQ(ZVSettings::GetLeftOnlyColor(), 0xFF0000u);
    EXPECT_EQ(ZVSettings::GetDiffColor(), 0x0000FFu);
    EXPECT_TRUE(ZVSettings::GetBlinkWalkingThroughDiffs());
    EXPECT_TRUE(ZVSettings::GetSynchronizedScrolling());
    EXPECT_TRUE(ZVSettings::GetIgnoreGraphDiffs());
    EXPECT_FALSE(ZVSettings::GetPrintLineNumbers());
    EXPECT_EQ(ZVSettings::GetInheritedLineStyle(), 0);
    EXPECT_EQ(ZVSettings::GetReportHeader(), "");
}

TEST_F(ZVSettingsTest, LoadWithNothingSetKeepsTheCurrentValuesExceptSynchronizedScrolling)
{
    ZVSettings::Load(nullptr);
    // This switch was true before the load, so its fallback is a fixed false, while the two
    // switches below fall back to their current value.
    EXPECT_FALSE(ZVSettings::GetSynchronizedScrolling());
    EXPECT_TRUE(ZVSettings::GetBlinkWalkingThroughDiffs());
    EXPECT_TRUE(ZVSettings::GetIgnoreGraphDiffs());
    EXPECT_EQ(ZVSettings::GetDiffColor(), 0x0000FFu);
    EXPECT_EQ(ZVSettings::GetLeftOnlyPrefix(), "");
}

TEST_F(ZVSettingsTest, LoadTakesOverridesProfileAndProject)
{
    // An override is set by its key alone, without a section, unlike the profile and site values
    // below.
    CZVSettingOverrides::set("ReportHeader", "Header from the command line");
    own().WriteProfileString("MergeLog", "RepHeader", "Merge report");
    site("DiffReport", "BaseAwareDiffSideLeft", IProperty::String, "Left side");
    site("DiffReport", "PrintSubDiffs", IProperty::Bool, "TRUE");
    own().WriteProfileString("Colors", "DiffColor", "0,255,0");
    site("Colors", "LeftOnlyColor", IProperty::Color, "1,2,3");
    own().WriteProfileString("Suppressions", "IgnoreGraphDiffs", "FALSE");
    // Written to the family profile only, so the value checked below shows that a load also reads
    // switches through the fallback.
    family().WriteProfileString("General", "ShowZVMarksInBaseAwareMode", "TRUE");
    ZVSettings::Load(&project);
    EXPECT_EQ(ZVSettings::GetReportHeader(), "Header from the command line");
    EXPECT_EQ(ZVSettings::GetRepHeader(), "Merge report");
    EXPECT_EQ(ZVSettings::GetBaseAwareDiffSideLeft(), "Left side");
    EXPECT_TRUE(ZVSettings::GetPrintSubDiffs());
    EXPECT_EQ(ZVSettings::GetDiffColor(), 0x00FF00u);
    // 1 + 2 * 0x100 + 3 * 0x10000 gives 0x030201. The green above reads the same in both byte
    // orders, so this is the check that fixes the order.
    EXPECT_EQ(ZVSettings::GetLeftOnlyColor(), 0x030201u);
    EXPECT_FALSE(ZVSettings::GetIgnoreGraphDiffs());
    EXPECT_TRUE(ZVSettings::GetShowZVMarksInBaseAwareMode());

    // A later load without those values keeps the cached switches and colours, but texts become empty.
    CZVSettingOverrides::reset();
    // Null takes the entry away, so the next load finds no value for the switch and has to keep
    // the cached one.
    project.setSiteProperty("ZeltaVine", "DiffReport", "PrintSubDiffs", nullptr);
    own().WriteProfileString("Colors", "DiffColor", nullptr);
    ZVSettings::Load(&project);
    EXPECT_TRUE(ZVSettings::GetPrintSubDiffs());
    EXPECT_EQ(ZVSettings::GetDiffColor(), 0x00FF00u);
    EXPECT_EQ(ZVSettings::GetReportHeader(), "");
}

TEST_F(ZVSettingsTest, UseDefaultColorsFreezesTheColours)
{
    // With the defaults switched on, the load passes over DiffColor and the current colour stays.
    // The entry remains in the profile, so the second load picks it up once the switch is FALSE.
    own().WriteProfileString("Colors", "UseDefault", "TRUE");
    own().WriteProfileString("Colors", "DiffColor", "0,255,0");
    ZVSettings::Load(nullptr);
    EXPECT_EQ(ZVSettings::GetDiffColor(), 0x0000FFu);
    own().WriteProfileString("Colors", "UseDefault", "FALSE");
    ZVSettings::Load(nullptr);
    EXPECT_EQ(ZVSettings::GetDiffColor(), 0x00FF00u);
}

TEST_F(ZVSettingsTest, InheritedLineStyleCodes)
{
    // Names are matched with their case, and a text that is not known gives 0. "dashed" comes
    // right after the case with code 4, so its 0 also shows that the code of the previous load is
    // not kept.
    struct Case {
        const char* text;
        int code;
    } cases[] = {{"Dashed", 1}, {"Dotted", 2},  {"Dash_Dot", 3}, {"Dash_Dot_Dot", 4},
                 {"dashed", 0}, {"Solid", 0},   {"", 0}};
    for (const Case& c : cases) {
        own().WriteProfileString("DiagramViews", "InheritedLineStyle", c.text);
        ZVSettings::Load(nullptr);
        EXPECT_EQ(ZVSettings::GetInheritedLineStyle(), c.code) << c.text;
    }
}

TEST_F(ZVSettingsTest, OnDemandTextsAreReadAtEachCall)
{
    own().WriteProfileString("MergeLog", "StartMerge", "first");
    EXPECT_EQ(ZVSettings::GetStartMerge(nullptr), "first");
    // There is no Load between the two reads, so the second answer can only come from the profile
    // itself.
    own().WriteProfileString("MergeLog", "StartMerge", "second");
    EXPECT_EQ(ZVSettings::GetStartMerge(nullptr), "second");
    site("MergeLog", "SaveMerge", IProperty::String, "saved");
    EXPECT_EQ(ZVSettings::GetSaveMerge(&project), "saved");
    // The value was set on the project only, so a call without the project cannot reach it.
    EXPECT_EQ(ZVSettings::GetSaveMerge(nullptr), "");
}

TEST_F(ZVSettingsTest, ResetProfileValueRemovesTheOwnValue)
{
    own().WriteProfileString("DiffReport", "ReportHeader", "mine");
    ZVSettings::ResetProfileValue("DiffReport", "ReportHeader");
    std::string v;
    EXPECT_FALSE(own().GetProfileValue("DiffReport", "ReportHeader", v, ""));
    own().WriteProfileString("DiffReport", "Empty", "");
    ZVSettings::ResetProfileValue("DiffReport", "Empty");
    EXPECT_TRUE(own().GetProfileValue("DiffReport", "Empty", v, ""));
}

} // namespace

namespace {

// Two comparisons in one process: each answers the settings of its own projects, whichever loaded last.
TEST_F(ZVSettingsTest, EachComparisonKeepsTheValuesOfItsOwnProjects)
{
    IProject first, second;
    first.setSiteProperty("ZeltaVine", "DiffReport", "DiffPrefix", std::make_unique<IProperty>(IProperty::String, "first"));
    second.setSiteProperty("ZeltaVine", "DiffReport", "DiffPrefix", std::make_unique<IProperty>(IProperty::String, "second"));
    CZeltaVineGUIManager a(0), b(0);
    // The manager has to be made current before Load, because the loaded values are stored for
    // whichever manager is current at that moment.
    CZeltaVineManager::setGlobal(&a);
    ZVSettings::Load(&first);
    CZeltaVineManager::setGlobal(&b);
    ZVSettings::Load(&second);
    EXPECT_EQ(ZVSettings::GetDiffPrefix(), "second");
    CZeltaVineManager::setGlobal(&a);
    // Nothing is loaded again here: making the first manager current is enough to get its values
    // back.
    EXPECT_EQ(ZVSettings::GetDiffPrefix(), "first");
    // Besides selecting the process's own values, this takes back the pointer to a local manager
    // before the managers go out of scope.
    CZeltaVineManager::setGlobal(nullptr);
    EXPECT_EQ(ZVSettings::GetDiffPrefix(), "") << "no comparison: the process's own values";
}

} // namespace
