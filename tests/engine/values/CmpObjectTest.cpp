/*
 * Checks the references by which compared values name a model element, either as a live element or
 * as a handle, and the node that groups a left, a right and a base reference. The fixture builds a
 * small model and clears the active project, so a handle without a project stays unresolved until
 * a test activates one. On that ground the tests cover equality, copying, moving, resolving and
 * display names. Display names also depend on the mode of a manager that exists at the time of the
 * call.
 */
#include <gtest/gtest.h>

#include "gemdi/engine/tree/SZVCmpNode.h"
#include "platform/repository/IPN.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/support/ModelBuilder.h"

namespace {
class CmpObjectTest : public ::testing::Test {
protected:
    // Builds P::Q::C with attribute x, and a second branch with class D in package S under
    // ShadowProject.
    void SetUp() override
    {
        outer = model.package("P");
        inner = model.package("Q", outer);
        cls = model.cls(inner, "C");
        attr = model.attribute(cls, "x");
        shadow = model.package("ShadowProject");
        shadowed = model.cls(model.package("S", shadow), "D");
        CurrentProject::setProject(nullptr);
    }
    // The active project is global state. Clearing it here, before the members are destroyed,
    // keeps it from pointing at the fixture's model afterwards.
    void TearDown() override { CurrentProject::setProject(nullptr); }

    // A handle to element that does not know its project, so it resolves only in the active one.
    static IHandle detached(const IDObject* element)
    {
        IHandle h(element);
        h.setProject(nullptr);
        return h;
    }

