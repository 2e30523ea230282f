/*
 * Runs random adds, removals and lookups on QlIdManager and on an unordered_map side by side,
 * comparing results as it goes and sizes after every step. A second test covers null ids, reserve
 * and clear. The fixed seeds make a failing run repeatable.
 */
#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlIdManager.h"

// The loader's id index against a plain map, through growth, removals (that shift runs back)
// and re-adds, with ids that crowd into few slots.
TEST(IdIndex, AgreesWithAMapThroughAddsAndRemovals)
{
    for (bool crowded : {false, true}) {
        QlIdManager index;
        std::unordered_map<QlId, IDObject*> model;
        std::mt19937_64 gen(crowded ? 11 : 5);
        std::vector<QlId> ids;
        // Crowded ids have a zero first half and differ only from bit 40 up in the second, while
        // the others are random. Starting at 1, or setting the low bit, keeps each id from being
        // all zeros.
        for (int i = 1; i <= 3000; ++i) ids.emplace_back(crowded ? 0 : gen(), crowded ? std::uint64_t(i) << 40 : gen() | 1);
        // The index reads an element's kind, so the elements are real ones.
        static IClass elements[4];
        auto fake = [](std::size_t n) -> IDObject* { return &elements[n]; };
        for (int step = 0; step < 60000; ++step) {
            const QlId& id = ids[gen() % ids.size()];
            IDObject* e = fake(gen() % 4);
            switch (gen() % 3) {
            case 0: {
                auto it = model.find(id);
                // Adding succeeds for a free id or for the same element again; an id held by
                // another element is refused and keeps its holder. With four elements, both cases
                // come up often.
                bool expect = it == model.end() || it->second == e;
                if (it == model.end()) model.emplace(id, e);
                ASSERT_EQ(index.add(id, e), expect);
                break;
            }
            case 1: {
                auto it = model.find(id);
                // Removal takes the element too: if another one holds the id, the entry must stay.
                if (it != model.end() && it->second == e) model.erase(it);
                index.remove(id, e);
                break;
            }
            default: {
                auto it = model.find(id);
                ASSERT_EQ(index.getById(id), it == model.end() ? nullptr : it->second);
            }
            }
            ASSERT_EQ(index.size(), model.size());
        }
        for (const QlId& id : ids) {
            auto it = model.find(id);
            ASSERT_EQ(index.getById(id), it == model.end() ? nullptr : it->second);
        }
    }
}

TEST(IdIndex, ReserveKeepsEntriesAndNullIdsAreNotKept)
{
    QlIdManager index;
    static IClass element;
    IDObject* e = &element;
    EXPECT_FALSE(index.add(QlId(), e));
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.getById(QlId()), nullptr);
    for (std::uint64_t i = 1; i <= 100; ++i) index.add(QlId(i, i), e);
    index.reserve(100000);
    EXPECT_GE(index.capacity(), 100000u);
    index.reserve(10);   // never shrinks
    EXPECT_GE(index.capacity(), 100000u);
    // Growing the table must carry each entry over, so all are looked up again.
    for (std::uint64_t i = 1; i <= 100; ++i) EXPECT_EQ(index.getById(QlId(i, i)), e);
    index.clear();
    EXPECT_EQ(index.getById(QlId(1, 1)), nullptr);
}
