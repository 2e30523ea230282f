// The stereotype decoration of row texts.
#include "tests/browser/rows/BrowserRowsFixture.h"

#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"

namespace {

// Stereotypes before the text when the document shows them: the element's, and for a part typed by
// an implicit class that class's as well.
void stereotypedModel(ModelBuilder& b, ModelSide)
{
    ISubsystem* p = b.package("P");
    IStereotype* entity = b.make<IStereotype>(p, "entity");
    IStereotype* audited = b.make<IStereotype>(p, "audited");
    IStereotype* inner = b.make<IStereotype>(p, "inner");
    IClass* a = b.cls(p, "A");
    a->setRefs(IPN::StereotypeReference, {entity->getHandle(), audited->getHandle()});
    b.cls(p, "Plain");
    IClass* implicit = b.cls(a, "A_part");
    implicit->setAttr("isImplicit", "1");
    implicit->setRefs(IPN::StereotypeReference, {inner->getHandle()});
    IPart* part = b.make<IPart>(a, "part");
    part->setRefs("otherClass", {implicit->getHandle()});
    part->setRefs(IPN::StereotypeReference, {entity->getHandle()});
}

TEST_F(BrowserRowsTest, StereotypesPrefixTheTextOnlyWhileTheDocumentShowsThem)
{
    static bool shown = false;
    ZVBrowserContext::setShowStereotypesSource([] { return shown; });
    shown = true;
    open(stereotypedModel, false);
    EXPECT_EQ(rowOf(itemAt("P/A"))->getText(), "\u00ABentity,audited\u00BB A");
    EXPECT_EQ(rowOf(itemAt("P/Plain"))->getText(), "Plain");
    EXPECT_EQ(rowOf(itemAt("P/A/part"))->getText(), "\u00ABentity,inner\u00BB part");
    shown = false;
    EXPECT_EQ(rowOf(itemAt("P/A"))->getText(), "A");
    ZVBrowserContext::setShowStereotypesSource(nullptr);
}

} // namespace
