#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gemdi/contextmenus/IDObjectUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "tests/contextmenus/ScriptedUCMProvider.h"
#include "tests/support/ModelBuilder.h"

namespace {

using Context = IUCMProvider::ContextType;

// One line per record: "group:command text", "(gray)" when grayed, popups with their list's entries.
std::vector<std::string> records(const MenuStructure& list, const std::string& indent = "")
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MenuData& r = *list.at(i);
        if (r.isTerminator()) continue;
        std::string line = indent + std::to_string(r.group) + ":";
        line += r.isSeparator() ? "-" : std::to_string(r.commandId) + " " + r.text;
        if (r.flags & MenuData::kGrayed) line += " (gray)";
        out.push_back(line);
        if (r.submenuList)
            for (const std::string& sub : records(*r.submenuList, indent + "  ")) out.push_back(sub);
        if (r.submenuTable)
            for (const MenuData* e = r.submenuTable; !e->isTerminator(); ++e)
                out.push_back(indent + "  " + std::to_string(e->commandId) + " " + e->text);
    }
    return out;
}

class BaseProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRepositoryMetaclasses();
        registerGraphicsMetaclasses();
        ISubsystem* pkg = builder.package("P");
        cls = builder.cls(pkg, "C");
        IMSC* msc = builder.sequenceDiagram(pkg, "Seq");
        IClassifierRole* role = builder.role(msc, "r");
        chart = builder.make<CGIMscChart>(msc);
        line = builder.make<CGIMscColumnCR>(chart);
        line->SetModelObject(role);
        diagram = msc;
    }
    void TearDown() override
    {
        g_currentUCMProvider = nullptr;
        UCMDynamicSubmenuHandler::freeAll();
    }
    std::vector<std::string> fill(IDObject* element, Context context, bool favorites, bool secondary)
    {
        ScriptedUCMProvider host(element, context);
        host.favorites = favorites;
        host.secondary = secondary;
        host.currentDiagram = diagram;
        g_currentUCMProvider = &host;
        MenuStructure list;
        IDObjectUCMProvider().fillMenu(&list, element, static_cast<unsigned>(context));
        return records(list);
    }

    ModelBuilder builder;
    IClass* cls = nullptr;
    IDObject* diagram = nullptr;
    CGIMscChart* chart = nullptr;
    CGIMscColumnCR* line = nullptr;
};

const std::vector<std::string> kNavigateBrowser = {
    "4:0 Navigate", "  4:42013 Open Main Diagram", "  4:43153 Show Relations in New Diagram",
    "  4:43151 Locate on Diagram", "  4:-", "  4:64347 Search...", "  4:64348 Search Inside...",
    "  4:37232 References...", "  4:10595 Browse from Here", "  4:10593 Add to Favorites"};