    ModelBuilder model;
    ISubsystem* outer = nullptr;
    ISubsystem* inner = nullptr;
    IClass* cls = nullptr;
    IAttribute* attr = nullptr;
    ISubsystem* shadow = nullptr;
    IClass* shadowed = nullptr;
};

TEST_F(CmpObjectTest, EqualityDependsOnTheForm)
{
    IHandle h1 = cls->getHandle();
    IHandle h2 = cls->getHandle();
    IZVCmpObject byHandle1(&h1);
    IZVCmpObject byHandle2(&h2);
    IZVCmpObject live(cls);
    EXPECT_TRUE(byHandle1 == byHandle2);
    // Both refer to the same class, but a handle and a live element never compare equal. hasSameId
    // is the comparison that looks across the two forms.
    EXPECT_FALSE(byHandle1 == live);
    EXPECT_TRUE(live == IZVCmpObject(cls));
    EXPECT_FALSE(live == IZVCmpObject(static_cast<IDObject*>(attr)));
    EXPECT_EQ(byHandle1.getObject(), cls);
}

TEST_F(CmpObjectTest, SameIdNeedsBothElementsLoaded)
{
    IHandle h = detached(cls);
    IZVCmpObject unloaded(&h);
    IZVCmpObject live(cls);
    ASSERT_EQ(unloaded.getObject(), nullptr);
    EXPECT_FALSE(unloaded.hasSameId(live));
    EXPECT_FALSE(live.hasSameId(unloaded));
    EXPECT_TRUE(unloaded.isUnresolved());
    // The same reference resolves once a project is active, so the failed attempt above must not
    // be remembered.
    CurrentProject::setProject(&model.project());
    EXPECT_TRUE(unloaded.hasSameId(live));
    EXPECT_FALSE(unloaded.isUnresolved());
}

TEST_F(CmpObjectTest, EmptyHandleIsNeitherValidNorNamed)
{
    IHandle empty;
    IZVCmpObject ref(&empty);
    EXPECT_TRUE(ref.isHandle());
    EXPECT_TRUE(ref.isEmpty());
    EXPECT_FALSE(ref.isValid());
    // Starts non-empty to show that the call clears the text instead of leaving it untouched. The
    // handle named out below is filled beforehand for the same reason.
    std::string text = "x";
    ref.getHandleString(text);
    EXPECT_EQ(text, "");
    // The cast picks the handle constructor. A null handle pointer still gives the handle form,
    // which is empty.
    IZVCmpObject nullHandle(static_cast<const IHandle*>(nullptr));
    EXPECT_TRUE(nullHandle.isHandle());
    EXPECT_TRUE(nullHandle.isEmpty());
    EXPECT_EQ(nullHandle.getDisplayName(), "");
    IHandle out = cls->getHandle();
    nullHandle.getHandle(out);
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(CmpObjectTest, CopiesOwnTheirHandle)
{
    auto original = std::make_unique<IHandle>(cls->getHandle());
    IZVCmpObject copy;
    {
        IZVCmpObject ref(original.get());
        // First the source handle goes, then ref at the end of the block. The copy can answer
        // afterwards only if it holds a handle of its own.
        original.reset();
        copy = ref;
    }
    EXPECT_EQ(copy.getObject(), cls);
    std::string text;
    copy.getHandleString(text);
    EXPECT_EQ(text, cls->getHandle().handle2StringAsIs());
}

TEST_F(CmpObjectTest, EqualityTellsEveryFormApart)
{
    IHandle empty;
    IHandle h = cls->getHandle();
    IHandle other = attr->getHandle();
    // Six references that must differ pairwise: no element, an element, a null handle, an empty
    // handle and two filled handles. Position 2 and position 3 are both empty handle forms and are
    // still told apart.
    const IZVCmpObject refs[] = {IZVCmpObject(),
                                 IZVCmpObject(cls),
                                 IZVCmpObject(static_cast<const IHandle*>(nullptr)),
                                 IZVCmpObject(&empty),
                                 IZVCmpObject(&h),
                                 IZVCmpObject(&other)};
    for (std::size_t i = 0; i < std::size(refs); ++i)
        for (std::size_t j = 0; j < std::size(refs); ++j) {
            EXPECT_EQ(refs[i] == refs[j], i == j) << i << " vs " << j;
            // Equality must survive copying, so a copy of a null handle may not turn into a copy
            // of an empty one or the other way round.
            IZVCmpObject copy = refs[j];
            EXPECT_EQ(refs[i] == copy, i == j) << i << " vs copy of " << j;
        }
}

TEST_F(CmpObjectTest, MovesLeaveAnEmptyElementReference)
{
    IHandle h = cls->getHandle();
    IZVCmpObject source(&h);
    IZVCmpObject moved(std::move(source));
    EXPECT_EQ(moved.getObject(), cls);
    EXPECT_TRUE(moved.isHandle());
    // A moved-from reference has a defined state, the same as a default-constructed one, so it can
    // still be queried and compared.
    EXPECT_FALSE(source.isHandle());
    EXPECT_TRUE(source.isEmpty());
    EXPECT_EQ(source.handle(), nullptr);

    IZVCmpObject target(static_cast<IDObject*>(attr));
    // Moves a handle over an element reference, so the target has to change its form as well as
    // its content.
    target = std::move(moved);
    ASSERT_NE(target.handle(), nullptr);
    EXPECT_EQ(target.handle()->getId(), cls->getID());
    EXPECT_TRUE(moved == IZVCmpObject());

    // Assigning an element reference over a handle drops the handle.
    target = IZVCmpObject(static_cast<IDObject*>(attr));
    EXPECT_FALSE(target.isHandle());
    EXPECT_EQ(target.handle(), nullptr);
    EXPECT_EQ(target.getObject(), attr);
}

TEST_F(CmpObjectTest, SelfAssignmentKeepsTheReference)
{
    IHandle h = cls->getHandle();
    IZVCmpObject ref(&h);
    IZVCmpObject& alias = ref;
    // The reference owns its handle, so an assignment that dropped the old handle before copying
    // would lose the only one there is.
    ref = alias;
    EXPECT_TRUE(ref.isValid());
    EXPECT_EQ(ref.getObject(), cls);
}

TEST_F(CmpObjectTest, UnloadedHandleShowsItsOwnName)
{
    IHandle h = detached(cls);
    // With no active project the element cannot be loaded. The name then comes from the handle and
    // is the plain name, without the packages.
    EXPECT_EQ(IZVCmpObject(&h).getDisplayName(), "C");
}

struct NameCase {
    std::uint32_t mode;   // 0: no manager
    const char* element;
    const char* expected;
};

// Takes the parameter through WithParamInterface because CmpObjectTest already derives from
// ::testing::Test, and TestWithParam would bring in that base a second time.
class DisplayNameTest : public CmpObjectTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(DisplayNameTest, FollowsTheManagerMode)
{
    std::unique_ptr<ZVTestManager> manager;
    // The manager is not passed to getDisplayName, so its mere existence decides the form of the
    // name. It must stay alive until the expectation has run.
    if (GetParam().mode) manager = std::make_unique<ZVTestManager>(GetParam().mode);
    const std::string which = GetParam().element;
    // Names other than the four listed fall through to the class under ShadowProject, which the
    // table calls "D".
    IDObject* element = which == "P"         ? static_cast<IDObject*>(outer)
                        : which == "Q"       ? static_cast<IDObject*>(inner)
                        : which == "C"       ? static_cast<IDObject*>(cls)
                        : which == "x"       ? static_cast<IDObject*>(attr)
                                             : static_cast<IDObject*>(shadowed);
    EXPECT_EQ(IZVCmpObject(element).getDisplayName(), GetParam().expected);
}

// In Session mode C is shown with its packages as P::Q::C, while the attribute stays a bare x. The
// path of D stops below ShadowProject and gives S::D. MergeElementsAPI mode and a missing manager
// both give the plain name.
INSTANTIATE_TEST_SUITE_P(Modes, DisplayNameTest,
                         ::testing::Values(NameCase{ZVManagerMode::Session, "P", "P"},
                                           NameCase{ZVManagerMode::Session, "Q", "P::Q"},
                                           NameCase{ZVManagerMode::Session, "C", "P::Q::C"},
                                           NameCase{ZVManagerMode::Session, "x", "x"},
                                           NameCase{ZVManagerMode::Session, "D", "S::D"},
                                           NameCase{ZVManagerMode::RoundTrip, "P", "P"},
                                           NameCase{ZVManagerMode::RoundTrip, "C", "P::Q::C"},
                                           NameCase{ZVManagerMode::MergeElementsAPI, "C", "C"},
                                           NameCase{0, "C", "C"}));

TEST_F(CmpObjectTest, ResolvingInAProjectRestoresWhatItChanged)
{
    IHandle h = detached(attr);
    IZVCmpObject ref(&h);
    // Set to true beforehand so that a change made during resolving would be noticed. Likewise no
    // project is active before, and none may be active afterwards.
    IUnit::setCreateUR(true);
    EXPECT_EQ(ref.resolveObject(nullptr), nullptr);
    EXPECT_EQ(ref.resolveObject(&model.project()), attr);
    EXPECT_EQ(CurrentWorkspace::GetActiveProject(), nullptr);
    EXPECT_TRUE(IUnit::createURs());
    // An element reference already holds its element and needs no project to answer.
    EXPECT_EQ(IZVCmpObject(static_cast<IDObject*>(cls)).resolveObject(nullptr), cls);
}

TEST(CmpNodeTest, ConstructorsPlaceTheSides)
{
    ModelBuilder model;
    IClass* a = model.cls(model.package("P"), "A");
    IClass* b = model.cls(model.package("R"), "B");
    IClass* base = model.cls(model.package("T"), "Base");

    SZVCmpNode triple{IZVCmpObject(a), IZVCmpObject(b), IZVCmpObject(base)};
    EXPECT_EQ(triple.left.getObject(), a);
    EXPECT_EQ(triple.right.getObject(), b);
    EXPECT_EQ(triple.base.getObject(), base);
    EXPECT_TRUE(triple.hasBothSides());

    // The number picks the side: 0 places the element on the left, and 1 places it on the right.
    // The third argument becomes the base.
    SZVCmpNode rightOnly(b, 1, base);
    EXPECT_FALSE(rightOnly.left.isValid());
    EXPECT_EQ(rightOnly.right.getObject(), b);
    EXPECT_EQ(rightOnly.getPresentElement(), b);
    EXPECT_FALSE(rightOnly.hasBothSides());

    // A side of 5 also lands on the right, so the choice is between zero and non-zero, not between
    // 0 and 1.
    SZVCmpNode otherSide(a, 5, nullptr);
    EXPECT_EQ(otherSide.right.getObject(), a);

    SZVCmpNode leftOnly(a, 0, nullptr);
    EXPECT_EQ(leftOnly.getPresentElement(), a);
    // A null base gives an invalid reference, not a missing member, so it can be queried without a
    // check.
    EXPECT_FALSE(leftOnly.base.isValid());
    leftOnly.clear();
    EXPECT_TRUE(leftOnly.isEmpty());
    EXPECT_EQ(leftOnly.getPresentElement(), nullptr);
}
} // namespace
