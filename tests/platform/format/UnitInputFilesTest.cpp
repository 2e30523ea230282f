// Loads that fail half-way, units listed twice, files that are not unit files at all.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "FormatTestFiles.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/UnitFormat.h"
#include "tests/support/SpecialFiles.h"

namespace {
const std::string kX = "00000000-0000-4000-8000-000000000005";
using namespace StubProject;

QlId id(const std::string& text) { return QlId::fromString(text).value(); }

IDObject* placeholderFor(IProject& project, const std::string& idText)
{
    return INObject::getObjectFromHandle(&project, IHandle(id(idText), &IClass::staticMetaClass(), "Inner", &project), true);
}

// The peak of this process's resident memory, in KiB.
long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// A file of size bytes that starts with text and holds NULs after it, without taking the space.
void writeSparse(const std::string& path, const std::string& text, off_t size)
{
    writeFile(path, text);
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
}
} // namespace

// A failed load puts back the unresolved placeholders that gave way to the elements it read.
TEST(UnitInputFiles, FailedLoadsRestoreDisplacedPlaceholders)
{
    TempDir dir;
    StubProject::write(dir);
    auto project = CurrentProject::qlxReadProject(dir.file("P.zvp"));
    IDObject* placeholder = placeholderFor(*project, kInM);
    ASSERT_TRUE(placeholder && placeholder->isUR());
    const std::size_t ids = project->idManager().size();

    // Inner takes the placeholder's id, then a second element with it fails the load.
    writeFile(dir.file("sub/M.zvpkg"), mText("  + IClass " + kInM + " 0x0\n  -\n"));
    auto* stub = static_cast<IUnit*>(project->findById(id(kM)));
    std::string error;
    EXPECT_FALSE(project->loadStub(*stub, &error));
    EXPECT_EQ(project->findById(id(kInM)), placeholder);
    EXPECT_EQ(project->idManager().size(), ids);
    // The handle still finds nothing loadable, and nothing throws.
    EXPECT_EQ(project->findById(id(kU))->findRefs("uses")->front().doGetObject(), placeholder);

    // The same for a unit read on its own.
    writeFile(dir.file("X.zvcls"), currentHeader() + "+ IClass " + kX + " 0x4\n  + IClass " + kInM +
                                       " 0x0\n  -\n  + IAttribute " + kInM + " 0x0\n  -\n-\n");
    EXPECT_THROW(CurrentProject::qlxReadUnit(*project, dir.file("X.zvcls")), UnitFormatError);
    EXPECT_EQ(project->findById(id(kInM)), placeholder);
    EXPECT_EQ(project->idManager().size(), ids);

    // A load that succeeds keeps the loaded element under the id.
    writeFile(dir.file("sub/M.zvpkg"), mText());
    ASSERT_TRUE(project->loadStub(*stub, &error)) << error;
    EXPECT_NE(project->findById(id(kInM)), placeholder);
    EXPECT_EQ(project->findById(id(kInM))->getOwner(), stub);
}

// A stub may not list a unit file that another unit of the project already lists, as a whole
// project may not.
TEST(UnitInputFiles, StubListingAUnitOfTheProjectIsRefused)
{
    TempDir dir;
    StubProject::write(dir);
    auto project = CurrentProject::qlxReadProject(dir.file("P.zvp"));
    auto* stub = static_cast<IUnit*>(project->findById(id(kM)));
    const std::size_t ids = project->idManager().size();
    writeFile(dir.file("sub/M.zvpkg"), mText("  * IClass " + kX + " 0x4 U.zvcls X\n"));
    std::string error;
    EXPECT_FALSE(project->loadStub(*stub, &error));
    EXPECT_EQ(error, dir.file("sub/M.zvpkg") + ":7: unit file 'U.zvcls' is listed twice (first in " + dir.file("P.zvp") +
                         "); expected each unit file once");
    EXPECT_TRUE(stub->isStub());
    EXPECT_EQ(project->idManager().size(), ids);

    try {
        CurrentProject::qlxReadProject(dir.file("P.zvp"));
        ADD_FAILURE() << "read";
    } catch (const UnitFormatError& e) {
        EXPECT_EQ(e.message(), "unit file 'U.zvcls' is listed twice (first in " + dir.file("P.zvp") +
                                   " line 4); expected each unit file once");
    }
}

