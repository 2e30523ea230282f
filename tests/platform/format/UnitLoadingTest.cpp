#include <gtest/gtest.h>

#include "FormatTestFiles.h"
#include "SampleModel.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/UnitFormat.h"

namespace {
const std::string kItem = "00000000-0000-4000-8000-000000000005";
using namespace StubProject;

QlId id(const std::string& text) { return QlId::fromString(text).value(); }

// A graphic-item class of the kind another library registers at start-up.
class CGITestItem : public IDObject {
public:
    static const MetaClass& staticMetaClass()
    {
        static const MetaClass mc{"CGITestItem", &IDObject::staticMetaClass(), false, false,
                                  []() -> IDObject* { return new CGITestItem; }};
        return mc;
    }
    const MetaClass& metaClass() const override { return staticMetaClass(); }
};
} // namespace

// A listed unit whose file is missing loads as a stub that keeps its file name; a handle into it
// resolves to nothing until the file is there, and then loads it in place.
TEST(UnitLoading, MissingUnitBecomesAStubLoadedOnDemand)
{
    TempDir dir;
    StubProject::write(dir);
    auto project = CurrentProject::qlxReadProject(dir.file("P.zvp"));
    auto* stub = dynamic_cast<ISubsystem*>(project->findById(id(kM)));
    ASSERT_NE(stub, nullptr);
    EXPECT_TRUE(stub->isStub());
    EXPECT_TRUE(stub->isSaveUnit());
    EXPECT_EQ(stub->getFlags() & 0x4004u, 0x4004u);
    EXPECT_EQ(stub->getFileName(), "sub/M.zvpkg");
    EXPECT_EQ(stub->name(), "M");
    EXPECT_TRUE(stub->isURorStub());

    const IHandle& h = project->findById(id(kU))->findRefs("uses")->front();
    EXPECT_EQ(h.getObject(), nullptr);
    EXPECT_EQ(h.doGetObject(), nullptr);   // the file is still missing
    EXPECT_TRUE(stub->isStub());

    writeFile(dir.file("sub/M.zvpkg"), mText());
    IDObject* inner = h.doGetObject();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getOwner(), stub);
    EXPECT_FALSE(stub->isStub());
    EXPECT_TRUE(stub->isSaveUnit());
    EXPECT_EQ(static_cast<INObject*>(inner)->getFullPathName(), "M::Inner");
}

// A stub whose file is malformed stays the stub it was, and loads once the file is mended.
TEST(UnitLoading, FailedStubLoadPutsTheStubBack)
{
    TempDir dir;
    StubProject::write(dir);
    auto project = CurrentProject::qlxReadProject(dir.file("P.zvp"));
    auto* stub = static_cast<IUnit*>(project->findById(id(kM)));
    const std::size_t ids = project->idManager().size();

    writeFile(dir.file("sub/M.zvpkg"), mText("  + IClass " + kInM + " 0x0\n  -\n"));   // duplicate id
    std::string error;
    EXPECT_FALSE(project->loadStub(*stub, &error));
    EXPECT_EQ(error, dir.file("sub/M.zvpkg") + ":7: duplicate id " + kInM + ": already held by IClass " + kInM +
                         " 'Inner' in sub/M.zvpkg; expected ids unique in the project");
    EXPECT_TRUE(stub->isStub());
    EXPECT_EQ(stub->name(), "M");
    EXPECT_TRUE(stub->aggregates().empty());
    EXPECT_EQ(project->idManager().size(), ids);
    EXPECT_EQ(project->findById(id(kInM)), nullptr);

    std::filesystem::remove(dir.file("sub/M.zvpkg"));
    EXPECT_FALSE(project->loadStub(*stub, &error));
    EXPECT_EQ(error, dir.file("sub/M.zvpkg") + ": the unit file does not exist");

    writeFile(dir.file("sub/M.zvpkg"), mText());
    EXPECT_TRUE(project->loadStub(*stub, &error));
    EXPECT_NE(project->findById(id(kInM)), nullptr);
    EXPECT_TRUE(project->loadStub(*stub, &error));   // loaded already: nothing to do
}

// Without descendants every listed unit stays a stub; loading one loads the units below it too.
TEST(UnitLoading, WithoutDescendantsUnitsStayStubs)
{
    TempDir dir;
    auto model = makeSampleProject();
    CurrentProject::qlxWriteProject(*model, dir.file("Shop.zvp"));
    auto project = CurrentProject::qlxReadProject(dir.file("Shop.zvp"), false);
    auto* catalog = static_cast<IUnit*>(project->findById(sampleId(2)));
    ASSERT_NE(catalog, nullptr);
    EXPECT_TRUE(catalog->isStub());
    EXPECT_EQ(project->findById(sampleId(3)), nullptr);
    ASSERT_TRUE(project->loadStub(*catalog, nullptr));
    auto* diagram = dynamic_cast<IUnit*>(project->findById(sampleId(14)));
    ASSERT_NE(diagram, nullptr);
    EXPECT_FALSE(diagram->isStub());
    EXPECT_EQ(dumpModel(*catalog), dumpModel(*model->findById(sampleId(2))));
}

