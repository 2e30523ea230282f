#include <gtest/gtest.h>

#include "tests/engine/common/ZVTestNodes.h"
#include "tests/support/ModelBuilder.h"

namespace {
using K = enumZVDiffKind;

TEST(AttributeRowsTest, TheComparisonRunsOnFirstReadOnly)
{
    ZVTestNode node;
    node.getStatus(false);
    node.getName();
    EXPECT_EQ(node.comparisons, 0);
    node.getAttributeRows();
    node.getModifications();
    SZVModification m;
    node.getModification(m, 0);
    EXPECT_EQ(node.comparisons, 1);

    ZVTestNode viaStatus;
    viaStatus.refreshStatus(false);
    EXPECT_EQ(viaStatus.comparisons, 1);
}

TEST(AttributeRowsTest, RecordsArePerIndex)
{
    CZVAttrModifications records;
    records.setModification(3, SZVModification(K::Modified, 1));
    EXPECT_EQ(records.getModification(2).kind, K::None);
    records.setModification(3, SZVModification(K::Conflict));
    records.setModification(1, SZVModification(K::Added, 0));
    EXPECT_EQ(records.getModification(3).kind, K::Conflict);
    ASSERT_NE(records.records(), nullptr);
    EXPECT_EQ(records.records()->front().first, 1);
    records.removeModification(3);
    records.removeModification(8);
    EXPECT_FALSE(records.hasModification(3));
    EXPECT_TRUE(records.hasModification(1));
}

TEST(AttributeRowsTest, IndexLookupIsExactButNameTestIgnoresCase)
{
    ZVTestNode node;
    std::vector<std::string> shown{"", "int"};
    node.setRows({"name", "type"}, shown);
    EXPECT_EQ(node.findAttributeIndex("name"), 0);
    EXPECT_EQ(node.findAttributeIndex("Name"), -1);
    EXPECT_TRUE(node.isAttributeNameAt(0, "Name"));
    EXPECT_FALSE(node.isAttributeNameAt(2, "name"));
    EXPECT_FALSE(node.isAttributeNameAt(-1, "name"));
    ZVTestNode bare;
    EXPECT_EQ(bare.findAttributeIndex("name"), -1);
}

TEST(AttributeRowsTest, AnEmptyShownNameIsTheNodesName)
{
    ZVTestNode node;
    node.name = "Engine";
    std::vector<std::string> shown{"", "int"};
    node.setRows({"name", "type"}, shown);
    std::string value;
    node.getAttributeDisplayValue(value, "name");
    EXPECT_EQ(value, "Engine");
    node.getAttributeDisplayValue(value, "type");
    EXPECT_EQ(value, "int");
    node.getAttributeDisplayValue(value, "missing");
    EXPECT_EQ(value, "");
    node.setAttributeDisplayValue("name", "Motor");
    node.getAttributeValue(value);
    EXPECT_EQ(value, "Motor");

    ZVTestNode noRows;
    noRows.name = "Bare";
    noRows.getAttributeDisplayValue(value, "name");
    EXPECT_EQ(value, "Bare");
}

TEST(AttributeRowsTest, ElementNamesShowUnnamedAndUnresolvedElements)
{
    ModelBuilder model;
    IClass* cls = model.cls(model.package("P"), "Motor");
    IPort* port = model.make<IPort>(cls);
    EXPECT_EQ(IZVTreeNode::getElementName(port), "(Port)");
    port->setUR(true);
    EXPECT_EQ(IZVTreeNode::getElementName(port), "(Port) (U)");
    EXPECT_EQ(IZVTreeNode::getElementName(cls), "Motor");
    cls->setStub(true);
    EXPECT_EQ(IZVTreeNode::getElementName(cls), "Motor (U)");
    EXPECT_EQ(IZVTreeNode::getElementName(nullptr), "");
}

TEST(AttributeRowsTest, DescriptionIsRecognisedWithoutCase)
{
    EXPECT_TRUE(IZVTreeNode::isDescriptionAttribute("Description"));
    EXPECT_FALSE(IZVTreeNode::isDescriptionAttribute("descriptions"));
}
} // namespace
