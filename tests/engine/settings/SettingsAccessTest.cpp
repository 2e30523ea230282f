/*
 * Checks the order in which a setting is looked up: override, profile, site property, factory
 * property, then the default. Each table row describes what the sources hold; arrange() clears the
 * old state, sets the sources up and returns the project to read with, and the getter for bool,
 * colour or string is then compared with the expected value. The overrides, the process profile
 * and the factory properties are shared beyond the fixture, so TearDown() has to clear them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"
#include "platform/util/IAppProfileService.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

using Text = std::optional<std::string>;

struct Prop {
    IProperty::Type type;
    std::string value;
};
using OptProp = std::optional<Prop>;

// One reading situation: what each source holds.
struct Sources {
    // In these fields nullopt means that the source holds nothing, while an empty text is an entry
    // that is there but empty; the tables test both.
    Text override;
    Text profile;
    OptProp site;
    OptProp factory;
    // When false, the getter receives a null project even if site or factory is filled.
    bool withProject = true;
};

constexpr const char* kSubject = "ZeltaVine";
constexpr const char* kSection = "Suppressions";
constexpr const char* kKey = "SuppressRenamePropagatedDiffs";

class SettingsAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IAppProfileService::SetProfileFolder(dir.path());
        profile.InitProfileName("SettingsAccessTest", "");
        // The getters take no profile argument, so the fixture's profile is made the one of the
        // process.
        IAppProfileService::SetProcessService(&profile);
        CZVSettingOverrides::reset();
    }
    void TearDown() override
    {
        // Runs while the profile and its folder are still in place, because clear() writes to the
        // profile.
        clear();
        IAppProfileService::SetProcessService(nullptr);
        IAppProfileService::SetProfileFolder({});
    }

    // Puts the sources in place; answers the project to read with.
    const IProject* arrange(const Sources& s)
    {
        // One fixture serves all rows of a table, so what an earlier row left behind must go
        // before the new sources are set.
        clear();
        if (s.override) CZVSettingOverrides::set(kKey, *s.override);
        if (s.profile) profile.WriteProfileString(kSection, kKey, *s.profile);
        if (s.site) project.setSiteProperty(kSubject, kSection, kKey, std::make_unique<IProperty>(s.site->type, s.site->value));
        if (s.factory)
            IProject::setFactoryProperty(kSubject, kSection, kKey,
                                         std::make_unique<IProperty>(s.factory->type, s.factory->value));
        // The properties are set either way; with null returned, a row can show that they are not
        // reached without a project.
        return s.withProject ? &project : nullptr;
    }
    void clear()
    {
        // Drops all overrides and not only the one for kKey, so overrides that a test sets under
        // other keys go as well.
        CZVSettingOverrides::reset();
        profile.WriteProfileString(kSection, kKey, nullptr);
        project.setSiteProperty(kSubject, kSection, kKey, nullptr);
        // Set through a static call and not on the project member, so it would outlive this
        // fixture.
        IProject::setFactoryProperty(kSubject, kSection, kKey, nullptr);
    }

    UtilTestDir dir;
    IAppProfileService profile;
    IProject project;
};

const OptProp kNone;
Prop boolProp(const char* v) { return {IProperty::Bool, v}; }
Prop colorProp(const char* v) { return {IProperty::Color, v}; }
Prop textProp(const char* v) { return {IProperty::String, v}; }

TEST_F(SettingsAccessTest, BoolFallsThroughEachSource)
{
    // Where a source should answer, def is the opposite of expected, so a default cannot pass for
    // it. In the second row the override "maybe" does not convert: the profile's "TRUE" is passed
    // over and so is def, and the site's "false" is the answer. An unconverted profile text, in
    // contrast, goes on to the site. A site property of the wrong type ends the search with the
    // default, even if the factory holds a fitting one.
    struct Case {
        const char* what;
        Sources sources;
        bool def;
        bool projectOnly;
        bool expected;
    } cases[] = {
        {"override wins over profile and project", {"TRUE", "FALSE", boolProp("false"), kNone}, false, false, true},
        {"override that does not convert skips the profile", {"maybe", "TRUE", boolProp("false"), kNone}, true, false, false},
        {"unconverted override, no project: default", {"maybe", "TRUE", kNone, kNone, false}, true, false, true},
        {"profile", {std::nullopt, "yes", boolProp("false"), kNone}, false, false, true},
        {"profile that does not convert falls to the site", {std::nullopt, "junk", boolProp("true"), kNone}, false, false, true},
        {"empty profile text falls through", {std::nullopt, "", kNone, boolProp("true")}, false, false, true},
        {"site before factory", {std::nullopt, std::nullopt, boolProp("false"), boolProp("true")}, true, false, false},
        {"factory", {std::nullopt, std::nullopt, kNone, boolProp("true")}, false, false, true},
        {"property of another type gives the default", {std::nullopt, std::nullopt, textProp("TRUE"), kNone}, false, false, false},
        {"colour typed site is not looked past", {std::nullopt, std::nullopt, colorProp("1"), boolProp("true")}, false, false, false},
        {"nothing: default", {std::nullopt, std::nullopt, kNone, kNone}, true, false, true},
        {"no project: default", {std::nullopt, std::nullopt, boolProp("false"), kNone, false}, true, false, true},
        {"project only ignores override and profile", {"TRUE", "TRUE", boolProp("false"), kNone}, true, true, false},
    };
    for (const Case& c : cases) {
        const IProject* p = arrange(c.sources);
        EXPECT_EQ(ZVSettingsAccess::getBoolProperty(p, kSubject, kSection, kKey, c.def, c.projectOnly), c.expected)
            << c.what;
    }
}

TEST_F(SettingsAccessTest, OverrideIsKeyedByKeyAlone)
{
    CZVSettingOverrides::set(kKey, "TRUE");
    // Subject and section match nothing that was set and there is no project, so only the key can
    // have led to the override.
    EXPECT_TRUE(ZVSettingsAccess::getBoolProperty(nullptr, "Other", "AnotherSection", kKey, false));
    std::string out;
    EXPECT_EQ(ZVSettingsAccess::getStringProperty(nullptr, out, "Other", "AnotherSection", kKey), "TRUE");
}

TEST_F(SettingsAccessTest, ColorFallsThroughEachSource)
{
    // The first number of the text lands in the lowest byte: "255,0,0" gives 0x0000FF and
    // "0,0,255" gives 0xFF0000, while 153 is 0x99 in each byte. The default 0x123456 matches none
    // of the texts, so it shows clearly when no source answered. As with bool, the unconverted
    // override "red" skips the profile, but a bad profile text goes on to the site.
    struct Case {
        const char* what;
        Sources sources;
        bool projectOnly;
        std::uint32_t expected;
    } cases[] = {
        {"override", {"255,0,0", "0,0,255", colorProp("0,255,0"), kNone}, false, 0x0000FF},
        {"unconverted override skips the profile", {"red", "0,0,255", colorProp("0,255,0"), kNone}, false, 0x00FF00},
        {"profile", {std::nullopt, "0,0,255", colorProp("0,255,0"), kNone}, false, 0xFF0000},
        {"site", {std::nullopt, "not a colour", colorProp("0,255,0"), colorProp("1,1,1")}, false, 0x00FF00},
        {"factory", {std::nullopt, std::nullopt, kNone, colorProp("153,153,153")}, false, 0x999999},
        {"bool typed property: default", {std::nullopt, std::nullopt, boolProp("true"), kNone}, false, 0x123456},
        {"project only", {"255,0,0", std::nullopt, kNone, colorProp("0,255,0")}, true, 0x00FF00},
        {"nothing: default", {std::nullopt, std::nullopt, kNone, kNone}, false, 0x123456},
        {"no project: default", {std::nullopt, "bad", colorProp("0,255,0"), kNone, false}, false, 0x123456},
    };
    for (const Case& c : cases) {
        const IProject* p = arrange(c.sources);
        EXPECT_EQ(ZVSettingsAccess::getColorProperty(p, kSubject, kSection, kKey, 0x123456, c.projectOnly), c.expected)
            << c.what;
    }
}

TEST_F(SettingsAccessTest, StringFallsThroughEachSource)
{
    // Text needs no conversion, so being empty takes the place of failing to convert: an empty
    // override skips the profile and lets the project answer, and an empty profile text goes on to
    // the project. The property type does not matter here, so a Bool property holding "TRUE" gives
    // that text.
    struct Case {
        const char* what;
        Sources sources;
        bool projectOnly;
        const char* expected;
    } cases[] = {
        {"override", {"over", "prof", textProp("site"), kNone}, false, "over"},
        {"empty override: profile not asked, project answers", {"", "prof", textProp("site"), kNone}, false, "site"},
        {"profile", {std::nullopt, "prof", textProp("site"), kNone}, false, "prof"},
        {"empty profile: project", {std::nullopt, "", kNone, textProp("factory")}, false, "factory"},
        {"site of any type", {std::nullopt, std::nullopt, boolProp("TRUE"), textProp("factory")}, false, "TRUE"},
        {"project only ignores the override", {"over", "prof", textProp("site"), kNone}, true, "site"},
        {"nothing: empty", {std::nullopt, std::nullopt, kNone, kNone}, false, ""},
        {"no project: empty", {std::nullopt, std::nullopt, textProp("site"), kNone, false}, false, ""},
    };
    for (const Case& c : cases) {
        const IProject* p = arrange(c.sources);
        // Starts with old content to show that the getter overwrites it, even when no source has a
        // value and the result is empty.
        std::string out = "stale";
        EXPECT_EQ(ZVSettingsAccess::getStringProperty(p, out, kSubject, kSection, kKey, c.projectOnly), c.expected)
            << c.what;
        // The value comes back both as the result and in out, and the two must agree.
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST_F(SettingsAccessTest, GeneralSwitchesReadAndWriteTheProfileOnly)
{
    // The override and the site property both say "TRUE", yet the first read below gives false,
    // its default: general switches look at neither of them.
    CZVSettingOverrides::set("ReverseDiffOrder", "TRUE");
    project.setSiteProperty(kSubject, IPN::General, "ReverseDiffOrder", std::make_unique<IProperty>(IProperty::Bool, "TRUE"));
    EXPECT_FALSE(ZVSettingsAccess::isGeneralSettingOn("ReverseDiffOrder", false));
    EXPECT_TRUE(ZVSettingsAccess::writeGeneralProfileString("ReverseDiffOrder", "on"));
    EXPECT_EQ(profile.GetProfileString(IPN::General, "ReverseDiffOrder"), "on");
    // Now true against a default of false, so the "on" just written to the profile is what
    // answers.
    EXPECT_TRUE(ZVSettingsAccess::isGeneralSettingOn("ReverseDiffOrder", false));
    // A null text takes the entry out, and the next read is left to its default.
    EXPECT_TRUE(ZVSettingsAccess::writeGeneralProfileString("ReverseDiffOrder", nullptr));
    EXPECT_TRUE(ZVSettingsAccess::isGeneralSettingOn("ReverseDiffOrder", true));
}

TEST(StringTable, KnownAndUnknownIds)
{
    EXPECT_EQ(ZVSettingsAccess::loadResString(43431), "Don't ask me again. Use my current reply as default.");
    EXPECT_EQ(ZVSettingsAccess::loadResString(29002),
              "Inconsistency encountered:\nThe default package that you have selected is not in merge. Correct this "
              "condition and try again.");
    // An id without a text gives an empty string.
    EXPECT_EQ(ZVSettingsAccess::loadResString(1), "");
}

} // namespace
