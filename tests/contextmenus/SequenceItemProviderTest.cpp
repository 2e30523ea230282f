// The records of sequence messages and execution occurrences, before pruning.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gemdi/contextmenus/CGIMscColumnCRUCMProvider.h"
#include "gemdi/contextmenus/CGIMscInteractionOccurrenceUCMProvider.h"
#include "gemdi/contextmenus/CGIMscInteractionOperatorUCMProvider.h"
#include "gemdi/contextmenus/CGIMscMessageUCMProvider.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/ICustomGUIManager.h"
#include "platform/repository/Metaclasses.h"
#include "tests/contextmenus/ItemProviderFixture.h"
#include "tests/contextmenus/ItemRecordLines.h"

namespace {

using Lines = std::vector<std::string>;

// Builds a sequence chart in edit mode with two lifelines, the receiver showing the class `cls`,
// and one message model. Tests make an arrow or a lifeline, change the model around it, and
// compare the lines a provider gives. The message model is shared, so a reference or attribute set
// on it holds for every arrow made in that test.
class SequenceItemProviderTest : public ItemProviderFixture {
protected:
    void SetUp() override
    {
        ItemProviderFixture::SetUp();
        IMSC* diagram = builder.sequenceDiagram(pkg, "SD");
        IClass* sender = builder.cls(pkg, "Sender");
        chart = builder.make<CGIMscChart>(diagram);
        chart->SetEditMode(true);
        from = lifeline(builder.role(diagram, "s", sender));
        to = lifeline(builder.role(diagram, "r", cls));
        message = builder.make<IMessage>(diagram, "m");
    }
    CGIMscColumnCR* lifeline(IClassifierRole* role)
    {
        auto* line = builder.make<CGIMscColumnCR>(chart);
        line->SetModelObject(role);
        return line;
    }
    // The arrow runs from the sender to the receiver, unless a test sets another end afterwards;
    // `type` is the element type by which the provider picks its records.
    CGIMscMessage* arrow(int type)
    {
        auto* made = builder.make<CGIMscMessage>(chart);
        made->SetModelObject(message);
        made->SetArrowSource(from);
        made->SetArrowTarget(to);
        made->setElementType(type);
        return made;
    }
    // The records after a "Delete from Model" record already in the list.
    Lines records(IDObject* element)
    {
        MenuStructure list;
        // Goes in before the provider runs, because the provider changes what it finds: it may
        // disable this record or take it out. As the first item it is read back as lines[0].
        list.addItem(48704, 36778, 2);
        CGIMscMessageUCMProvider().fillMenu(&list, element, 2);
        return itemRecordLines(list);
    }
    static bool has(const Lines& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    CGIMscChart* chart = nullptr;
    CGIMscColumnCR* from = nullptr;
    CGIMscColumnCR* to = nullptr;
    IMessage* message = nullptr;
};

TEST_F(SequenceItemProviderTest, SelectMessageListsTheReceiversOperationsAndInheritedOnesPrefixed)
{
    IClass* base = builder.cls(pkg, "Base");
    builder.generalization(cls, base);
    IPrimitiveOperation* own = builder.operation(cls, "start");
    IPrimitiveOperation* hidden = builder.operation(cls, "secret");
    // Offered to a self message only: the message from another lifeline leaves this operation out.
    hidden->setAttr("accessKind", "1");
    builder.operation(base, "stop");
    message->setRef("formalMessage", own);
    const Lines lines = records(arrow(110));
    auto popup = std::find(lines.begin(), lines.end(), "8:0 Select Message");
    ASSERT_NE(popup, lines.end());
    // Guards the two reads after it: `popup[1]` counts from the popup's title, not from the start
    // of the list.
    ASSERT_GE(lines.end() - popup, 3);
    EXPECT_EQ(popup[1], "  60000 start() [d]");
    EXPECT_EQ(popup[2], "  60001 Base::stop()");
    EXPECT_TRUE(has(lines, "8:5418 Add Execution Occurrences"));
    // A self message offers the operation of another access kind too.
    host.registered.clear();
    CGIMscMessage* self = arrow(110);
    self->SetArrowSource(to);
    records(self);
    EXPECT_EQ(host.registered.size(), 3u);
}

TEST_F(SequenceItemProviderTest, BaseRecordsAreRemovedOrDisabledByTheMessagesKind)
{
    struct Case {
        int type;
        bool features;
        const char* deleteRecord;   // null: removed
    };
    const char* disabled = "2:36778 Delete from Model [d]";
    // The types fall in three groups: 110 and 193 keep both records, with the deletion disabled;
    // 214 loses only the deletion; 112 and 60 lose both.
    for (const Case& c : {Case{110, true, disabled}, Case{193, true, disabled}, Case{112, false, nullptr},
                          Case{214, true, nullptr}, Case{60, false, nullptr}}) {
        SCOPED_TRACE(c.type);
        const Lines lines = records(arrow(c.type));
        EXPECT_EQ(has(lines, "0:37199 Features..."), c.features);
        // Looks for the command alone, so a deletion record left over in any form, enabled or
        // disabled, is found.
        const bool deleteRecord = std::any_of(lines.begin(), lines.end(),
                                              [](const std::string& l) { return l.find(":36778 ") != l.npos; });
        EXPECT_EQ(deleteRecord, c.deleteRecord != nullptr);
        if (c.deleteRecord) {
            EXPECT_EQ(lines[0], c.deleteRecord);
        }
        EXPECT_EQ(has(lines, "8:5418 Add Execution Occurrences"), c.type == 110);
    }
    // A realized message whose formal message may change keeps it enabled.
    message->setAttr("isRealized", "1");
    EXPECT_EQ(records(arrow(110))[0], "2:36778 Delete from Model");
    // Outside edit mode: "Select Message" disabled even with candidates, "Remove from View" disabled.
    builder.operation(cls, "start");
    // With the operation just added there is a candidate, so the popup is disabled by the mode and
    // not for want of entries.
    chart->SetEditMode(false);
    const Lines lines = records(arrow(110));
    EXPECT_TRUE(has(lines, "8:0 Select Message [d]"));
    EXPECT_TRUE(has(lines, "2:57632 Remove from View [d]"));
}

TEST_F(SequenceItemProviderTest, TwelveOperationsGiveEightEntriesAndTheOverflowRecord)
{
    for (int i = 0; i < 12; ++i) builder.operation(cls, "op" + std::to_string(i));
    const Lines lines = records(arrow(110));
    auto popup = std::find(lines.begin(), lines.end(), "8:0 Select Message");
    ASSERT_NE(popup, lines.end());
    EXPECT_EQ(host.registered.size(), 12u);
    // Offset 0 is the title and 1 to 8 are the entries, so the overflow record sits at 9; all
    // twelve operations are registered none the less.
    EXPECT_EQ(popup[9], "  36877 More Candidates...");
}

// The records a provider adds after those of its base provider.
template <class Provider, class Base> Lines ownRecords(IDObject* element)
{
    // Both lists are filled for the same element, and what follows the base provider's number of
    // lines is the result: 4 base lines out of 7 leave the last 3. This needs the base records to
    // come first.
    MenuStructure base, full;
    Base().fillMenu(&base, element, 2);
    Provider().fillMenu(&full, element, 2);
    const Lines before = itemRecordLines(base), after = itemRecordLines(full);
    EXPECT_GE(after.size(), before.size());
    // The smaller of the two sizes keeps the start inside the list even when the check above has
    // failed, as EXPECT does not stop the function.
    return Lines(after.begin() + static_cast<std::ptrdiff_t>(std::min(before.size(), after.size())), after.end());
}

// A host GUI manager answering fixed commands (0: the answer of this program's own manager).
class FixedGUIManager : public ICustomGUIManager {
public:
    // Constructing the object is enough to make it the manager the providers ask; no test hands it
    // over, and its scope bounds its effect.
    explicit FixedGUIManager(int answer) : m_answer(answer) {}
    int getOpenCommandId(std::string) override { return m_answer; }
    int getReferenceCommandId(int) override { return m_answer; }

private:
    int m_answer;
};

// Only the number after the first colon counts: "8:0 Text" matches, "0:5410 Text" does not, and
// popup entries without a colon are passed over.
bool anyCommandZero(const Lines& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        const auto colon = l.find(':');
        return colon != l.npos && l.compare(colon + 1, 2, "0 ") == 0;
    });
}

