/*
 * Checks how a profile lookup goes from the program's own profile to the family profile, and what
 * keeps a value from being taken from there. The tests write through own() and family() and read
 * back through the lookup helper, which asks the service for the value. The ignore switch is read
 * once and then kept, so a test that changes it midway sees the change only after resetting the
 * fallback state.
 */
#include "platform/util/QlEnvVar.h"
#include "tests/app/settings/AppSettingsFixture.h"

namespace {

using AppProfileServiceTest = AppSettingsFixture;

std::string lookup(IAppProfileService& s, const char* section, const char* key, bool* found = nullptr)
{
    // The start value shows up in a comparison if the service leaves the text alone, so a miss has
    // to overwrite it with the default that was passed in.
    std::string v = "stale";
    bool f = s.GetProfileValue(section, key, v, "");
    if (found) *found = f;
    return v;
}

TEST_F(AppProfileServiceTest, ProfilesAreSeparateFiles)
{
    EXPECT_EQ(own().GetProfilePath(), dir.file("ZeltaVine.ini"));
    EXPECT_EQ(family().GetProfilePath(), dir.file("quillane.ini"));
}

TEST_F(AppProfileServiceTest, OwnProfileFirstThenFamily)
{
    own().WriteProfileString("General", "Both", "own");
    family().WriteProfileString("General", "Both", "family");
    family().WriteProfileString("General", "FamilyOnly", "family");
    bool found = false;
    EXPECT_EQ(lookup(service, "General", "Both"), "own");
    EXPECT_EQ(lookup(service, "General", "FamilyOnly", &found), "family");
    EXPECT_TRUE(found);
    EXPECT_EQ(lookup(service, "General", "Nowhere", &found), "");
    EXPECT_FALSE(found);

    // The readers of the utility library go through the fallback; typed reads use the own profile only.
    std::string v;
    EXPECT_EQ(qlGetEnvVar("General", "FamilyOnly", v), 1);
    EXPECT_EQ(v, "family");
    family().WriteProfileString("General", "Number", "5");
    // The 5 stands in the family profile only, so the 1 that comes back is the default passed in
    // the call.
    EXPECT_EQ(service.GetProfileInt("General", "Number", 1), 1);
}

TEST_F(AppProfileServiceTest, ExcludedSectionsAndKeysAreNotTakenFromTheFamily)
{
    // Blanks before the first item do not count, since A is excluded below, but the blank after
    // the comma stays part of the second item.
    own().WriteProfileString("General", "IgnoreQuillaneINIItemList", "  A, B ");
    family().WriteProfileString("Recent File List", "File1", "/x.qpj");
    family().WriteProfileString("Settings", "Recent File List", "y");
    family().WriteProfileString("A", "Key", "in A");
    family().WriteProfileString("Section", "A", "key A");
    family().WriteProfileString("Section", "B", "key B");
    family().WriteProfileString("Section", "a", "lower a");
    bool found = true;
    // An item is matched against section names and key names alike: A shuts out the whole section
    // A and also the key A of another section. "Recent File List" is shut out in both places
    // without being listed. Other/Key was not written at all and is a plain miss.
    struct Case {
        const char* section;
        const char* key;
        bool found;
    } cases[] = {{"Recent File List", "File1", false},
                 {"Settings", "Recent File List", false},
                 {"A", "Key", false},
                 {"Section", "A", false},
                 {"Section", "B", true},   // " B" is listed, with its blank
                 {"Other", "Key", false}};
    for (const Case& c : cases) {
        lookup(service, c.section, c.key, &found);
        EXPECT_EQ(found, c.found) << c.section << "/" << c.key;
    }
}

TEST_F(AppProfileServiceTest, IgnoreSwitchTurnsTheFallbackOffOncePerProcess)
{
    family().WriteProfileString("General", "FamilyOnly", "family");
    // This has to be written before the first lookup, because that lookup settles the switch for
    // the rest of the process.
    own().WriteProfileString("General", "IgnoreQuillaneINI", "TRUE");
    bool found = true;
    lookup(service, "General", "FamilyOnly", &found);
    EXPECT_FALSE(found);
    // Read once: a later change takes effect at the next start.
    own().WriteProfileString("General", "IgnoreQuillaneINI", "FALSE");
    lookup(service, "General", "FamilyOnly", &found);
    EXPECT_FALSE(found);
    // Stands for the next program start: the switch is read again, now as FALSE, and the family
    // value is found.
    CZVAppProfileService::ResetFallbackStateForTests();
    EXPECT_EQ(lookup(service, "General", "FamilyOnly", &found), "family");
    EXPECT_TRUE(found);
}

TEST_F(AppProfileServiceTest, SwitchesInTheFamilyProfileDoNotCount)
{
    // The list names the very key that is looked up, so the lookup would miss if either of these
    // two family entries were obeyed.
    family().WriteProfileString("General", "IgnoreQuillaneINI", "TRUE");
    family().WriteProfileString("General", "IgnoreQuillaneINIItemList", "Key");
    family().WriteProfileString("General", "Key", "family");
    bool found = false;
    EXPECT_EQ(lookup(service, "General", "Key", &found), "family");
    EXPECT_TRUE(found);
}

} // namespace
