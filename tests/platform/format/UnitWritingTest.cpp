/*
 * Builds small projects by hand, or takes the sample one, and checks what the writer puts on disk
 * and what it changes in the model: file names, ids and the project directory. Besides successful
 * writes, the tests cover refused names, failing paths, stubs and unresolved placeholders. Most of
 * them read the project back, since a file that exists may still not load. Each test works in its
 * own temporary folder, but the default write version is shared by the whole program and must be
 * restored after a change.
 */
#include <gtest/gtest.h>

#include "FormatTestFiles.h"
#include "SampleModel.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/UnitFormat.h"

namespace {
// The owner keeps the new unit; the returned pointer is only borrowed and lasts as long as the
// owner does. An empty file name leaves the choice to the writer.
template <class T> T* savedUnit(IDObject* owner, const std::string& name, const std::string& file = "")
{
    auto* u = owner->add(std::make_unique<T>());
    u->qlxSetId(QlId::newUUID());
    u->setName(name);
    u->setSaveUnit(true);
    u->setFileName(file);
    return u;
}

// The name matters: a write to a folder turns it into Small.zvp.
std::unique_ptr<IProject> smallProject()
{
    auto p = std::make_unique<IProject>();
    p->qlxSetId(QlId::newUUID());
    p->setName("Small");
    return p;
}
} // namespace

// Units without a file name get one from their name and kind, unique without regard to case.
TEST(UnitWriting, NamelessUnitsGetUniqueFileNames)
{
    TempDir dir;
    auto p = smallProject();
    // The slash and the two UTF-8 bytes of the last letter each become an underscore, as does the
    // space, which gives Sales_Dept___.zvpkg.
    auto* pkg = savedUnit<ISubsystem>(p.get(), "Sales Dept/Ä");
    // This explicit name is taken first and differs from the "Customer" units below only in case,
    // so those two have to become Customer_2 and Customer_3.
    savedUnit<IClass>(pkg, "", "customer.zvcls");
    auto* a = savedUnit<IClass>(pkg, "Customer");
    auto* b = savedUnit<IClass>(pkg, "Customer");
    auto* anonymous = savedUnit<IClass>(pkg, "");
    auto* diagram = savedUnit<IStateChartDiagram>(a, "States");
    auto* component = savedUnit<IComponent>(p.get(), "Build");
    // An attribute normally sits inside its class; as a unit of its own it gets the general
    // extension .zvu.
    auto* attribute = savedUnit<IAttribute>(b, "count");
    CurrentProject::qlxWriteProject(*p, dir.path().string());
    EXPECT_EQ(pkg->getFileName(), "Sales_Dept___.zvpkg");
    EXPECT_EQ(a->getFileName(), "Customer_2.zvcls");
    EXPECT_EQ(b->getFileName(), "Customer_3.zvcls");
    EXPECT_EQ(anonymous->getFileName(), "Class.zvcls");
    EXPECT_EQ(diagram->getFileName(), "States.zvdgm");
    EXPECT_EQ(component->getFileName(), "Build.zvcmp");
    EXPECT_EQ(attribute->getFileName(), "count.zvu");
    EXPECT_EQ(p->getFileName(), "Small.zvp");
    EXPECT_EQ(p->getDirectory(), dir.path().string());
    for (const char* f : {"Small.zvp", "Sales_Dept___.zvpkg", "customer.zvcls", "Customer_2.zvcls", "count.zvu"})
        EXPECT_TRUE(std::filesystem::exists(dir.file(f))) << f;
    auto back = CurrentProject::qlxReadProject(dir.file("Small.zvp"));
    EXPECT_EQ(dumpModel(*back), dumpModel(*p));
}