TEST_F(BaseProviderTest, AClassInTheBrowser)
{
    struct Case {
        bool favorites, secondary;
        std::vector<std::string> edit, display;
    };
    const std::vector<Case> cases = {
        {false, false, {}, {}},
        {true, false, {"2:10594 Remove from Favorites"}, {"64:8351 Move Up In Favorites", "64:8352 Move Down In Favorites"}},
        {false, true, {"2:36778 Delete from Model"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected = {"0:37199 Features..."};
        expected.insert(expected.end(), c.edit.begin(), c.edit.end());
        std::vector<std::string> navigate = kNavigateBrowser;
        if (c.favorites || c.secondary) navigate.insert(navigate.begin() + 3, "  4:43132 Locate in Browser");
        expected.insert(expected.end(), navigate.begin(), navigate.end());
        expected.insert(expected.end(), c.display.begin(), c.display.end());
        EXPECT_EQ(fill(cls, Context::Browser, c.favorites, c.secondary), expected) << c.favorites << c.secondary;
    }
}

TEST_F(BaseProviderTest, ALifelineInADiagramReadOnlyOrNot)
{
    for (bool readOnly : {false, true}) {
        chart->setReadOnly(readOnly);
        const std::string gray = readOnly ? " (gray)" : "";
        EXPECT_EQ(fill(line, Context::Diagram, false, false),
                  (std::vector<std::string>{"0:37199 Features...", "2:57635 Cut" + gray, "2:57634 Copy",
                                            "2:37353 Copy with Model", "2:57632 Remove from View", "4:0 Navigate",
                                            "  4:42013 Open Main Diagram", "  4:43132 Locate in Browser", "  4:-", "  4:64347 Search...",
                                            "  4:64348 Search Inside...", "  4:37232 References...",
                                            "  4:10595 Browse from Here", "  4:10593 Add to Favorites",
                                            "64:44546 Format...", "64:34854 Make/Restore Default...",
                                            "64:37330 Expand to fit text"}))
            << readOnly;
    }
}

TEST_F(BaseProviderTest, TheRestrictedContext)
{
    EXPECT_EQ(fill(cls, Context::Restricted, false, false),
              (std::vector<std::string>{"0:38946 Features...", "2:57634 Copy", "2:36778 Delete from Model",
                                        "2:57642 Select All", "4:0 Navigate", "  4:38947 &Locate in Browser\tCtrl+L",
                                        "  4:-", "  4:37232 References...", "  4:38949 Browse from Here",
                                        "  4:10593 Add to Favorites", "64:0 Printing", "  57607 Print...",
                                        "  57609 Print Preview"}));
}

TEST_F(BaseProviderTest, TheEditGroupInADiagram)
{
    ISubsystem* pkg = builder.package("Q");
    auto* statechartDiagram = builder.make<IStateChartDiagram>(pkg, "SD");
    auto* swimlane = builder.make<ISwimlane>(pkg, "lane");
    auto* note = builder.make<IComment>(pkg, "note");
    IClass* other = builder.cls(pkg, "D");
    auto* inheritance = builder.make<CGIInheritance>(chart);
    inheritance->SetModelObject(builder.generalization(other, cls));
    struct Case {
        const char* name;
        IDObject* element;
        bool behaviour, readOnly;
        std::vector<std::string> edit;
    };
    const std::vector<Case> cases = {
        {"chart", chart, false, false, {"2:57637 Paste"}},
        {"relation", inheritance, false, false, {"2:57632 Remove from View"}},
        {"relation read-only", inheritance, false, true, {"2:57632 Remove from View (gray)"}},
        {"relation in a behaviour diagram", inheritance, true, false, {}},
        {"lifeline in a behaviour diagram", line, true, true,
         {"2:57635 Cut (gray)", "2:57634 Copy", "2:36778 Delete from Model (gray)"}},
        {"annotation in a behaviour diagram", note, true, false,
         {"2:57635 Cut", "2:57634 Copy", "2:36778 Delete from Model", "2:57632 Remove from View"}},
        {"swimlane in a behaviour diagram", swimlane, true, false, {"2:36778 Delete from Model"}},
        {"swimlane elsewhere", swimlane, false, false,
         {"2:36778 Delete from Model"}},
    };
    for (const Case& c : cases) {
        chart->setReadOnly(c.readOnly);
        ScriptedUCMProvider host(c.element, Context::Diagram);
        host.currentDiagram = c.behaviour ? static_cast<IDObject*>(statechartDiagram) : diagram;
        g_currentUCMProvider = &host;
        MenuStructure list;
        IDObjectUCMProvider().addEditItems(&list, c.element, 2);
        EXPECT_EQ(records(list), c.edit) << c.name;
    }
    chart->setReadOnly(false);
}

TEST_F(BaseProviderTest, ThePairMatchingEntryOnlyWhereAMappingIsSet)
{
    auto tail = [this] {
        std::vector<std::string> all = fill(cls, Context::Browser, false, false);
        return std::vector<std::string>(all.end() - std::min<std::size_t>(all.size(), 2), all.end());
    };
    EXPECT_NE(tail().back(), "0:50117 Pair Matching Wizard...");
    cls->setAttr("Mapping::Element::IsMappingSet", "True");
    EXPECT_EQ(tail(), (std::vector<std::string>{"0:-", "0:50117 Pair Matching Wizard..."}));
    cls->setAttr("Mapping::Element::IsMappingSet", "False");
    EXPECT_NE(tail().back(), "0:50117 Pair Matching Wizard...");
}

} // namespace
