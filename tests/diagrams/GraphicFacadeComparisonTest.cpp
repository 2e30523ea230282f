/*
 * Checks which graphic items take part in a comparison and when two of them belong to the same
 * compare node. The helpers build a small chart on every side, store a list of excluded types in
 * the project and fetch the left items with a chosen archive version. The questions then go to
 * static functions of IZVCGIFacade, while a facade object and a comparison are alive. The order
 * matters: the list is read once per comparison, so it has to be in the project before the first
 * question.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gemdi/diagrams/CZVCGIFasadeImplementation.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/Metaclasses.h"
#include "tests/engine/common/ThreeWayComparison.h"

namespace {
// The list stored under this name affects only items of an older archive version: in these tests
// 59999 is subject to it and 60000 is not.
constexpr const char* kSetting = "ExcludeGraphTypesVLess6";

class GraphicFacadeComparison : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerGraphicsMetaclasses(); }
    // Built anew for each test and alive during its static calls on IZVCGIFacade.
    CZVCGIFasadeImplementation facade;
};

void setExcluded(IProject& project, const char* value)
{
    project.setSiteProperty("ZeltaVine", "Suppressions", kSetting,
                            std::make_unique<IProperty>(IProperty::String, value));
}

// Items of one chart in the left model, one per kind asked, at an archive version.
struct Items {
    // A pointer stays null when the chart has no item of that kind; with several of a kind, the
    // last one is kept.
    CGIClass* box = nullptr;
    CGIAnnotation* note = nullptr;
    CGIState* state = nullptr;
};

Items itemsOf(IDObject* root, int archive)
{
    Items out;
    // The loop serves as a null check and runs at most once. Without a chart the result holds
    // three null pointers.
    for (auto* chart = dynamic_cast<CGIChart*>(getChartOf(root)); chart; chart = nullptr)
        for (CGIObject* item : chart->GetElementList()) {
            // Changes the items themselves, not copies. A second call with another version also
            // alters what the pointers from the first call refer to.
            item->setArchiveVersion(archive);
            if (auto* b = dynamic_cast<CGIClass*>(item)) out.box = b;
            if (auto* n = dynamic_cast<CGIAnnotation*>(item)) out.note = n;
            if (auto* s = dynamic_cast<CGIState*>(item)) out.state = s;
        }
    return out;
}

ModelVersion diagramWithExcluded(const char* value)
{
    return [value](ModelBuilder& b, ModelSide) {
        setExcluded(b.project(), value);
        // Placed directly under the project, because leftDiagram searches only the direct children
        // of the root.
        auto* chart = b.make<CGIClassChart>(b.make<IStructureDiagram>(&b.project(), "D"));
        b.make<CGIClass>(chart);
        b.make<CGIAnnotation>(chart);
        b.make<CGIState>(chart);
    };
}

IDObject* leftDiagram(ThreeWayComparison& cmp)
{
    for (auto& a : cmp.manager().getLeftRoot()->aggregates())
        if (dynamic_cast<IStructureDiagram*>(a.get())) return a.get();
    return nullptr;
}
} // namespace

TEST(GraphicFacadeSetting, SplitsAtCommasSemicolonsAndBlanks)
{
    using V = std::vector<std::string>;
    // Runs of separators count as one, and those at either end give no empty entries, so this text
    // yields exactly two names.
    EXPECT_EQ(CZVCGIFasadeImplementation::splitExcludedTypes(", First;;Second "), (V{"First", "Second"}));
    EXPECT_EQ(CZVCGIFasadeImplementation::splitExcludedTypes(""), V{});
    EXPECT_EQ(CZVCGIFasadeImplementation::splitExcludedTypes(" ;, "), V{});
    EXPECT_EQ(CZVCGIFasadeImplementation::splitExcludedTypes("A"), V{"A"});
    EXPECT_EQ(CZVCGIFasadeImplementation::splitExcludedTypes("a b,c;d"), (V{"a", "b", "c", "d"}));
}

TEST_F(GraphicFacadeComparison, ExcludedTypesAreReadOncePerComparison)
{
    {
        ThreeWayComparison cmp(diagramWithExcluded(", CGIClass;;CGIAnnotation "), false, false);
        IDObject* diagram = leftDiagram(cmp);
        ASSERT_NE(diagram, nullptr);
        Items old = itemsOf(diagram, 59999);
        EXPECT_FALSE(IZVCGIFacade::isComparableGraphic(old.box));
        EXPECT_FALSE(IZVCGIFacade::isComparableGraphic(old.note));
        EXPECT_TRUE(IZVCGIFacade::isComparableGraphic(old.state));
        // The setting is not read again within the comparison.
        setExcluded(*cmp.manager().getLeftProject(), "CGIState");
        // Both answers are needed to prove the old list is still in force: the newly listed
        // CGIState is not excluded, and CGIClass, no longer listed, still is.
        EXPECT_TRUE(IZVCGIFacade::isComparableGraphic(old.state));
        EXPECT_FALSE(IZVCGIFacade::isComparableGraphic(old.box));
        // These are the same objects as in old, now raised to 60000, so the checks on old have to
        // come before this call.
        Items current = itemsOf(diagram, 60000);
        EXPECT_TRUE(IZVCGIFacade::isComparableGraphic(current.box)) << "version 6 items are never excluded";
        EXPECT_FALSE(IZVCGIFacade::isComparableGraphic(getChartOf(diagram)));
    }
    {
        ThreeWayComparison cmp(diagramWithExcluded(""), false, false);
        IDObject* diagram = leftDiagram(cmp);
        Items old = itemsOf(diagram, 59999);
        EXPECT_TRUE(IZVCGIFacade::isComparableGraphic(old.box)) << "the next comparison reads its own value";
        // An empty list must count as already read. If it were taken for "not read yet", this late
        // value would exclude the box.
        setExcluded(*cmp.manager().getLeftProject(), "CGIClass");
        EXPECT_TRUE(IZVCGIFacade::isComparableGraphic(old.box)) << "an empty list is not read again";
    }
}

TEST_F(GraphicFacadeComparison, TopLevelClassBoxesAreNotCompared)
{
    // The list matters for the rows at 59999, where it excludes a plain class box whatever its
    // name.
    ThreeWayComparison cmp(diagramWithExcluded("CGIClass"), false, false);
    auto* chart = getChartOf(leftDiagram(cmp));
    ModelBuilder b;   // boxes without model elements, named as the class they show
    struct Row {
        bool composite;
        const char* name;
        int archive;
        bool comparable;
    };
    // The name TopLevel rules out both box types, case-sensitively. The prefix (U) is ignored for
    // a composite box but not for a plain one, so "(U)TopLevel" at 60000 is false for the first
    // and true for the second. At 59999 the plain box fails through the excluded type CGIClass,
    // while the composite box "(U)TopLevel2" passes: its type is not listed and its name differs.
    const Row rows[] = {
        {false, "TopLevel", 60000, false},   {true, "TopLevel", 60000, false},
        {true, "(U)TopLevel", 60000, false}, {false, "(U)TopLevel", 60000, true},
        {false, "(U)TopLevel", 59999, false}, {true, "(U)TopLevel2", 59999, true},
        {false, "topLevel", 60000, true},
    };
    for (const Row& r : rows) {
        // The casts give both branches a common type, which the conditional operator needs.
        CGIObject* box = r.composite ? static_cast<CGIObject*>(b.make<CGICompositeClass>(chart))
                                     : static_cast<CGIObject*>(b.make<CGIClass>(chart));
        box->setName(r.name);
        box->setArchiveVersion(r.archive);
        EXPECT_EQ(IZVCGIFacade::isComparableGraphic(box), r.comparable) << r.composite << r.name << r.archive;
    }
    // A box that shows the top-level class by its element.
    ModelBuilder m;
    auto* shown = b.make<CGIClass>(chart);
    shown->SetModelObject(m.cls(m.package("P"), "TopLevel"));
    // At this version the excluded type cannot be the reason, so the result must come from the
    // name of the class shown; the box itself was given no name.
    shown->setArchiveVersion(60000);
    EXPECT_FALSE(IZVCGIFacade::isComparableGraphic(shown));
}

TEST_F(GraphicFacadeComparison, ItemsShareACompareNodeWhenTheirElementsDo)
{
    ThreeWayComparison cmp(
        [](ModelBuilder& b, ModelSide) {
            ISubsystem* p = b.package("P");
            IClass* a = b.cls(p, "A");
            IClass* c = b.cls(p, "C");
            auto* chart = b.make<CGIClassChart>(b.make<IStructureDiagram>(p, "D"));
            // Two boxes show A and one shows C, so sharing can be tested within one side as well
            // as across the sides.
            b.make<CGIClass>(chart)->SetModelObject(a);
            b.make<CGIClass>(chart)->SetModelObject(a);
            b.make<CGIClass>(chart)->SetModelObject(c);
        },
        false, false);
    // Goes down from the project one package at a time and returns the items of the first
    // structure diagram found. If a level has several packages, the last one is followed; if no
    // diagram turns up, the result is empty and the size checks below stop the test.
    auto boxes = [](IProject* project) {
        std::vector<CGIObject*> out;
        for (IDObject* o = project; o;) {
            IDObject* next = nullptr;
            for (auto& a : o->aggregates())
                if (dynamic_cast<IStructureDiagram*>(a.get())) return getChartOf(a.get())->GetElementList();
                else if (dynamic_cast<ISubsystem*>(a.get())) next = a.get();
            o = next;
        }
        return out;
    };
    std::vector<CGIObject*> left = boxes(cmp.manager().getLeftProject());
    std::vector<CGIObject*> right = boxes(cmp.manager().getRightProject());
    ASSERT_EQ(left.size(), 3u);
    ASSERT_EQ(right.size(), 3u);
    // Two separate boxes on the same side share a node because they show the same class; their own
    // identity does not count.
    EXPECT_TRUE(IZVCGIFacade::haveSameCompareNode(left[0], left[1]));
    EXPECT_TRUE(IZVCGIFacade::haveSameCompareNode(left[0], right[0])) << "the pair node of A";
    EXPECT_FALSE(IZVCGIFacade::haveSameCompareNode(left[0], left[2]));
    EXPECT_FALSE(IZVCGIFacade::haveSameCompareNode(left[0], right[2]));
}
