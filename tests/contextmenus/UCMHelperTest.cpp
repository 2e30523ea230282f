/*
 * Checks how menus are pruned, searched, replaced and turned into records by UCMHelper. The
 * pruning rows build one menu with the commands and popups listed below, prune it for an element,
 * context, diagram and environment, and compare what is left with the full set minus the names a
 * row lists. The other tests build small menus by hand, where position, depth and letter case
 * matter. Pruning and conversion also read global state, namely the current provider, environment
 * and project, so a test must set these up before the call and not leave them pointing at its own
 * objects.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMHelper.h"
#include "gemdi/contextmenus/UCMTexts.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CMenu.h"
#include "platform/repository/IAbsEnvironmentInterface.h"
#include "platform/repository/IProperty.h"
#include "tests/contextmenus/ScriptedUCMProvider.h"
#include "tests/support/ModelBuilder.h"

namespace {

// The fixture appends its popups with id 0, so they can be told apart only by their text, which
// this looks up by string id.
std::string text(unsigned id) { return std::string(ZVStringTable::get(id)); }

// The position in this list decides where a command lands in the fixture menu, so moving an entry
// also changes the depth at which it is tested. The last one, 37199, is in no removal list and
// must survive each row.
const std::vector<unsigned> kCommands = {
    43151, 64335, 36778, 64337, 57632, 43132, 38864, 39003, 42019, 42010, 42025, 42023, 64669, 64666, 65109, 5533,
    43153, 5500, 43156, 64311, 48314, 8094, 29950, 4846, 38781, 42004, 42028, 38798, 4847, 8095, 38871, 38873,
    30787, 37353, 65208, 37261, 37199};
const std::vector<unsigned> kPopups = {UCMTexts::AssociatedImage, UCMTexts::AddNew,   UCMTexts::UnitPopup,
                                       UCMTexts::ConfigurationManagement, UCMTexts::ChangeTo,
                                       UCMTexts::Refactor, UCMTexts::NavigatePopup, UCMTexts::Ports};

// Every command and popup pruning knows, half the commands inside a popup that stays.
CMenu fixtureMenu()
{
    // Even positions go to the top level and odd ones into "Keep": 43151 at position 0 is on top,
    // 64335 at position 1 is nested. Pruning therefore has to reach into popups to remove 64335.
    CMenu menu;
    auto keep = std::make_unique<CMenu>();
    for (std::size_t i = 0; i < kCommands.size(); ++i)
        (i % 2 ? *keep : menu).AppendMenu(0, kCommands[i], "c" + std::to_string(kCommands[i]));
    // Appending hands the popup over to the menu and leaves keep empty, so this must come after
    // the loop that fills it.
    menu.AppendMenu(CMenu::kPopup, 0, "Keep", std::move(keep));
    for (unsigned id : kPopups) {
        auto popup = std::make_unique<CMenu>();
        // The entry keeps the popup from being empty. Its id, 1, is not in kCommands, so left()
        // does not count it.
        popup->AppendMenu(0, 1, "inside");
        menu.AppendMenu(CMenu::kPopup, 0, text(id), std::move(popup));
    }
    return menu;
}

// What is left: the commands, then the popups by string id, as strings.
std::set<std::string> left(const CMenu& menu)
{
    // Commands are looked for at any depth, popups only at the top level and by text. A command
    // that merely moved to another popup would still count as left.
    std::set<std::string> out;
    for (unsigned id : kCommands)
        if (menu.FindMenuHolding(id)) out.insert(std::to_string(id));
    for (unsigned id : kPopups)
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
            if (menu.GetSubMenu(i) && menu.GetMenuString(i) == text(id)) out.insert("popup " + text(id));
    return out;
}

std::set<std::string> allBut(const std::vector<std::string>& removed)
{
    // Starts from an unpruned menu and takes the names out one by one. Each erase must hit exactly
    // one entry, so a misspelt name, or one listed twice in a row, fails here instead of weakening
    // the comparison.
    std::set<std::string> out = left(fixtureMenu());
    for (const std::string& r : removed) EXPECT_EQ(out.erase(r), 1u) << r;
    return out;
}

// The removals that come on top of a row's own when the environment is 2. The popup names are
// written out, while left() takes them from the string table, so a changed text in the table makes
// allBut() fail.
std::vector<std::string> zeltaVineRemovals(bool behaviour)
{
    std::vector<std::string> out = {"popup &Add New", "popup Unit", "popup &Configuration Management", "popup Change to",
                                    "popup Refactor", "popup Associated Image", "popup Navigate", "popup Ports",
                                    "64337"};
    for (unsigned id : {38864, 39003, 42019, 42010, 42025, 42023, 64669, 64666, 65109, 5533, 43153, 5500, 43156,
                        64311, 48314, 8094, 29950, 4846, 38781, 42004, 42028, 38798, 4847, 8095, 38871, 38873, 30787,
                        37353, 65208})
        out.push_back(std::to_string(id));
    // Outside a behaviour diagram 36778 goes as well. Inside one it stays unless the row adds it,
    // as the activity graph row does; listing it in both places would trip allBut().
    if (!behaviour) out.push_back("36778");
    return out;
}

// Takes the first list by value and appends to that copy, so shared lists such as image stay
// unchanged from row to row.
std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(UCMHelperPrune, RowsOfElementContextDiagramAndEnvironment)
{
    ModelBuilder builder;
    ISubsystem* pkg = builder.package("P");
    IClass* cls = builder.cls(pkg, "C");
    auto* matrix = builder.make<IMatrixInstance>(pkg, "M");
    auto* activity = builder.make<IActivityGraph>(cls, "A");
    auto* stereotype = builder.make<IStereotype>(pkg, "S");
    auto* comment = builder.make<IComment>(pkg, "N");
    IMSC* msc = builder.sequenceDiagram(pkg, "Seq");
    IClassifierRole* role = builder.role(msc, "r");
    auto* statechartDiagram = builder.make<IStateChartDiagram>(pkg, "SD");
    // The collaboration row expects 43132 to go because of this owner, so the test stops here if
    // the builder sets up roles differently.
    ASSERT_NE(dynamic_cast<ICollaboration*>(role->getOwner()), nullptr);

    // One row: the environment number, the element and context given to pruneMenu, whether the
    // host shows a statechart diagram, and the names that must be gone. Contexts 1, 2 and 4 are
    // browser, diagram and restricted, as the row names say.
    struct Case {
        const char* name;
        int environment;
        IDObject* element;
        unsigned context;
        bool behaviour;
        std::vector<std::string> removed;
    };
    // These two go together in contexts 1 and 4 and stay in a diagram. The stereotype row is the
    // exception: it keeps them in the browser.
    const std::vector<std::string> image = {"64337", "popup Associated Image"};
    // 64335 is in each row's list, whatever the element, context or environment.
    const std::vector<Case> cases = {
        {"none browser", 8, nullptr, 1, false, plus({"64335"}, image)},
        {"none diagram", 8, nullptr, 2, false, {"64335"}},
        {"none restricted", 8, nullptr, 4, false, plus({"64335"}, image)},
        {"matrix", 8, matrix, 2, false, {"43151", "64335"}},
        {"activity graph in a diagram", 8, activity, 2, false, {"64335", "36778"}},
        {"activity graph in the browser", 8, activity, 1, false, plus({"64335"}, image)},
        {"stereotype in the browser", 8, stereotype, 1, false, {"64335"}},
        {"class in a behaviour diagram", 8, cls, 2, true, {"64335", "57632"}},
        {"annotation in a behaviour diagram", 8, comment, 2, true, {"64335"}},
        {"role of a collaboration", 8, role, 2, true, {"64335", "57632", "43132"}},
        {"none in a behaviour diagram", 8, nullptr, 2, true, {"64335"}},
        {"sequence diagram", 8, msc, 2, false, {"64335", "37261"}},
        {"this program, none", 2, nullptr, 2, false, plus({"64335"}, zeltaVineRemovals(false))},
        {"this program, class, behaviour", 2, cls, 2, true, plus({"64335", "57632"}, zeltaVineRemovals(true))},
        {"this program, activity graph, behaviour", 2, activity, 2, true,
         plus({"64335", "36778", "57632"}, zeltaVineRemovals(true))},
        {"this program, browser", 2, nullptr, 1, false, plus({"64335"}, zeltaVineRemovals(false))},
        {"this program, restricted", 2, cls, 4, false, plus({"64335"}, zeltaVineRemovals(false))},
    };
    for (const Case& c : cases) {
        // The environment is not passed to pruneMenu. It works by existing, so it has to be made
        // before the call and live until the end of the pass.
        IAbsEnvironmentInterface environment(c.environment);
        ScriptedUCMProvider host(c.element, IUCMProvider::ContextType::Diagram);
        // Only this pointer makes a row a behaviour row. The class row, for example, loses 57632
        // just because a statechart diagram is current.
        host.currentDiagram = c.behaviour ? statechartDiagram : nullptr;
        g_currentUCMProvider = &host;
        CMenu menu = fixtureMenu();
        UCMHelper::pruneMenu(&menu, c.element, c.context);
        std::set<std::string> expected = allBut(c.removed);
        EXPECT_EQ(left(menu), expected) << c.name;
    }
    // The loop sets the global to a local host and never clears it, so this null shows that a host
    // withdraws itself when it is destroyed.
    EXPECT_EQ(g_currentUCMProvider, nullptr);
}

TEST(UCMHelperPrune, ReplacingFindsTheFirstPopupOfTheTextDepthFirst)
{
    // Builds a new menu for each check because replaceSubmenu changes the one it gets. "twin" sits
    // inside "outer" with command 1, and "Twin" follows at the top level with command 2.
    auto make = [] {
        CMenu menu;
        auto outer = std::make_unique<CMenu>();
        auto inner = std::make_unique<CMenu>();
        inner->AppendMenu(0, 1, "first");
        outer->AppendMenu(CMenu::kPopup, 0, "twin", std::move(inner));
        menu.AppendMenu(CMenu::kPopup, 0, "outer", std::move(outer));
        auto second = std::make_unique<CMenu>();
        second->AppendMenu(0, 2, "second");
        menu.AppendMenu(CMenu::kPopup, 0, "Twin", std::move(second));
        auto addNew = std::make_unique<CMenu>();
        addNew->AppendMenu(0, 3, "new");
        menu.AppendMenu(CMenu::kPopup, 0, "&Add New", std::move(addNew));
        return menu;
    };
    CMenu replacement;
    replacement.AppendMenu(0, 9, "replaced");

    CMenu removed = make();
    // The nested popup comes before the top-level one because "outer" is searched to the bottom
    // first. Command 1 goes and command 2 stays, so only the first match is removed, and letter
    // case does not matter.
    EXPECT_TRUE(UCMHelper::replaceSubmenu("TWIN", &removed, nullptr, true));
    EXPECT_FALSE(removed.FindMenuHolding(1));
    EXPECT_TRUE(removed.FindMenuHolding(2));

    CMenu replaced = make();
    EXPECT_TRUE(UCMHelper::replaceSubmenu("twin", &replaced, &replacement, false));
    // The popup keeps its place and its text. Only its content changes, from command 1 to command
    // 9.
    EXPECT_EQ(replaced.GetSubMenu(0)->GetMenuString(0), "twin");
    EXPECT_EQ(replaced.GetSubMenu(0)->GetSubMenu(0)->GetMenuStringById(9), "replaced");
    EXPECT_TRUE(replaced.FindMenuHolding(2));

    // "&Add New" is found but never replaced.
    CMenu kept = make();
    EXPECT_TRUE(UCMHelper::replaceSubmenu("&add new", &kept, &replacement, false));
    EXPECT_TRUE(kept.FindMenuHolding(3));
    EXPECT_FALSE(kept.FindMenuHolding(9));

    EXPECT_FALSE(UCMHelper::replaceSubmenu("none", &kept, nullptr, true));
    // A missing menu gives false, the same as a text that is not found.
    EXPECT_FALSE(UCMHelper::replaceSubmenu("twin", nullptr, nullptr, true));
    std::string found;
    // The search goes into popups and writes the text it finds. For an id that is nowhere in the
    // menu, the text pointer may be null.
    EXPECT_TRUE(UCMHelper::findCommand(2, &kept, &found));
    EXPECT_EQ(found, "second");
    EXPECT_FALSE(UCMHelper::findCommand(7, &kept, nullptr));
}

TEST(UCMHelperPrune, StereotypeHidesTheEntriesItNamesAtEveryDepth)
{
    ModelBuilder builder;
    ISubsystem* pkg = builder.package("P");
    IClass* cls = builder.cls(pkg, "C");
    auto* stereotype = builder.make<IStereotype>(pkg, "S");
    // The property is honoured only on a stereotype with this mark, as the last part of the test
    // shows.
    stereotype->setAttr("isNewTerm", "1");
    cls->setRef("stereotypes", stereotype);
    // The value is a list split at semicolons, here "Cut" and "Copy". Entries must match exactly:
    // "cut" differs in case and "Copy " in its trailing blank, so both stay.
    builder.project().setSiteProperty("Model", "Stereotype", "HidePopupMenuEntries",
                                      std::make_unique<IProperty>(IProperty::String, "Cut;Copy"));
    CMenu menu;
    menu.AppendMenu(0, 1, "Cut");
    menu.AppendMenu(0, 2, "cut");
    menu.AppendMenu(CMenu::kSeparator, 0, "");
    auto sub = std::make_unique<CMenu>();
    sub->AppendMenu(0, 3, "Copy");
    sub->AppendMenu(0, 4, "Copy ");
    sub->AppendMenu(0, 5, "");
    menu.AppendMenu(CMenu::kPopup, 0, "Sub", std::move(sub));
    UCMHelper::hideStereotypeEntries(&menu, cls);
    EXPECT_FALSE(menu.FindMenuHolding(1));
    EXPECT_TRUE(menu.FindMenuHolding(2));
    EXPECT_FALSE(menu.FindMenuHolding(3));
    EXPECT_TRUE(menu.FindMenuHolding(4));
    EXPECT_FALSE(menu.FindMenuHolding(5));
    // With "Cut" gone, "cut" moves to position 0 and the separator to position 1, so the separator
    // was left alone.
    EXPECT_EQ(menu.GetMenuState(1), CMenu::kSeparator);

    // The stereotype's own property comes before the project's.
    stereotype->setAttr("Model::Stereotype::HidePopupMenuEntries", "cut");
    CMenu own;
    own.AppendMenu(0, 1, "Cut");
    own.AppendMenu(0, 2, "cut");
    UCMHelper::hideStereotypeEntries(&own, cls);
    EXPECT_TRUE(own.FindMenuHolding(1));
    EXPECT_FALSE(own.FindMenuHolding(2));

    // Without the new-term mark nothing is hidden.
    stereotype->setAttr("isNewTerm", "0");
    CMenu other;
    other.AppendMenu(0, 1, "Cut");
    UCMHelper::hideStereotypeEntries(&other, cls);
    EXPECT_TRUE(other.FindMenuHolding(1));
}

TEST(UCMHelperPrune, HostMenusBecomeRecordsUnderTheProjectsLocaleNames)
{
    ModelBuilder builder;
    // The locale names come from the current project, which is global, so it must be set before
    // the conversion and cleared at the end.
    CurrentProject::setProject(&builder.project());
    builder.project().setSiteProperty("Model", "UseCase", "LocaleName",
                                      std::make_unique<IProperty>(IProperty::String, "Anwendungsfall"));
    CMenu host;
    host.AppendMenu(0, 11, "Use Case");
    host.AppendMenu(0, 12, "Class");
    host.AppendMenu(CMenu::kSeparator, 0, "");
    host.AppendMenu(CMenu::kPopup, 0, "Empty");
    auto sub = std::make_unique<CMenu>();
    sub->AppendMenu(0, 13, "Use Case");
    host.AppendMenu(CMenu::kPopup, 0, "Sub", std::move(sub));

    MenuStructure items;
    UCMHelper::menuToItems(&host, &items, 1);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < items.size(); ++i) texts.push_back(items.at(i)->text);
    // Five host entries give five records, but not one for one: the empty popup is dropped and a
    // terminator is added at the end. "Class" has no locale name here and keeps its text.
    EXPECT_EQ(texts, (std::vector<std::string>{"Anwendungsfall", "Class", "", "Sub", ""}));
    EXPECT_TRUE(items.at(2)->isSeparator());
    EXPECT_TRUE(items.at(4)->isTerminator());
    ASSERT_NE(items.at(3)->submenuList, nullptr);
    // The renaming also reaches the entries of a popup, which hang on the popup's record in a list
    // of their own.
    EXPECT_EQ(items.at(3)->submenuList->at(0)->text, "Anwendungsfall");

    // Flat conversion keeps the host's texts; an empty popup is skipped.
    MenuStructure flat;
    UCMHelper::addMenuToStructure(&host, &flat, 128, "");
    // Five entries less the empty popup make four, since this conversion adds no terminator. The
    // number passed in becomes the records' group.
    ASSERT_EQ(flat.size(), 4u);
    EXPECT_EQ(flat.at(0)->text, "Use Case");
    EXPECT_EQ(flat.at(0)->group, 128u);
    EXPECT_EQ(flat.at(3)->text, "Sub");
    MenuStructure one;
    UCMHelper::addMenuToStructure(&host, &one, 1, "&Add New");
    // With a popup text given, the whole menu comes out as a single record with that text.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.at(0)->text, "&Add New");
    CurrentProject::setProject(nullptr);
    UCMDynamicSubmenuHandler::freeAll();
}

} // namespace
