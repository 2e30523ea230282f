#include <gtest/gtest.h>

#include "platform/repository/Metaclasses.h"

TEST(RepositoryCore, OwnershipRegistersIdsAndPaths)
{
    IProject project;
    auto* pkg = project.add(std::make_unique<ISubsystem>());
    pkg->setName("P");
    pkg->qlxSetId(QlId::newUUID());
    auto* cls = pkg->add(std::make_unique<IClass>());
    cls->setName("C");
    cls->qlxSetId(QlId::newUUID());
    EXPECT_EQ(project.findById(cls->getID()), cls);
    EXPECT_EQ(cls->getFullPathName(), "P::C");
    EXPECT_EQ(cls->GetMyProject(), &project);
    IHandle h(cls);
    EXPECT_EQ(h.getObject(), cls);
    auto taken = pkg->removeAggregate(cls);
    EXPECT_EQ(project.findById(taken->getID()), nullptr);
    EXPECT_EQ(h.getObject(), nullptr);
}

TEST(RepositoryCore, MetaclassHierarchy)
{
    const MetaClass* sc = MetaClass::find("IStateChart");
    ASSERT_NE(sc, nullptr);
    EXPECT_TRUE(sc->isA(IClass::staticMetaClass()));
    EXPECT_TRUE(sc->isUnit);
    std::unique_ptr<IDObject> o(sc->create());
    EXPECT_NE(dynamic_cast<IClass*>(o.get()), nullptr);
    EXPECT_EQ(o->getUsrClassName(), "StateChart");
    EXPECT_EQ(MetaClass::find("INObject")->create, nullptr);
}

TEST(RepositoryCore, QlIdTextRoundTrip)
{
    QlId id = QlId::newUUID();
    auto back = QlId::fromString(id.getGuidStr());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, id);
    EXPECT_FALSE(QlId::fromString("not-a-guid"));
}