TEST_F(SequenceItemProviderTest, LifelineRecordsFollowTheClassAndItsBehaviours)
{
    enum Kind { Plain, UseCase, Statechart, Activity, Both };
    struct Case {
        Kind kind;
        Lines own;
    };
    const std::string ref = "0:5410 Open Reference MSC";
    const Lines code = {"8:42010 Generate Class", "8:42025 Edit Code", "8:42023 Roundtrip Class"};
    // `head` is taken by value, so the shared lists stay as they are while the expected ones are
    // put together.
    auto with = [&](Lines head, const Lines& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Lines fresh = {"8:8094 New Activity", "8:42004 New Statechart"};
    // A lifeline with neither behaviour offers to create both kinds, one with a single behaviour
    // offers to open or delete it, and one with both offers neither. The code records are missing
    // for the use case only.
    const std::vector<Case> cases = {
        {Plain, with(with({ref}, code), fresh)},
        {UseCase, with({ref}, fresh)},
        {Statechart, with(with({ref}, code), {"8:42004 Open StateChart", "8:42028 Delete StateChart"})},
        {Activity, with(with({ref}, code), {"8:8094 Open ActivityGraph", "8:8095 Delete ActivityGraph"})},
        {Both, with({ref}, code)},
    };
    FixedGUIManager gui(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        IClass* shown = c.kind == UseCase ? builder.make<IUseCase>(pkg, "U" + std::to_string(c.kind))
                                          : builder.cls(pkg, "L" + std::to_string(c.kind));
        if (c.kind == Statechart || c.kind == Both) builder.statechart(shown);
        if (c.kind == Activity || c.kind == Both) builder.make<IActivityGraph>(shown, "act");
        CGIMscColumnCR* line = lifeline(builder.role(chart->getOwnerByTypeRecursive<IMSC>(), "l", shown));
        const Lines own = ownRecords<CGIMscColumnCRUCMProvider, CGIMscColumnUCMProvider>(line);
        EXPECT_EQ(own, c.own);
        // The host's answer 0 keeps the default commands: no record sends nothing.
        EXPECT_FALSE(anyCommandZero(own));
    }
}

TEST_F(SequenceItemProviderTest, LifelineTakesTheHostsOpenCommandAndShowsAnimationRecords)
{
    builder.statechart(cls);
    FixedGUIManager gui(777);
    to->setAttr("animationMode", "1");
    const Lines own = ownRecords<CGIMscColumnCRUCMProvider, CGIMscColumnUCMProvider>(to);
    ASSERT_GE(own.size(), 3u);
    // Counted from the end: three animation records, the deletion record, then the opening one,
    // whose default command 42004 the host's 777 replaces.
    EXPECT_EQ(own[own.size() - 5], "8:777 Open StateChart");
    EXPECT_EQ(Lines(own.end() - 3, own.end()),
              (Lines{"8:42080 Open Animated Statechart", "8:42077 Generate Event", "8:42078 Add Breakpoint"}));
    // A lifeline without a model element gets no records of its own.
    auto* empty = builder.make<CGIMscColumnCR>(chart);
    EXPECT_TRUE((ownRecords<CGIMscColumnCRUCMProvider, CGIMscColumnUCMProvider>(empty).empty()));
}

TEST_F(SequenceItemProviderTest, ReferenceOpensOrCreatesAndShowsTheDecision)
{
    IMSC* other = builder.sequenceDiagram(pkg, "Other");
    auto* occurrence = builder.make<IInteractionOccurrence>(chart->getOwnerByTypeRecursive<IMSC>(), "ref");
    auto* item = builder.make<CGIMscInteractionOccurrence>(chart);
    item->SetModelObject(occurrence);
    using Own = Lines (*)(IDObject*);
    // Naming the instantiation once keeps the comma of its template arguments out of the EXPECT_EQ
    // calls, where the macro would split on it.
    const Own own = &ownRecords<CGIMscInteractionOccurrenceUCMProvider, CGIObjectUCMProvider>;
    // The same command 5410 creates and opens; only the text depends on whether a diagram is
    // referenced.
    EXPECT_EQ(own(item), Lines{"8:5410 Create Reference MSC"});
    occurrence->setRef("referenceSD", other);
    EXPECT_EQ(own(item), Lines{"8:5410 Open Reference MSC"});
    // A new-term diagram asks the host, whose answer 0 keeps the default command.
    auto* term = builder.make<IStereotype>(pkg, "Flow");
    term->setAttr("isNewTerm", "1");
    other->setRef("stereotypes", term);
    {
        FixedGUIManager gui(0);
        EXPECT_EQ(own(item), Lines{"8:5410 Open Reference MSC"});
    }
    {
        FixedGUIManager gui(901);
        EXPECT_EQ(own(item), Lines{"8:901 Open Reference MSC"});
    }
    // An undecided user-choice element: "Undecided" marked and disabled, the others enabled.
    IProject& project = builder.project();
    auto* product = builder.make<IProductDefinition>(&project, "Basic");
    // The decision is taken against the project's active product, so one must be set.
    project.setRef("activeProductDefinition", product);
    occurrence->setAttr("isUserChoice", "1");
    EXPECT_EQ(own(item), (Lines{"8:5410 Open Reference MSC", "64:0 Decision for Active Product",
                                "  64:55006 Not Included in Active Product", "  64:55005 Included in Active Product",
                                "  64:55007 Undecided [d] [x]"}));
    product->addRef("included", occurrence->getHandle());
    EXPECT_EQ(own(item)[3], "  64:55005 Included in Active Product [d] [x]");
}

TEST_F(SequenceItemProviderTest, OperandGetsItsFragmentsGuardRecordsOnly)
{
    auto* fragmentModel = builder.make<ICollaboration>(chart->getOwnerByTypeRecursive<IMSC>(), "alt");
    auto* fragment = builder.make<CGIMscInteractionOperator>(chart);
    fragment->SetModelObject(fragmentModel);
    // Owned by the fragment, which is how the operand finds it; `loose` below, owned by the chart,
    // shows the same model element but finds none.
    auto* operand = builder.make<CGIMscInteractionOperand>(fragment);
    operand->SetModelObject(builder.make<IInteractionOperand>(fragmentModel, "op"));
    const Lines hide = {"64:0 Display Options", "  36972 Hide Guards"};
    EXPECT_EQ((ownRecords<CGIMscInteractionOperatorUCMProvider, CGIBasicPartitionFrameUCMProvider>(fragment)), hide);
    auto lines = [](CGIObject* of, auto provider) {
        MenuStructure list;
        provider.fillMenu(&list, of, 2);
        return itemRecordLines(list);
    };
    const Lines ofFragment = lines(fragment, CGIMscInteractionOperatorUCMProvider());
    EXPECT_EQ(lines(operand, CGIMscInteractionOperandUCMProvider()), ofFragment);
    // Changed on the fragment but read through the operand's menu; the command 36972 stays and
    // only its text turns from Hide to Show.
    fragment->setAttr("showOperandsGuards", "0");
    const Lines shown = lines(operand, CGIMscInteractionOperandUCMProvider());
    EXPECT_TRUE(has(shown, "  36972 Show Guards"));
    EXPECT_FALSE(has(shown, "  36972 Hide Guards"));
    // Without a fragment the operand keeps its base records and shows no guard choice.
    auto* loose = builder.make<CGIMscInteractionOperand>(chart);
    loose->SetModelObject(operand->GetModelObject());
    EXPECT_EQ(lines(loose, CGIMscInteractionOperandUCMProvider()), lines(loose, CGIBasicPartitionUCMProvider()));
}

} // namespace
