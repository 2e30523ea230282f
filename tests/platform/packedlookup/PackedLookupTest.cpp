// Packed tables looked up by names from another table, by names of the caller's own, and the
// "id" row of an element whose id changes after packing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"

namespace {

// Checks name lookup in the attribute and reference tables that packing an element produces. Most
// tests build their own Pair, pack one or both of its classes with packOf, and compare a row found
// by name with the same row found by position. Names come from the other pack's nameAt, from
// strings the test owns, and from rows added or removed on the pack itself. One test instead
// changes the element's id between two packs and compares the two "id" rows.
std::unique_ptr<PackedObject> packOf(const IDObject& e, int mode)
{
    return std::unique_ptr<PackedObject>(e.pack(0, 0, mode));
}

struct Pair {
    IProject project;
    IClass* left = nullptr;
    IClass* right = nullptr;
    IClass* target = nullptr;
    // Both classes carry "description" with different texts and "uses" with the same target, while
    // "onlyLeft" exists on one side. A lookup that answers from the wrong table therefore shows up
    // as a wrong text or a row too many. The project owns the classes, so the raw pointers hold as
    // long as the Pair does.
    Pair()
    {
        left = static_cast<IClass*>(project.addAggregate(std::make_unique<IClass>()));
        right = static_cast<IClass*>(project.addAggregate(std::make_unique<IClass>()));
        target = static_cast<IClass*>(project.addAggregate(std::make_unique<IClass>()));
        left->setName("L");
        left->setAttr("description", "left text");
        left->setAttr("onlyLeft", "1");
        right->setName("R");
        right->setAttr("description", "right text");
        left->setRef("uses", target);
        right->setRef("uses", target);
        left->qlxSetId(QlId(0x0123456789abcdefULL, 0xfedcba9876543210ULL));
    }
};

TEST(PackedLookup, NamesFromAnotherTableAndOwnTextsFindTheSameRows)
{
    Pair m;
    auto l = packOf(*m.left, PackMode::Children);
    auto r = packOf(*m.right, PackMode::Children);
    const PackedObject::Attributes& la = l->getNamesAndValuesAtt();
    const PackedObject::Attributes& ra = r->getNamesAndValuesAtt();
    for (std::size_t i = 0; i < la.size(); ++i) {
        const std::string_view name = la.nameAt(i);
        const std::string copy(name);   // not a view of the pooled key text
        EXPECT_EQ(la.indexOf(name), i) << name;
        EXPECT_EQ(la.indexOf(copy), i) << name;
        // The right table lacks some of the left names, so here the two spellings must also agree
        // on a row that is absent.
        EXPECT_EQ(ra.indexOf(name), ra.indexOf(copy)) << name;
        EXPECT_EQ(ra.value(name), ra.value(copy)) << name;
    }
    // The name is taken from the left table at its own position, yet the text must be the right
    // one's: the key carries over between tables, the row does not.
    EXPECT_EQ(ra.value(la.nameAt(la.indexOf("description"))), "right text");
    EXPECT_FALSE(ra.contains(la.nameAt(la.indexOf("onlyLeft"))));
    EXPECT_FALSE(ra.contains("neverInterned-xyz"));
    EXPECT_FALSE(ra.contains(""));

    const PackedObject::Handles& lh = l->getNamesAndValuesHandles();
    const PackedObject::Handles& rh = r->getNamesAndValuesHandles();
    const std::vector<IHandle>* uses = rh.find(lh.nameAt(lh.indexOf("uses")));
    ASSERT_NE(uses, nullptr);
    ASSERT_EQ(uses->size(), 1u);
    EXPECT_EQ(uses->front().getId(), m.target->getID());
    // This compares pointers: both spellings must reach the very same list, not just equal ones.
    EXPECT_EQ(rh.find(std::string("uses")), uses);
}

TEST(PackedLookup, RowsAddedToThePackAreFoundByName)
{
    Pair m;
    auto p = packOf(*m.left, PackMode::Children);
    PackedObject::Attributes& attrs = p->getNamesAndValuesAtt();
    attrs.set("addedHere", "v");
    EXPECT_EQ(attrs.value("addedHere"), "v");
    EXPECT_EQ(attrs.nameAt(attrs.indexOf("addedHere")), "addedHere");
    // No list of that name was set on the element, so edit has to create the row before the handle
    // is appended.
    p->getNamesAndValuesHandles().edit("newList").emplace_back(m.target);
    const PackedObject::Handles& handles = p->getNamesAndValuesHandles();
    ASSERT_NE(handles.find("newList"), nullptr);
    EXPECT_EQ(handles.nameAt(handles.indexOf("newList")), "newList");
    EXPECT_TRUE(attrs.remove("addedHere"));
    EXPECT_FALSE(attrs.contains("addedHere"));
}

TEST(PackedLookup, IdRowShowsTheIdOfPackingTime)
{
    Pair m;
    const std::string before = m.left->getID().getQlIdStr();
    // The first number supplies the first three groups and the second the last two, so
    // fedcba9876543210 prints as fedc-ba9876543210.
    EXPECT_EQ(before, "GUID 01234567-89ab-cdef-fedc-ba9876543210");
    auto p = packOf(*m.left, PackMode::ScalarAttributes);
    m.left->qlxSetId(QlId(1, 2));
    EXPECT_EQ(p->getNamesAndValuesAtt().value("id"), before);
    EXPECT_EQ(packOf(*m.left, PackMode::ScalarAttributes)->getNamesAndValuesAtt().value("id"),
              m.left->getID().getQlIdStr());
}

// Elements with more rows than most: every row keeps its place and value through removals.
TEST(PackedLookup, ManyRowsKeepTheirOrderAndValues)
{
    Pair m;
    for (int i = 0; i < 40; ++i) m.left->setAttr("a" + std::to_string(i), "v" + std::to_string(i));
    for (int i = 0; i < 20; ++i) m.left->setRef("r" + std::to_string(i), m.target);
    auto p = packOf(*m.left, PackMode::Children);
    PackedObject::Attributes& attrs = p->getNamesAndValuesAtt();
    for (int i = 0; i < 40; ++i) EXPECT_EQ(attrs.value("a" + std::to_string(i)), "v" + std::to_string(i));
    // The count is read, not written down as 40, because the table also holds rows such as
    // "description" and "id".
    const std::size_t rows = attrs.size();
    for (int i = 0; i < 40; i += 3) EXPECT_TRUE(attrs.remove("a" + std::to_string(i)));
    // The loop above removes a0, a3 and so on up to a39, which is 14 rows.
    EXPECT_EQ(attrs.size(), rows - 14);
    std::size_t before = 0;
    for (int i = 0; i < 40; ++i) {
        const std::size_t at = attrs.indexOf("a" + std::to_string(i));
        if (i % 3 == 0) {
            EXPECT_EQ(at, PackedObject::Attributes::npos) << i;
            continue;
        }
        // Starting from 0 with a strict comparison works because the constructor's attributes were
        // set first, so no surviving a-row stands at row 0.
        EXPECT_GT(at, before) << "the order stays";
        before = at;
        EXPECT_EQ(attrs.valueAt(at), "v" + std::to_string(i));
    }

    PackedObject::Handles& handles = p->getNamesAndValuesHandles();
    for (int i = 0; i < 20; ++i) ASSERT_NE(handles.find("r" + std::to_string(i)), nullptr) << i;
    EXPECT_TRUE(handles.remove("r7"));
    EXPECT_EQ(handles.find("r7"), nullptr);
    ASSERT_NE(handles.find("r19"), nullptr);
    EXPECT_EQ(handles.find("r19")->front().getId(), m.target->getID());
    handles.clearReferences();
    EXPECT_EQ(handles.size(), 1u);
    EXPECT_NE(handles.find("_ownerHandle"), nullptr);
}

} // namespace
