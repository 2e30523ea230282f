/*
 * Runs the organizer's steps on small hand-made menus: building from a provider's records and the
 * host's menus, merging a classic menu in, and tidying the result. A test sets the records through
 * a callback, which the organizer under test wraps in a provider, and then compares the finished
 * menu with a flat list of text lines. Where several steps run, the order is build, merge,
 * cleanup, since a build leaves a placeholder and doubled separators for the later steps. The
 * fixture supplies the model, an environment of this program's type and the release of kept
 * submenu lists.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gemdi/contextmenus/IDObjectUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMOrganizer.h"
#include "platform/fx/CMenu.h"
#include "platform/fx/IEnvironmentInterface.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IAbsEnvironmentInterface.h"
#include "platform/repository/IProject.h"
#include "tests/contextmenus/ScriptedUCMProvider.h"
#include "tests/support/ModelBuilder.h"

namespace {

using Context = IUCMProvider::ContextType;
using Fill = std::function<void(MenuStructure*)>;

// A provider whose records the test gives.
class ScriptedMetaclassProvider : public IMetaclassUCMProvider {
public:
    explicit ScriptedMetaclassProvider(Fill fill) : m_fill(std::move(fill)) {}
    // Element and number are ignored, so the records are the same whatever the host shows.
    void fillMenu(MenuStructure* menu, IDObject*, unsigned) override { m_fill(menu); }

private:
    Fill m_fill;
};

// The organizer with the base provider, or a scripted one when given.
class TestOrganizer : public UCMOrganizer {
public:
    // The point where a build gets its records. A set callback wins; an empty one tests false and
    // the base class chooses. The provider receives a copy of the callback, so state that must
    // last from one build to the next has to be captured by reference.
    std::unique_ptr<IMetaclassUCMProvider> createProvider(const IDObject* element) override
    {
        if (fill) return std::make_unique<ScriptedMetaclassProvider>(fill);
        return UCMOrganizer::createProvider(element);
    }
    // Empty at first, so a test that leaves it alone works with the base class's providers.
    Fill fill;
};

// One line per entry, popups indented; "(off)" for disabled ones.
void dump(const CMenu& menu, std::vector<std::string>& out, const std::string& indent)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        const CMenu::Item* item = menu.GetItem(i);
        std::string line = indent + (item->separator ? "-" : item->popup ? ">" + item->text : item->text);
        // A popup record without a submenu has a null popup pointer, so it is written like a plain
        // entry with its number, as in "Select Link 0".
        if (!item->separator && !item->popup) line += " " + std::to_string(item->id);
        if (!item->separator && !item->enabled) line += " (off)";
        out.push_back(line);
        if (item->popup) dump(*item->popup, out, indent + "  ");
    }
}

std::vector<std::string> dump(const CMenu& menu)
{
    std::vector<std::string> out;
    dump(menu, out, "");
    return out;
}

class OrganizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRepositoryMetaclasses();
        registerGraphicsMetaclasses();
        cls = builder.cls(builder.package("P"), "C");
    }
    // Lists kept through the handler's static functions would otherwise last into the next test.
    void TearDown() override { UCMDynamicSubmenuHandler::freeAll(); }

    // The organizer is not given an environment. A test that needs the other type constructs a
    // second one, and builds after that follow it.
    IAbsEnvironmentInterface environment{IAbsEnvironmentInterface::ZeltaVineEnvironment};
    ModelBuilder builder;
    IClass* cls = nullptr;
    TestOrganizer organizer;
};

TEST_F(OrganizerTest, ConstructingItRegistersIt)
{
    // The fixture makes no registration call; constructing its organizer member is enough for both
    // lookups to find it.
    EXPECT_EQ(IUCMProviderFactory::instance(), &organizer);
    EXPECT_EQ(UCMOrganizer::Instance(), &organizer);
}

TEST_F(OrganizerTest, GroupsAreWrittenInTheirOrderWithOneSeparatorBetween)
{
    // The last argument chooses the group. The records arrive for groups 2, 0, 3, 64 and 32 and
    // come out as 0, 2, 32, 64; the one for 3 is dropped.
    organizer.fill = [](MenuStructure* menu) {
        menu->addTextItem("Edit", 2, 2);
        menu->addTextItem("General", 1, 0);
        menu->addTextItem("Hidden", 3, 3);   // no group of the ten
        menu->addTextItem("Display", 4, 64);
        menu->addTextItem("Code", 5, 32);
    };
    ScriptedUCMProvider host(cls, Context::Diagram);
    host.classic = std::make_unique<CMenu>();
    host.classic->AppendMenu(0, 6, "Classic");
    host.environment = std::make_unique<CMenu>();
    host.environment->AppendMenu(0, 7, "Environment");
    CMenu menu;
    organizer.buildMenu(&menu, &host);
    EXPECT_EQ(organizer.context(), 2u);
    // The host's environment entries lead and its classic entries close the menu. The line "
    // 11111" is an entry with empty text that marks a place; cleanup removes it and leaves one of
    // the two separators around it, so Edit and Code end up one separator apart.
    EXPECT_EQ(dump(menu), (std::vector<std::string>{"Environment 7", "-", "General 1", "-", "Edit 2", "-",
                                                    " 11111", "-", "Code 5", "-", "Display 4", "-", "Classic 6"}));
    organizer.cleanupMenu(&menu);
    EXPECT_EQ(dump(menu), (std::vector<std::string>{"Environment 7", "-", "General 1", "-", "Edit 2", "-", "Code 5",
                                                    "-", "Display 4", "-", "Classic 6"}));
}

TEST_F(OrganizerTest, ProgramOwnNumbersOfTheProviderNeverReachTheMenu)
{
    MenuStructure* sub = nullptr;
    organizer.fill = [&sub](MenuStructure* menu) {
        menu->addTextItem("Provider next", 38902, 0);
        menu->addTextItem("Provider features", 37199, 0);
        // This list dies with the callback, while the menu record needs its submenu until the
        // build has read it. Hence keepList, whose result outlives the callback and is freed in
        // TearDown.
        MenuStructure local;
        local.addTextItem("Provider report", 38942, 8);
        local.addTextItem("Provider base", 38946, 8);
        local.addTextItem("Provider zoom", 39011, 8);
        local.addTerminator();
        sub = UCMDynamicSubmenuHandler::keepList(&local);
        menu->addTextSubmenuList("Sub", sub, 8);
    };
    ScriptedUCMProvider host(cls, Context::Diagram);
    host.classic = std::make_unique<CMenu>();
    host.classic->AppendMenu(0, 38902, "Next diff\tCtrl+Down");
    host.classic->AppendMenu(0, 38942, "Report Differences");
    CMenu menu;
    organizer.buildMenu(&menu, &host);
    // The build has already been given the same classic menu through the host. Merging it again
    // must not double anything: 38902 and 38942 are each expected once.
    organizer.mergeMenus(host.classic.get(), &menu);
    organizer.cleanupMenu(&menu);
    // Of the provider's five numbers 37199 and 39011 remain. 38902 and 38942 show the host's texts
    // instead of the provider's, and 38946, which the host does not offer, is gone.
    EXPECT_EQ(dump(menu), (std::vector<std::string>{"Provider features 37199", "-", ">Sub", "  Provider zoom 39011",
                                                    "-", "Next diff\tCtrl+Down 38902", "Report Differences 38942"}));

    // Another environment keeps them.
    IAbsEnvironmentInterface other(IAbsEnvironmentInterface::ModellingToolEnvironment);
    CMenu elsewhere;
    organizer.buildMenu(&elsewhere, &host);
    // The number sits inside the "Sub" popup, so the search has to go down into submenus.
    EXPECT_NE(elsewhere.FindMenuHolding(38946), nullptr);
    // The host still offers its own 38902, "Next diff", so this text shows that the provider's
    // record is the one found first.
    EXPECT_EQ(elsewhere.GetMenuStringById(38902), "Provider next");
}

TEST_F(OrganizerTest, TheBaseProvidersFeaturesInTheRestrictedContextIsDropped)
{
    // No callback is set, so the records come from the base class's provider. Finding Copy at the
    // end shows that the two missing numbers are not the result of an empty menu.
    ScriptedUCMProvider host(cls, Context::Restricted);
    CMenu menu;
    organizer.buildMenu(&menu, &host);
    organizer.cleanupMenu(&menu);
    EXPECT_EQ(menu.FindMenuHolding(38946), nullptr);
    EXPECT_EQ(menu.FindMenuHolding(37199), nullptr);
    EXPECT_NE(menu.FindMenuHolding(57634), nullptr);   // Copy
}

// An environment of the other type whose selection the test gives.
class SelectingEnvironment : public IAbsEnvironmentInterface, public ISelectionInterface {
public:
    // The object is environment and selection in one: selection() returns the object itself, and
    // so the organizer sees whatever element the test has put in "selected".
    SelectingEnvironment() : IAbsEnvironmentInterface(ModellingToolEnvironment) {}
    IDObject* GetSelectedElement() override { return selected; }
    IGEMainFrameInterface* GetMainFrameInterface() override { return nullptr; }
    // Not owned; null stands for no selection.
    IDObject* selected = nullptr;

protected:
    ISelectionInterface* selection() override { return this; }
};

TEST_F(OrganizerTest, StoredProxyAndRemoteLinkStatesDecideTheAddNewGroup)
{
    struct Case {
        const char* name;
        std::function<void(IClass*)> store;
        bool remoteLinkDisabled, proxySelected;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> addNew = {">&Add New", "  Class 3"};
    const std::vector<std::string> both = {">&Add New", "  Class 3", "Link to Remote Requirement... 65274"};
    // The link entry needs both halves: a manager named on the project and the flag on the
    // element. The flag alone is a case of its own below and gives no link.
    auto linkable = [this](IClass* c) {
        builder.project().setAttr("proxyElementManager", "Requirements");
        c->setAttr("isOSLCLinkable", "1");
    };
    const std::vector<Case> cases = {
        {"nothing stored", [](IClass*) {}, false, false, addNew},
        {"a proxy element", [](IClass* c) { c->setAttr("isProxy", "1"); }, false, false, {}},
        {"from the model server, writable", [](IClass* c) { c->setAttr("loadFromVNMode", "1"); }, false, false, addNew},
        {"from the model server, read-only",
         [](IClass* c) {
             c->setAttr("loadFromVNMode", "1");
             c->setReadOnly(true);
         },
         false, false, {}},
        {"linkable without a proxy-element manager", [](IClass* c) { c->setAttr("isOSLCLinkable", "1"); }, false,
         false, addNew},
        {"linkable with a manager", linkable, false, false, both},
        {"linkable, links disabled by the host", linkable, true, false, addNew},
        {"linkable, a proxy element selected", linkable, false, true, addNew},
    };
    SelectingEnvironment other;
    ISubsystem* pkg = builder.package("Cases");
    IClass* proxy = builder.cls(pkg, "Proxy");
    proxy->setAttr("isProxy", "1");
    int n = 0;
    for (const Case& c : cases) {
        // All cases share the project, so the attribute set by "linkable" has to go before the
        // next case; the element's own states need no reset because each case gets a new element.
        builder.project().removeAttr("proxyElementManager");
        IClass* element = builder.cls(pkg, "E" + std::to_string(n++));
        c.store(element);
        other.selected = c.proxySelected ? proxy : nullptr;
        // A callback that does nothing is still a set callback. It selects the scripted provider
        // with no records, so the menu holds just what the host and the stored states bring.
        organizer.fill = [](MenuStructure*) {};
        ScriptedUCMProvider host(element, Context::Browser);
        host.remoteLinkDisabled = c.remoteLinkDisabled;
        // The host owns this menu, so it is made anew for each case.
        host.addNew = std::make_unique<CMenu>();
        host.addNew->AppendMenu(0, 3, "Class");
        CMenu menu;
        organizer.buildMenu(&menu, &host);
        organizer.cleanupMenu(&menu);
        EXPECT_EQ(dump(menu), c.expected) << c.name;
    }
}

TEST_F(OrganizerTest, MergingInsertsBeforeThePlaceholderInReverseAndKeepsAddNew)
{
    CMenu unified;
    unified.AppendMenu(0, 1, "First");
    unified.AppendMenu(0, UCMOrganizer::kPlaceholderCommand, "");
    unified.AppendMenu(0, 2, "Last");
    auto addNew = std::make_unique<CMenu>();
    addNew->AppendMenu(0, 3, "Unified new");
    unified.AppendMenu(CMenu::kPopup, 0, "&Add New", std::move(addNew));
    // The classic menu below has "New text" under another number, 38881. The merge carries that
    // text over to this entry and keeps the number 38793.
    unified.AppendMenu(0, 38793, "Old text");

    CMenu classic;
    classic.AppendMenu(0, 10, "A");
    classic.AppendMenu(CMenu::kSeparator, 0, "");
    classic.AppendMenu(0, 11, "B");
    // Number 1 is already in the unified menu, so this entry is not inserted and "First" keeps its
    // text.
    classic.AppendMenu(0, 1, "First again");
    classic.AppendMenu(0, 38881, "New text");
    auto classicNew = std::make_unique<CMenu>();
    classicNew->AppendMenu(0, 4, "Classic new");
    classic.AppendMenu(CMenu::kPopup, 0, "&Add New", std::move(classicNew));
    auto zoom = std::make_unique<CMenu>();
    zoom->AppendMenu(0, 5, "In");
    classic.AppendMenu(CMenu::kPopup, 0, "&Zoom", std::move(zoom));
    auto extra = std::make_unique<CMenu>();
    extra->AppendMenu(0, 6, "Inside");
    classic.AppendMenu(CMenu::kPopup, 0, "Extra", std::move(extra));

    IAbsEnvironmentInterface other(IAbsEnvironmentInterface::ModellingToolEnvironment);
    organizer.mergeMenus(&classic, &unified);
    // Of the classic entries A, B and Extra are inserted, the last one foremost: Extra, B, A, in
    // the place of the placeholder. The separator, the repeated number 1 and the "&Zoom" popup are
    // left out, and "&Add New" keeps the unified content.
    EXPECT_EQ(dump(unified), (std::vector<std::string>{"First 1", ">Extra", "  Inside 6", "B 11", "A 10", "Last 2",
                                                       ">&Add New", "  Unified new 3", "New text 38793"}));
}

TEST_F(OrganizerTest, TidyingSeparatorsEmptyEntriesAndPopups)
{
    CMenu menu;
    menu.AppendMenu(CMenu::kSeparator, 0, "");
    menu.AppendMenu(CMenu::kSeparator, 0, "");
    menu.AppendMenu(0, 57635, "Cut");
    menu.AppendMenu(CMenu::kSeparator, 0, "");
    menu.AppendMenu(CMenu::kPopup, 0, "Empty");
    menu.AppendMenu(CMenu::kSeparator, 0, "");
    organizer.cleanupMenu(&menu);
    // Both leading separators go. Removing the empty popup brings two separators together, and one
    // of them stays, even at the end of the menu.
    EXPECT_EQ(dump(menu), (std::vector<std::string>{"Cut 57635", "-"}));

    CMenu nested;
    auto sub = std::make_unique<CMenu>();
    // An entry without text is removed like the placeholder, here inside a popup, which shows that
    // tidying goes down into submenus.
    sub->AppendMenu(0, 1, "");
    sub->AppendMenu(CMenu::kSeparator, 0, "");
    sub->AppendMenu(0, 2, "Kept");
    sub->AppendMenu(CMenu::kSeparator, 0, "");
    nested.AppendMenu(CMenu::kPopup, 0, "Sub", std::move(sub));
    nested.AppendMenu(0, UCMOrganizer::kPlaceholderCommand, "");
    organizer.cleanupMenu(&nested);
    // The separator after a removed entry counts as following a non-separator.
    EXPECT_EQ(dump(nested), (std::vector<std::string>{">Sub", "  -", "  Kept 2"}));
    // A null menu has to be accepted; the check is that the call returns.
    organizer.cleanupMenu(nullptr);
}

// A popup record without a submenu (a disabled element choice) is written as its title, disabled, and tidying keeps
// it; a popup over a table that ends up empty still goes.
TEST_F(OrganizerTest, APopupRecordWithoutASubmenuKeepsItsTitleDisabled)
{
    // Being static, the table can be used in the callback without a capture and stays valid as
    // long as the record points to it.
    static MenuData empty[1];
    MenuData::resetTable(empty, 1);
    organizer.fill = [](MenuStructure* menu) {
        menu->addTextItemEx("Select Message", 0, 8, nullptr, MenuData::kPopup | MenuData::kDisabled, nullptr);
        // Without kDisabled the title comes out enabled, so the missing submenu alone does not
        // grey an entry.
        menu->addTextItemEx("Select Link", 0, 8, nullptr, MenuData::kPopup, nullptr);
        menu->addTextSubmenuTable("Realization Of ", empty, 8);
    };
    ScriptedUCMProvider host(cls, Context::Diagram);
    CMenu menu;
    organizer.buildMenu(&menu, &host);
    organizer.cleanupMenu(&menu);
    EXPECT_EQ(dump(menu), (std::vector<std::string>{"Select Message 0 (off)", "Select Link 0"}));
}

TEST_F(OrganizerTest, ASecondBuildStartsFromEmptyGroups)
{
    // Counts builds and is captured by reference: each new provider gets a copy of the callback,
    // and a counter stored inside it would start at 0 again.
    int round = 0;
    organizer.fill = [&round](MenuStructure* menu) {
        if (round++ == 0) menu->addTextItem("Only first", 1, 0);
        menu->addTextItem("Both", 2, 2);
    };
    ScriptedUCMProvider host(cls, Context::Diagram);
    CMenu first, second;
    organizer.buildMenu(&first, &host);
    organizer.buildMenu(&second, &host);
    organizer.cleanupMenu(&second);
    // "Only first" went into group 0 during the first build. Had the groups not been emptied, it
    // would show here, and "Both" would appear twice.
    EXPECT_EQ(dump(second), (std::vector<std::string>{"Both 2"}));
    // No host, no element: the menu stays as given.
    CMenu untouched;
    untouched.AppendMenu(0, 9, "Mine");
    organizer.buildMenu(&untouched, nullptr);
    // The host exists but its element is null, which is a separate early exit from the null host
    // above.
    ScriptedUCMProvider empty(nullptr, Context::Diagram);
    organizer.buildMenu(&untouched, &empty);
    EXPECT_EQ(dump(untouched), (std::vector<std::string>{"Mine 9"}));
}

// Each part keeps its first character and the rest goes to lower case.
TEST_F(OrganizerTest, AcceleratorTextsAreCapitalisedWords)
{
    struct Case {
        std::string in, out;
    };
    // The first character is kept and not raised, so "cTRL+D" gives "ctrl+D". In "ALT++" the parts
    // after the first plus are empty, and both plus signs survive.
    for (const Case& c : std::vector<Case>{{"CTRL+SHIFT+DEL", "Ctrl+Shift+Del"}, {"cTRL+D", "ctrl+D"}, {"", ""},
                                           {"F5", "F5"}, {"ALT++", "Alt++"}}) {
        // The function changes its argument in place, so it works on a copy and the input remains
        // for the failure message.
        std::string name = c.in;
        UCMOrganizer::formatAcceleratorText(name);
        EXPECT_EQ(name, c.out) << c.in;
    }
}

} // namespace