// Windows line ends and blank lines read as the plain form does.
TEST(UnitLoading, CrLfAndBlankLinesAreAccepted)
{
    TempDir plain, crlf;
    StubProject::write(plain);
    StubProject::write(crlf);
    for (const char* name : {"P.zvp", "U.zvcls"}) {
        std::string text = readFile(plain.file(name));
        std::string converted;
        for (char c : text) converted += c == '\n' ? std::string("\r\n\r\n") : std::string(1, c);
        writeFile(crlf.file(name), converted);
    }
    auto a = CurrentProject::qlxReadProject(plain.file("P.zvp"));
    auto b = CurrentProject::qlxReadProject(crlf.file("P.zvp"));
    EXPECT_EQ(dumpModel(*a), dumpModel(*b));
}

// Any registered metaclass, graphic items included, is made by its name.
TEST(UnitLoading, RegisteredGraphicItemClassesAreCreatedByName)
{
    MetaClass::registerClass(CGITestItem::staticMetaClass());
    TempDir dir;
    writeFile(dir.file("D.zvdgm"), currentHeader() + "+ IStateChartDiagram " + kU + " 0x4\n  . name D\n  + CGITestItem " +
                                       kItem + " 0x0\n    . position 10,20\n    > modelObject IClass " + kInM +
                                       " - - Inner\n  -\n-\n");
    IProject project;
    project.setDirectory(dir.path().string());
    IUnit* diagram = CurrentProject::qlxReadUnit(project, dir.file("D.zvdgm"));
    ASSERT_EQ(diagram->aggregates().size(), 1u);
    auto* item = dynamic_cast<CGITestItem*>(diagram->aggregates()[0].get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getAttr("position"), "10,20");
    EXPECT_EQ(item->findRefs("modelObject")->front().getNameString(), "Inner");
    EXPECT_EQ(project.findById(id(kItem)), item);
}

// A unit read alone goes into the given project; its name is kept relative to the project folder,
// and the units it lists are read from there.
TEST(UnitLoading, SingleUnitIntoAProject)
{
    TempDir dir;
    StubProject::write(dir);
    writeFile(dir.file("sub/M.zvpkg"), mText("  * IClass " + kU + " 0x4 U.zvcls U\n"));
    IProject substitute;
    substitute.setDirectory(dir.path().string());
    IUnit* m = CurrentProject::qlxReadUnit(substitute, dir.file("sub/M.zvpkg"));
    EXPECT_EQ(m->getFileName(), "sub/M.zvpkg");
    EXPECT_EQ(m->getOwner(), &substitute);
    EXPECT_FALSE(m->isStub());
    auto* u = dynamic_cast<IClass*>(substitute.findById(id(kU)));
    ASSERT_NE(u, nullptr);
    EXPECT_FALSE(u->isStub());
    EXPECT_EQ(u->getOwner(), m);
    EXPECT_EQ(m->getFullFileName(), dir.file("sub/M.zvpkg"));

    // Outside the project folder the path is kept whole; saving writes the same bytes back.
    IProject elsewhere;
    elsewhere.setDirectory(dir.file("sub/other"));
    IUnit* again = CurrentProject::qlxReadUnit(elsewhere, dir.file("U.zvcls"));
    EXPECT_EQ(again->getFileName(), dir.file("U.zvcls"));
    const std::string before = readFile(dir.file("U.zvcls"));
    std::string error;
    EXPECT_TRUE(again->qlxSave2File(&error)) << error;
    EXPECT_EQ(readFile(dir.file("U.zvcls")), before);
}

// A reference to an element no loaded unit holds is kept as it is; an unresolved placeholder made
// for it gives way when the element itself is loaded.
TEST(UnitLoading, UnresolvedReferencesAndPlaceholders)
{
    TempDir dir;
    StubProject::write(dir);
    auto project = CurrentProject::qlxReadProject(dir.file("P.zvp"));
    const IHandle& h = project->findById(id(kU))->findRefs("uses")->front();
    EXPECT_EQ(h.getObject(), nullptr);
    EXPECT_EQ(h.getNameString(), "Inner");
    EXPECT_EQ(h.getMetaClass(), &IClass::staticMetaClass());

    IDObject* placeholder = INObject::getObjectFromHandle(project.get(), IHandle(id(kInM), &IClass::staticMetaClass(),
                                                                                 "Inner", project.get()),
                                                          true);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->isUR());
    writeFile(dir.file("sub/M.zvpkg"), mText());
    std::string error;
    ASSERT_TRUE(project->loadStub(*static_cast<IUnit*>(project->findById(id(kM))), &error)) << error;
    IDObject* real = project->findById(id(kInM));
    ASSERT_NE(real, nullptr);
    EXPECT_NE(real, placeholder);
    EXPECT_FALSE(real->isUR());
    EXPECT_EQ(h.getObject(), real);
}

TEST(UnitLoading, PeekTellsProjectsFromUnits)
{
    TempDir dir;
    StubProject::write(dir);
    EXPECT_EQ(&UnitFormat::peekRootMetaClass(dir.file("P.zvp")), &IProject::staticMetaClass());
    EXPECT_EQ(&UnitFormat::peekRootMetaClass(dir.file("U.zvcls")), &IClass::staticMetaClass());
    writeFile(dir.file("bad.zvcls"), "hello\n");
    EXPECT_THROW(UnitFormat::peekRootMetaClass(dir.file("bad.zvcls")), UnitFormatError);
    EXPECT_THROW(UnitFormat::peekRootMetaClass(dir.file("none.zvcls")), UnitFormatError);
    EXPECT_TRUE(UnitFormat::isUnitExtension(".ZVCLS"));
    EXPECT_FALSE(UnitFormat::isUnitExtension(".zvp"));
    EXPECT_EQ(IProject::staticGetFileExtension(), ".zvp");
}