// A folder, a FIFO or a device given as a project, a listed unit or a stub's file is refused at
// once, without waiting on it or reading it; nothing throws from a stub load or a handle.
TEST(UnitInputFiles, SpecialFilesAreRefusedWithoutReadingThem)
{
    TempDir dir;
    StubProject::write(dir);
    const std::string validUnit = currentHeader() + "+ IClass " + kU + " 0x4\n  . name U\n-\n";
    SpecialFiles special(dir.file("special"), validUnit);
    auto project = CurrentProject::qlxReadProject(dir.file("P.zvp"));
    auto* stub = static_cast<IUnit*>(project->findById(id(kM)));
    const IHandle& handle = project->findById(id(kU))->findRefs("uses")->front();
    for (const SpecialFile& file : special.files()) {
        SCOPED_TRACE(file.kind);
        const std::string why = std::string(file.kind) == "folder" ? "Is a directory"
                                : std::string(file.kind) == "FIFO"  ? "not a regular file (a FIFO)"
                                                                    : "not a regular file (a character device)";
        try {
            CurrentProject::qlxReadProject(file.path);
            ADD_FAILURE() << "read";
        } catch (const UnitFormatError& e) {
            EXPECT_EQ(e.line(), 0u);
            EXPECT_EQ(e.message(), "cannot read: " + why);
        }
        // A listed unit names the file and line that list it.
        std::filesystem::remove_all(dir.file("U.zvcls"));
        std::filesystem::create_symlink(file.path, dir.file("U.zvcls"));
        try {
            CurrentProject::qlxReadProject(dir.file("P.zvp"));
            ADD_FAILURE() << "read";
        } catch (const UnitFormatError& e) {
            EXPECT_EQ(e.file(), dir.file("P.zvp"));
            EXPECT_EQ(e.line(), 4u);
            EXPECT_EQ(e.message(), "cannot read the unit file it lists (" + dir.file("U.zvcls") + "): " + why);
        }
        std::filesystem::remove_all(dir.file("sub/M.zvpkg"));
        std::filesystem::create_directories(dir.file("sub"));
        std::filesystem::create_symlink(file.path, dir.file("sub/M.zvpkg"));
        std::string error;
        EXPECT_NO_THROW(EXPECT_FALSE(project->loadStub(*stub, &error)));
        EXPECT_EQ(error, dir.file("sub/M.zvpkg") + ": cannot read: " + why);
        EXPECT_NO_THROW(EXPECT_EQ(handle.doGetObject(), nullptr));
        EXPECT_TRUE(stub->isStub());
    }
}

// A file larger than the limit is refused before it is read; a file that is no unit file is
// refused at its start, not after reading it all.
TEST(UnitInputFiles, LargeFilesAreRefusedEarly)
{
    TempDir dir;
    StubProject::write(dir);
    writeSparse(dir.file("big.zvp"), currentHeader() + "+ IProject " + kP + " 0x4\n  . description ", off_t(2) << 30);
    const long before = peakResidentKiB();
    try {
        CurrentProject::qlxReadProject(dir.file("big.zvp"));
        ADD_FAILURE() << "read";
    } catch (const UnitFormatError& e) {
        EXPECT_EQ(e.line(), 0u);
        EXPECT_EQ(e.message(), "cannot read: the file has 2147483648 bytes; expected at most 1073741824 bytes");
    }
    // Under the limit: the first bytes after the header are refused as they come in.
    writeSparse(dir.file("sub/M.zvpkg"), currentHeader(), off_t(768) << 20);
    auto project = CurrentProject::qlxReadProject(dir.file("P.zvp"), false);
    std::string error;
    EXPECT_FALSE(project->loadStub(*static_cast<IUnit*>(project->findById(id(kM))), &error));
    EXPECT_EQ(error, dir.file("sub/M.zvpkg") + ":2: control byte 0x00; expected it escaped (\\n, \\r, \\t or \\xHH) at column 1");
    writeSparse(dir.file("one-line.zvp"), "", off_t(768) << 20);
    EXPECT_THROW(CurrentProject::qlxReadProject(dir.file("one-line.zvp")), UnitFormatError);
    EXPECT_LT(peakResidentKiB() - before, 128 * 1024);
}

// A CR at the very end of a file ends its last line, as a CR LF does.
TEST(UnitInputFiles, CarriageReturnAtTheEndIsALineEnd)
{
    TempDir plain, crlf;
    StubProject::write(plain);
    writeFile(plain.file("sub/M.zvpkg"), mText());
    StubProject::write(crlf);
    for (const char* name : {"P.zvp", "U.zvcls", "sub/M.zvpkg"}) {
        std::string converted;
        for (char c : readFile(plain.file(name))) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
        converted.pop_back();   // the last line ends in a CR alone
        writeFile(crlf.file(name), converted);
    }
    auto a = CurrentProject::qlxReadProject(plain.file("P.zvp"));
    std::unique_ptr<IProject> b;
    ASSERT_NO_THROW(b = CurrentProject::qlxReadProject(crlf.file("P.zvp")));
    EXPECT_EQ(b->idManager().size(), a->idManager().size());
    EXPECT_EQ(&UnitFormat::peekRootMetaClass(crlf.file("U.zvcls")), &IClass::staticMetaClass());
    // Written back, the files are those of the plain project.
    TempDir written;
    CurrentProject::qlxWriteProject(*b, written.file("P.zvp"));
    EXPECT_EQ(folderListing(written.path()), folderListing(plain.path()));
}
