// The rows the shop example's browser shows for what a sequence diagram and a statechart hold: the
// messages (the one the left side added included) and the default transitions, with their texts.
#include <gtest/gtest.h>

#include "gemdi/engine/tree/IZVTNSingle.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "gemdi/browser/view/CDBTreeView.h"
#include "tests/browser/frame/ShopProgramFrame.h"

namespace {

std::vector<std::string> childTexts(IBrNode* row)
{
    row->populate();
    std::vector<std::string> texts;
    for (const auto& c : row->getChildren()) texts.push_back(c->getText());
    return texts;
}

TEST_F(ShopProgram, ASequenceDiagramShowsItsMessagesBesideItsRoles)
{
    IBrNode* checkout = findRow("Checkout");
    ASSERT_TRUE(checkout);
    const std::vector<std::string> texts = childTexts(checkout);
    for (const char* name : {"buyer", "order", "article", "place", "isAvailable", "confirm", "sendInvoice"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name << "\n" << dump(checkout);
    // The message the left side added: a one-sided row with its values in the grid.
    IBrNode* added = selectRow("sendInvoice");
    ASSERT_TRUE(added);
    auto* single = dynamic_cast<IZVTNSingle*>(added->getTreeNode());
    ASSERT_TRUE(single);
    EXPECT_EQ(single->getSide(), 0u);
    ASSERT_TRUE(attributeDialog());
    CZVCtrl& ctrl = *attributeDialog()->Ctrl();
    const int name = attributeRow(ctrl, "name");
    ASSERT_GE(name, 0);
    EXPECT_EQ(ctrl.GetRootItem(name)->GetInfo()->GetSubItem(ctrl.LeftColumn()), "sendInvoice");
}

TEST_F(ShopProgram, ADefaultTransitionRowIsNamedByItsKind)
{
    for (const char* chart : {"ProductLifecycle", "OrderStates"}) {
        SCOPED_TRACE(chart);
        IBrNode* row = findRow(chart);
        ASSERT_TRUE(row);
        row->populate();
        IBrNode* initial = nullptr;
        for (const auto& c : row->getChildren()) {
            IZVCmpObject element;
            if (c->getTreeNode()) c->getTreeNode()->getElement(element);
            if (qlIsA<IDefaultDrvdTrans>(element.getObject())) initial = c.get();
        }
        ASSERT_TRUE(initial) << dump(row);
        EXPECT_EQ(initial->getText(), "(default transition)");
        // Its target state below it.
        EXPECT_EQ(childTexts(initial).size(), 1u) << dump(initial);
    }
}

} // namespace

namespace {

TEST_F(ShopProgram, AReferenceToAMemberOfATopLevelClassRevealsTheMemberWhereItIsShown)
{
    // The left-added message's receiver: a role of the diagram's collaboration, whose members are
    // shown directly under the diagram.
    IBrNode* message = selectRow("sendInvoice");
    ASSERT_TRUE(message);
    message->populate();
    grid().Expand(message->getItem());
    IBrNode* reference = nullptr;
    for (const auto& c : message->getChildren())
        if (c->getTreeNode() && c->getTreeNode()->isLinkNode() && c->getText() == "buyer") reference = c.get();
    ASSERT_TRUE(reference) << dump(message);
    grid().SelectTreeItem(reference->getItem());
    QTest::qWait(20);
    s_presenter.messages.clear();
    QTest::mouseDClick(view->Tree()->viewport(), Qt::LeftButton, {},
                       view->Tree()->CellRect(reference->getItem(), 0).center());
    EXPECT_TRUE(s_presenter.messages.empty()) << ::testing::PrintToString(s_presenter.messages);
    IBrNode* selected = view->GetSelectedRow();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->getText(), "buyer");
    EXPECT_FALSE(selected->getTreeNode()->isLinkNode());
    EXPECT_EQ(selected->getParentNode()->getText(), "Checkout");
}

} // namespace
