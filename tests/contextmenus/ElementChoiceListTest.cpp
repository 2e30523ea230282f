// Long candidate lists of the element-choice popups of messages, association ends and dependency arrows, before
// pruning: each candidate is registered and bound, the first eight have entries in model order, and the overflow
// record follows them when there are more.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gemdi/contextmenus/CGIMscMessageUCMProvider.h"
#include "gemdi/contextmenus/CGIRelationUCMProviders.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMElementChoice.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/Metaclasses.h"
#include "tests/contextmenus/ItemProviderFixture.h"

namespace {

// Each of the three builders sets up a model in which one arrow has exactly the wanted number of
// candidates. Names end in the count because one test builds several sizes in the same model, and
// the new class per size keeps the candidates of an earlier round out of the next one.
class ElementChoiceListTest : public ItemProviderFixture {
protected:
    // The arrow of a kind with `count` candidates: their elements and entry texts in model order.
    struct Made {
        CGIObject* arrow = nullptr;
        // Runs parallel to texts: the candidate at index i is expected to show the text at index
        // i.
        std::vector<IDObject*> candidates;
        std::vector<std::string> texts;
    };

    Made message(int count)
    {
        Made out;
        IMSC* diagram = builder.sequenceDiagram(pkg, "SD" + std::to_string(count));
        IClass* receiver = builder.cls(pkg, "R" + std::to_string(count));
        for (int i = 0; i < count; ++i) {
            // Operations belong to the receiver's class, and the entry shows a signature, so op3
            // is expected as op3() and not by its bare name.
            out.candidates.push_back(builder.operation(receiver, "op" + std::to_string(i)));
            out.texts.push_back("op" + std::to_string(i) + "()");
        }
        auto* chart = builder.make<CGIMscChart>(diagram);
        chart->SetEditMode(true);
        // A lifeline is a column on the chart whose model object is a role of the given class. The
        // message finds its classes through these columns, so both ends need one.
        auto lifeline = [&](const char* name, IClass* shown) {
            auto* line = builder.make<CGIMscColumnCR>(chart);
            line->SetModelObject(builder.role(diagram, name, shown));
            return line;
        };
        auto* arrow = builder.make<CGIMscMessage>(chart);
        arrow->SetModelObject(builder.make<IMessage>(diagram, "m"));
        arrow->SetArrowSource(lifeline("s", cls));
        // The target lifeline shows the class that owns the operations. The source shows the
        // fixture's class, to which this builder adds none.
        arrow->SetArrowTarget(lifeline("r", receiver));
        arrow->setElementType(110);
        out.arrow = arrow;
        return out;
    }
    // A class chart in edit mode with boxes of the two classes and an arrow of T between them.
    template <class T> CGIObject* classArrow(IClass* from, IClass* to, IDObject* shown)
    {
        auto* chart = builder.make<CGIClassChart>(builder.make<IDiagram>(pkg, "OMD"));
        chart->SetEditMode(true);
        // Makes a new box on every call, so source and target are separate items.
        auto box = [&](IClass* c) {
            auto* made = builder.make<CGIClass>(chart);
            made->SetModelObject(c);
            return made;
        };
        auto* arrow = builder.make<T>(chart);
        arrow->SetModelObject(shown);
        arrow->SetArrowSource(box(from));
        arrow->SetArrowTarget(box(to));
        return arrow;
    }
    Made associationEnd(int count)
    {
        Made out;
        IClass* from = builder.cls(pkg, "A" + std::to_string(count));
        IClass* to = builder.cls(pkg, "B" + std::to_string(count));
        for (int i = 0; i < count; ++i) {
            // All associations run between the same two classes, which makes each of them a
            // possible element for the one arrow drawn below.
            out.candidates.push_back(builder.association(from, to, "e" + std::to_string(i)));
            out.texts.push_back("->e" + std::to_string(i));
        }
        // The arrow starts out showing the first candidate. The count must be at least 1, since
        // front() of an empty vector is undefined.
        out.arrow = classArrow<CGIAssociationEnd>(from, to, out.candidates.front());
        return out;
    }
    Made dependency(int count)
    {
        Made out;
        IClass* to = builder.cls(pkg, "T" + std::to_string(count));
        for (int i = 0; i < count; ++i) {
            // The source is the fixture's class in every round. The new target class is what
            // separates the rounds.
            out.candidates.push_back(builder.dependency(cls, to, "d" + std::to_string(i)));
            out.texts.push_back("d" + std::to_string(i));
        }
        out.arrow = classArrow<CGIInheritance>(cls, to, out.candidates.front());
        return out;
    }
};

TEST_F(ElementChoiceListTest, EveryCandidateIsListedOrCoveredByTheOverflowRecord)
{
    // Joins a popup's title to the builder of its arrow and to the provider that fills it, so the
    // three kinds go through the same checks.
    struct Kind {
        const char* popup;
        std::function<Made(int)> make;
        std::function<void(MenuStructure*, IDObject*)> fill;
    };
    const Kind kinds[] = {
        {"Select Message", [this](int n) { return message(n); },
         [](MenuStructure* m, IDObject* e) { CGIMscMessageUCMProvider().fillMenu(m, e, 2); }},
        {"Select Association", [this](int n) { return associationEnd(n); },
         [](MenuStructure* m, IDObject* e) { CGIAssociationEndUCMProvider().fillMenu(m, e, 2); }},
        {"Select Dependency", [this](int n) { return dependency(n); },
         [](MenuStructure* m, IDObject* e) { CGIInheritanceUCMProvider().fillMenu(m, e, 2); }},
    };
    // The counts sit around the limit of eight: 8 fills the popup without an overflow record, 9 is
    // the first size that needs one, and 30 is far beyond it.
    for (const Kind& kind : kinds)
        for (const int count : {8, 9, 10, 30}) {
            SCOPED_TRACE(std::string(kind.popup) + " " + std::to_string(count));
            const Made made = kind.make(count);
            // The host is shared by all rounds. Without this reset the registrations would add up,
            // and the commands would not start at 60000 again, where candidate 0 is 60000 and
            // candidate 7 is 60007.
            host.registered.clear();
            host.targets.clear();
            host.nextDynamic = 60000;
            MenuStructure menu;
            kind.fill(&menu, made.arrow);
            // A command registered and bound for every candidate, keys counted from 1.
            ASSERT_EQ(host.registered.size(), std::size_t(count));
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(host.registered[std::size_t(i)], "SetCoreObjectCommand" + std::to_string(i + 1));
                EXPECT_EQ(host.targets[60000u + unsigned(i)], made.candidates[std::size_t(i)]) << i;
            }
            // The popup is found by its title, since its place among the other records of the menu
            // is not under test.
            const MenuData* popup = nullptr;
            for (std::size_t i = 0; i < menu.size(); ++i)
                if (menu.at(i)->text == kind.popup) popup = menu.at(i);
            ASSERT_TRUE(popup && popup->submenuTable);
            const MenuData* entry = popup->submenuTable;
            // With 30 candidates this is 8, with 8 it is 8. The cast gives both arguments of
            // std::min the same type.
            const int listed = std::min(count, int(UCMElementChoice::kMostEntries));
            // The entry pointer moves along with i, so after the loop it stands on the record
            // behind the last listed candidate: the overflow record or the terminator.
            for (int i = 0; i < listed; ++i, ++entry) {
                // Stops at a table that ends too early, before the pointer runs past its end.
                ASSERT_FALSE(entry->isTerminator()) << i;
                EXPECT_EQ(entry->text, made.texts[std::size_t(i)]);
                EXPECT_EQ(entry->commandId, 60000u + unsigned(i));
                EXPECT_EQ(entry->group, unsigned(UCMMenuGroup::Element));
            }
            if (count > listed) {
                // The rest are reached through the overflow record.
                EXPECT_EQ(entry->commandId, UCMElementChoice::kOverflowCommand);
                EXPECT_EQ(entry->text, "More Candidates...");
                EXPECT_EQ(entry->group, unsigned(UCMMenuGroup::Element));
                ++entry;
            }
            // The terminator must come directly here, which rules out a ninth candidate entry or a
            // second overflow record.
            EXPECT_TRUE(entry->isTerminator());
            // Comes after the last read through popup and entry, so no pointer into a submenu
            // table is used once the handler has freed its tables.
            UCMDynamicSubmenuHandler::freeAll();
        }
}

} // namespace
