/*
 * Checks the name and label of type nodes, once for a pair of a left and a right type and once for
 * the left type alone. Each table row builds the two types in models of their own and lists the
 * expected texts.
 */
#include "gemdi/nodes/IZVTypeDouble.h"
#include "gemdi/nodes/IZVTypeSingle.h"
#include "tests/support/ModelBuilder.h"

#include <gtest/gtest.h>

namespace {

struct TypeCase {
    const char* leftName;
    const char* leftDecl;
    bool leftUnresolved;
    const char* rightName;
    const char* rightDecl;
    const char* pairName;
    const char* pairLabel;
    const char* singleName;
    const char* singleLabel;
};

class TypeNodeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TypeNodeTest, NameAndLabel)
{
    const TypeCase& c = GetParam();
    ModelBuilder lb, rb;
    IType* l = lb.type(lb.package("P"), c.leftName, c.leftDecl);
    IType* r = rb.type(rb.package("P"), c.rightName, c.rightDecl);
    // Only the left type can be unresolved, so a row can make the sides differ in that mark alone.
    l->setUR(c.leftUnresolved);
    IZVTypeDouble pair(l, r, nullptr, nullptr);
    EXPECT_EQ(pair.getName(), c.pairName);
    EXPECT_EQ(pair.getLabel(), c.pairLabel);
    IZVTypeSingle single(l, 0, nullptr, nullptr);
    EXPECT_EQ(single.getName(), c.singleName);
    EXPECT_EQ(single.getLabel(), c.singleLabel);
}


// The right text is added only where the shown texts differ: Counter with int and long gives one
// (Counter), while Money and Amount give both. A type without a name shows its declaration, and an
// unresolved one gets (U).
INSTANTIATE_TEST_SUITE_P(
    Types, TypeNodeTest,
    ::testing::Values(
        TypeCase{"Counter", "int", false, "Counter", "long", "(Counter)", "Type (Counter)", "(Counter)",
                 "(Type Counter)"},
        TypeCase{"Money", "long", false, "Amount", "long", "(Money)", "Type (Money) : (Amount)", "(Money)",
                 "(Type Money)"},
        TypeCase{"", "unsigned char", false, "", "unsigned char", "(unsigned char)", "Type (unsigned char)",
                 "(unsigned char)", "(Type unsigned char)"},
        TypeCase{"", "unsigned char", false, "", "signed char", "(unsigned char)",
                 "Type (unsigned char) : (signed char)", "(unsigned char)", "(Type unsigned char)"},
        TypeCase{"Ext", "", true, "Ext", "", "(Ext (U))", "Type (Ext (U)) : (Ext)", "(Ext (U))",
                 "(Type Ext (U))"}));

} // namespace
