// The records of sequence messages and execution occurrences, before pruning.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gemdi/contextmenus/CGIMscMessageUCMProvider.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "tests/contextmenus/ItemProviderFixture.h"
#include "tests/contextmenus/ItemRecordLines.h"

namespace {

using Lines = std::vector<std::string>;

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
    hidden->setAttr("accessKind", "1");
    builder.operation(base, "stop");
    message->setRef("formalMessage", own);
    const Lines lines = records(arrow(110));
    auto popup = std::find(lines.begin(), lines.end(), "8:0 Select Message");
    ASSERT_NE(popup, lines.end());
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
    for (const Case& c : {Case{110, true, disabled}, Case{193, true, disabled}, Case{112, false, nullptr},
                          Case{214, true, nullptr}, Case{60, false, nullptr}}) {
        SCOPED_TRACE(c.type);
        const Lines lines = records(arrow(c.type));
        EXPECT_EQ(has(lines, "0:37199 Features..."), c.features);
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
    EXPECT_EQ(popup[9], "  36877 More Candidates...");
}

} // namespace
