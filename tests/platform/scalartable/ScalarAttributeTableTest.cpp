// The attribute table read in place holds what a mode-3 pack's attribute table holds: the same
// keys in the same order with the same values, for the elements whose packs add, replace or
// drop rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/repository/PackedObject.h"
#include "tests/support/ModelBuilder.h"

namespace {
// The value is a copy of the text, so a row outlives the pack or the table filling it was read
// from.
struct Row {
    AttrKey key;
    std::string value;
    bool operator==(const Row&) const = default;
};

// The reference side of the comparison. The pack is freed on return, which is why the values are
// copied out and not kept as views.
std::vector<Row> packedRows(const IDObject* e)
{
    std::unique_ptr<PackedObject> packed(e->pack(0, 0, PackMode::ScalarAttributes));
    const PackedObject::Attributes& attrs = packed->getNamesAndValuesAtt();
    std::vector<Row> out;
    for (std::size_t i = 0; i < attrs.size(); ++i) out.push_back({attrs.keyAt(i), std::string(attrs.valueAt(i))});
    return out;
}

std::vector<Row> tableRows(const ScalarAttributeTable& table)
{
    std::vector<Row> out;
    for (std::size_t i = 0; i < table.size(); ++i) out.push_back({table.keyAt(i), std::string(table.valueAt(i))});
    return out;
}

// Joins the rows into one string that keeps order and repeats, as in
// "dup=first;other=o;dup=first;", so a failed comparison prints all the rows as text.
std::string nameList(const std::vector<Row>& rows)
{
    std::string out;
    for (const Row& r : rows) out += attrKeyName(r.key) + "=" + r.value + ";";
    return out;
}

// Members are initialised in the order they are declared: b has to come before pkg, pkg before the
// classes, and msc before inDiagram, since each initialiser uses the earlier ones.
struct Model {
    ModelBuilder b{"M"};
    ISubsystem* pkg = b.package("P");
    IClass* plain = b.cls(pkg, "Plain");
    IClass* unit = b.cls(pkg, "Unit");
    IClass* storedId = b.cls(pkg, "StoredId");
    IClass* twice = b.cls(pkg, "Twice");
    IMSC* msc = b.sequenceDiagram(pkg, "S");
    IMessage* inDiagram = b.message(msc, "pay", b.role(msc, "a"), b.role(msc, "c"), "1.");
    IMessage* loose = nullptr;
    Model()
    {
        plain->setAttr("description", "text");
        unit->setSaveUnit(true);
        unit->setFileName("classes/Unit.cls");
        // An "id" stored as an attribute gives its row to the element's id.
        storedId->setAttr("id", "GUID stale");
        storedId->setAttr("after", "x");
        // A key stored twice shows its first value in both of its rows.
        std::vector<SAttr> attrs = twice->attributes();
        attrs.push_back({attrKey("dup"), "first"});
        attrs.push_back({attrKey("other"), "o"});
        attrs.push_back({attrKey("dup"), "second"});
        twice->setAttributes(std::move(attrs));
        auto* free = b.make<ICollaboration>(pkg, "free");
        // This message sits in a collaboration made without a diagram. It keeps its Sequence row
        // with "2.", while inDiagram, built with "1.", is expected to have no such row.
        loose = b.make<IMessage>(free, "ping");
        loose->setAttr("Sequence", "2.");
    }
};
} // namespace

TEST(ScalarAttributeTable, HoldsTheRowsOfTheModeThreePack)
{
    Model m;
    ScalarAttributeTable table;
    const IDObject* elements[] = {m.plain, m.unit, m.storedId, m.twice, m.inDiagram, m.loose, m.pkg, &m.b.project()};
    for (const IDObject* e : elements) {
        table.fill(e);   // one table for all: nothing of an earlier element may stay
        const std::vector<Row> expected = packedRows(e);
        EXPECT_EQ(nameList(tableRows(table)), nameList(expected));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // The lookup that is given a row number must still find the first row of a repeated
            // key. With the dup rows at k and k + 2 and a plain lookup of k, i = k + 2 passes only
            // if the second lookup gives k as well.
            EXPECT_EQ(table.indexOf(expected[i].key), std::min(i, table.indexOf(expected[i].key, i)));
            // The row number counts from the other end, so it is mostly the wrong one and the
            // value must be found all the same. With 5 rows, i = 0 passes 4, and only the middle
            // row, i = 2, passes its own number.
            EXPECT_EQ(table.valueOf(expected[i].key, expected.size() - 1 - i), table.valueAt(table.indexOf(expected[i].key)));
        }
    }
    table.fill(m.inDiagram);
    EXPECT_EQ(table.indexOf(attrKey("Sequence")), ScalarAttributeTable::npos);
    table.fill(m.loose);
    EXPECT_EQ(table.valueOf(attrKey("Sequence"), 0), "2.");
    table.fill(m.twice);
    std::vector<std::string> dups;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table.keyAt(i) == attrKey("dup")) dups.emplace_back(table.valueAt(i));
    EXPECT_EQ(dups, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(table.valueOf(attrKey("missing"), 0), "");
}

// The second argument of fill is a table whose id text may be reused. It is tried with a matching
// id, with a different id and after the lender was cleared.
TEST(ScalarAttributeTable, AnIdTextIsLentOnlyByATableOfTheSameId)
{
    Model m;
    IClass* sameId = m.b.cls(m.pkg, "SameId");
    sameId->qlxSetId(m.plain->getID());
    ScalarAttributeTable left, right, other;
    left.fill(m.plain);
    right.fill(sameId, &left);
    other.fill(m.unit, &left);
    const AttrKey id = PackedObject::idKey();
    EXPECT_EQ(right.valueOf(id, 0), left.valueOf(id, 0));
    // Equal data() pointers show that the text is shared, which equal contents alone would not.
    EXPECT_EQ(right.valueOf(id, 0).data(), left.valueOf(id, 0).data());
    EXPECT_EQ(nameList(tableRows(other)), nameList(packedRows(m.unit)));
    EXPECT_NE(other.valueOf(id, 0), left.valueOf(id, 0));
    // A cleared table lends nothing.
    left.clear();
    // sameId has the id that left held before clear(), so this is the case where a match against
    // old contents could happen.
    other.fill(sameId, &left);
    EXPECT_EQ(nameList(tableRows(other)), nameList(packedRows(sameId)));
}
