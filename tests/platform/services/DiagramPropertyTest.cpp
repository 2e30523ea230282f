// Properties a diagram keeps of its own, and the collaboration accessors.
#include <gtest/gtest.h>

#include "platform/repository/IDObjectCopier.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/Metaclasses.h"
#include "tests/support/ModelBuilder.h"

namespace {

// A diagram's own value is looked at first and the project's site property after it. The project
// says TRUE throughout, so a FALSE read from msc can only be its own.
TEST(DiagramProperty, OwnValueWinsOverTheProjectsAndTravelsWithACopy)
{
    ModelBuilder b;
    IMSC* msc = b.sequenceDiagram(b.package("P"), "Talk");
    IClass* c = b.cls(b.package("Q"), "C");
    b.project().setSiteProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages,
                                std::make_unique<IProperty>(IProperty::Bool, "TRUE"));
    ASSERT_NE(msc->doGetProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages), nullptr);
    EXPECT_TRUE(msc->doGetProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages)->getBool());
    // The refused call must also leave no trace, which is why c is read again further down and
    // still gives the project's TRUE.
    EXPECT_FALSE(c->doSetProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages,
                                  IProperty(IProperty::Bool, "FALSE")))
        << "only diagrams keep properties of their own";
    ASSERT_TRUE(msc->doSetProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages,
                                   IProperty(IProperty::Bool, "FALSE")));
    EXPECT_FALSE(msc->doGetProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages)->getBool());
    // The attribute's key is the three property names joined with "::", and its value is the
    // property's text.
    EXPECT_EQ(msc->getAttr("SequenceDiagram::General::RealizeMessages"), "FALSE") << "stored as an attribute";
    EXPECT_TRUE(c->doGetProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages)->getBool());
    // A changed attribute (a merge writing it) is what the property reads.
    msc->setAttr("SequenceDiagram::General::RealizeMessages", "TRUE");
    EXPECT_TRUE(msc->doGetProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages)->getBool());

    ModelBuilder other("Other", 2);
    auto* copy = dynamic_cast<IMSC*>(IDObjectCopier::copyToProject(msc, &other.project()));
    ASSERT_NE(copy, nullptr);
    // The test sets the site property only in the first project. The value reaches the second one
    // as an attribute of the copied diagram.
    EXPECT_TRUE(copy->doGetProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages)->getBool());
    // The copy was never moved below an owner, so it has to be released by hand.
    IDObject::releaseUnowned(copy);
}

// Roles, messages, executions and operands are children of one collaboration, and each accessor
// picks its own kind from that mixed list.
TEST(DiagramProperty, CollaborationAccessorsGiveTheirKindsInModelOrder)
{
    ModelBuilder b;
    IMSC* msc = b.sequenceDiagram(b.package("P"), "Talk");
    IClassifierRole* x = b.role(msc, "x");
    IClassifierRole* y = b.role(msc, "y");
    // A roleName takes precedence over the element's name: y answers "why", while x has none and
    // answers "x".
    y->setAttr("roleName", "why");
    IMessage* m = b.message(msc, "m", x, y, "1.");
    auto* e = b.make<IExecutionOccurrence>(msc->getCollaboration(), "e");
    // The message and the execution point at each other through two separate references. Setting
    // one does not stand in for the other, so both are set before GetStartMessage and
    // GetTargetExec are checked.
    e->setRef("startMessage", m);
    m->setRef("targetExec", e);
    auto* operand = b.make<IInteractionOperand>(msc->getCollaboration(), "alt");
    ICollaboration* c = msc->getCollaboration();
    EXPECT_EQ(c->GetRoles(), (std::vector<IClassifierRole*>{x, y}));
    EXPECT_EQ(c->GetMessages(), std::vector<IMessage*>{m});
    EXPECT_EQ(c->GetExecutionOccurrences(), std::vector<IExecutionOccurrence*>{e});
    EXPECT_EQ(c->GetOperands(), std::vector<IInteractionOperand*>{operand});
    EXPECT_EQ(x->GetName(), "x");
    EXPECT_EQ(y->GetName(), "why");
    EXPECT_EQ(m->GetSender(), x);
    EXPECT_EQ(m->GetReceiver(), y);
    EXPECT_EQ(m->GetTargetExec(), e);
    // No source execution was set on the message, and the accessor answers null for the absent
    // reference.
    EXPECT_EQ(m->GetSourceExec(), nullptr);
    EXPECT_EQ(e->GetStartMessage(), m);
    m->UnsafeSetSequence("");
    EXPECT_EQ(m->GetSequence(), "");
}

} // namespace