// A model that cannot be written as it stands is refused before any file is written.
TEST(UnitWriting, UnwritableFileNamesAreRefused)
{
    // The two file names go to the classes A and B inside package P, and the message must match in
    // full. In the last two cases B is usable, so A's name alone causes the refusal.
    struct Case {
        const char* first;
        const char* second;
        const char* message;
    } cases[] = {
        {"A.zvcls", "A.zvcls", "two units would be written to the same file 'A.zvcls': P::A and P::B"},
        {"../A.zvcls", "B.zvcls", "unusable unit file name '../A.zvcls' of P::A: leaves or names the folder itself; expected a path without '.' and '..'"},
        {"/tmp/A.zvcls", "B.zvcls", "unusable unit file name '/tmp/A.zvcls' of P::A: an absolute path; expected a path relative to the project folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempDir dir;
        auto p = smallProject();
        auto* pkg = savedUnit<ISubsystem>(p.get(), "P", "P.zvpkg");
        savedUnit<IClass>(pkg, "A", c.first);
        savedUnit<IClass>(pkg, "B", c.second);
        try {
            CurrentProject::qlxWriteProject(*p, dir.file("Small.zvp"));
            // Reached only if the write did not throw.
            ADD_FAILURE() << "written";
        } catch (const UnitFormatError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        // Not even P.zvpkg, whose name is fine, may exist: all names have to be checked before the
        // first file is opened.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
}

// Elements made without an id get one, so that the files read back.
TEST(UnitWriting, ElementsWithoutIdGetOne)
{
    TempDir dir;
    auto p = smallProject();
    auto* cls = savedUnit<IClass>(p.get(), "C", "C.zvcls");
    // Not a save unit, so it is written inside C.zvcls, and it has no id at this point.
    auto* attr = cls->add(std::make_unique<IAttribute>());
    attr->setName("x");
    ASSERT_TRUE(attr->getID().isNull());
    CurrentProject::qlxWriteProject(*p, dir.file("Small.zvp"));
    EXPECT_FALSE(attr->getID().isNull());
    // The new id must also be known to the project's lookup, not just stored in the element.
    EXPECT_EQ(p->findById(attr->getID()), attr);
    auto back = CurrentProject::qlxReadProject(dir.file("Small.zvp"));
    EXPECT_NE(back->findById(attr->getID()), nullptr);
}

// Writing a project elsewhere brings the files of its stubs along.
TEST(UnitWriting, StubFilesMoveWithTheProject)
{
    TempDir first, second;
    auto model = makeSampleProject();
    CurrentProject::qlxWriteProject(*model, first.file("Shop.zvp"));
    // Without descendants the units stay stubs, so their contents are not in memory and the second
    // folder can match only if their files are carried over.
    auto lazy = CurrentProject::qlxReadProject(first.file("Shop.zvp"), false);
    CurrentProject::qlxWriteProject(*lazy, second.file("Shop.zvp"));
    EXPECT_EQ(folderListing(first.path()), folderListing(second.path()));
    // The project now belongs to the second folder, and stubs loaded later are looked up from
    // there.
    EXPECT_EQ(lazy->getDirectory(), second.path().string());
    auto* catalog = static_cast<IUnit*>(lazy->findById(sampleId(2)));
    ASSERT_TRUE(lazy->loadStub(*catalog, nullptr));
    EXPECT_NE(lazy->findById(sampleId(14)), nullptr);
}

// One unit on its own: its file only, in the default version unless one is named.
TEST(UnitWriting, SaveOneUnit)
{
    TempDir dir;
    auto model = makeSampleProject();
    CurrentProject::qlxWriteProject(*model, dir.file("Shop.zvp"));
    const std::string before = folderListing(dir.path());
    auto* product = static_cast<IUnit*>(model->findById(sampleId(3)));
    product->setAttr("description", "changed");
    std::string error;
    ASSERT_TRUE(product->qlxSave2File(&error)) << error;
    const std::string text = readFile(dir.file("classes/Product.zvcls"));
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with the header.
    EXPECT_EQ(text.rfind(currentHeader(), 0), 0u);
    EXPECT_NE(text.find(". description changed\n"), std::string::npos);
    EXPECT_NE(text.find("* IStateChartDiagram"), std::string::npos);   // listed, not written in place

    UnitFormat::setWriteVersion(FormatVersion::V8_10_0);
    // The result is kept and checked only after the default is restored; a failing ASSERT returns
    // at once and would leave the old version set for later tests.
    bool saved = product->qlxSave2File(&error);
    UnitFormat::setWriteVersion(FormatVersion::Current);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(readFile(dir.file("classes/Product.zvcls")).rfind("zeltavine-unit 8.10.0 build 6930133\n", 0), 0u);
    ASSERT_TRUE(product->qlxSave2File(FormatVersion::V8_11_0, &error));
    EXPECT_EQ(readFile(dir.file("classes/Product.zvcls")).rfind("zeltavine-unit 8.11.0 build 9499822\n", 0), 0u);

    // Product is now in 8.11.0 while the other files are in the current version; the project must
    // still load, each file being read by its own header.
    auto read = CurrentProject::qlxReadProject(dir.file("Shop.zvp"));
    EXPECT_EQ(read->findById(sampleId(3))->getAttr("description"), "changed");
}

// A failed write says why and leaves the file that was there.
TEST(UnitWriting, FailedWritesAreReported)
{
    TempDir dir;
    // A regular file stands where a folder would be needed, so a path below it cannot be created.
    writeFile(dir.file("blocker"), "a file, not a folder");
    auto p = smallProject();
    savedUnit<IClass>(p.get(), "C", "C.zvcls");
    EXPECT_THROW(CurrentProject::qlxWriteProject(*p, dir.file("blocker/Small.zvp")), UnitFormatError);

    CurrentProject::qlxWriteProject(*p, dir.file("Small.zvp"));
    auto* c = static_cast<IUnit*>(p->aggregates()[0].get());
    const std::string before = readFile(dir.file("C.zvcls"));
    // C.zvcls already exists from the write above; only the unit's name now leads to the
    // impossible path, so the old file must stay as it was.
    c->setFileName("blocker/C.zvcls");
    std::string error;
    EXPECT_FALSE(c->qlxSave2File(&error));
    EXPECT_NE(error.find(dir.file("blocker/C.zvcls")), std::string::npos) << error;
    EXPECT_EQ(readFile(dir.file("C.zvcls")), before);
    // No temporary files are left behind.
    std::size_t files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
    // The three are blocker, Small.zvp and C.zvcls.
    EXPECT_EQ(files, 3u);
}

// An unresolved placeholder that holds nothing real is not written, neither as a file nor inside
// its owner, and references to it keep what their handle knows; one that holds a real element
// is written with it, so that the element is not lost.
TEST(UnitWriting, BarePlaceholdersAreNotWritten)
{
    TempDir dir;
    auto p = smallProject();
    auto* pkg = savedUnit<ISubsystem>(p.get(), "Shop");
    auto* order = savedUnit<IClass>(pkg, "Order");
    auto* bare = savedUnit<IClass>(pkg, "Customer", "people/Buyer.zvcls");
    bare->setUR(true);
    // A placeholder inside a placeholder: having a child does not make the outer one worth
    // writing, as that child is not real either.
    auto* nested = bare->add(std::make_unique<IAttribute>());
    nested->qlxSetId(QlId::newUUID());
    nested->setUR(true);
    // This one has no file of its own, so it would show up inside the package's file if it were
    // written.
    auto* inline_ = pkg->add(std::make_unique<IType>());
    inline_->qlxSetId(QlId::newUUID());
    inline_->setUR(true);
    auto* holder = savedUnit<ISubsystem>(p.get(), "Held");
    holder->setUR(true);
    // A real class below a placeholder, which is why the holder must get its file.
    savedUnit<IClass>(holder, "Real");
    // One handle knows the owner path, one does not: the placeholder's owner then tells it.
    order->addRef("uses", IHandle(bare->getID(), &IClass::staticMetaClass(), "Customer", p.get(), "people/Buyer.zvcls",
                                  "Elsewhere"));
    order->addRef("uses", IHandle(bare));
    CurrentProject::qlxWriteProject(*p, dir.path().string(), FormatVersion::Current);
    EXPECT_FALSE(std::filesystem::exists(dir.file("people/Buyer.zvcls")));
    const std::string shop = readFile(dir.file(pkg->getFileName()));
    // The id followed by flags is how an element or a listed unit starts. A reference has the unit
    // file after the id, so it would not match here.
    EXPECT_EQ(shop.find(bare->getID().getGuidStr() + " 0x"), std::string::npos);
    EXPECT_EQ(shop.find(inline_->getID().getGuidStr()), std::string::npos);
    const std::string uses = readFile(dir.file(order->getFileName()));
    const std::string to = "> uses IClass " + bare->getID().getGuidStr() + " people/Buyer.zvcls ";
    // "Elsewhere" differs from the real owner on purpose: what a handle already knows wins, and
    // only the second handle falls back on the owner, Shop.
    EXPECT_NE(uses.find(to + "Elsewhere Customer\n"), std::string::npos) << uses;
    EXPECT_NE(uses.find(to + "Shop Customer\n"), std::string::npos) << uses;
    EXPECT_TRUE(std::filesystem::exists(dir.file(holder->getFileName())));
    auto back = CurrentProject::qlxReadProject(dir.file("Small.zvp"));
    // The references to it are still in the file, but reading them must not bring the placeholder
    // back as an element.
    EXPECT_EQ(back->findById(bare->getID()), nullptr);
    EXPECT_NE(back->findById(holder->getID()), nullptr);
}
