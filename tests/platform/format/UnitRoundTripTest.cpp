/*
 * Writes the sample project in each format version, reads it back and compares the results, so a
 * change to the writer or the reader shows up as a difference. Comparing two folder listings tells
 * whether writing is stable; comparing two model dumps tells whether reading kept what was in
 * memory. A table of versions drives the tests, apart from the one that needs the full model back,
 * which only the current version gives. Written files go to temporary folders, except when the
 * golden files are being renewed.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "FormatTestFiles.h"
#include "SampleModel.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/UnitFormat.h"

namespace {
// The folder name doubles as the trace label, so a failure inside a loop says which version it
// belongs to.
struct VersionCase {
    FormatVersion version;
    const char* folder;   // golden files below tests/fixtures/format/
};
// A version added here also needs its golden folder, or GoldenFilesOfEveryVersion stops at its
// exists check.
const VersionCase kVersions[] = {
    {FormatVersion::Current, "golden-current"},
    {FormatVersion::V8_11_0, "golden-8.11.0"},
    {FormatVersion::V8_10_0, "golden-8.10.0"},
};

// ZV_FIXTURES must be set before this is called, because a std::string cannot be built from the
// null pointer getenv returns otherwise.
std::string fixtures() { return std::string(std::getenv("ZV_FIXTURES")) + "/format/"; }

// A missing or empty reference list is recorded as a failure and answered with an empty handle, so
// the caller's next checks fail instead of dereferencing null. The handle is static because a
// reference to it is returned.
const IHandle& firstHandle(const IDObject& e, const char* reference)
{
    const auto* refs = e.findRefs(reference);
    EXPECT_TRUE(refs && !refs->empty()) << reference;
    static const IHandle none;
    return refs && !refs->empty() ? refs->front() : none;
}

// Goes down one level of aggregates per name, skipping children that are not an INObject. Returns
// null as soon as a name has no match; among siblings of the same name the last one wins, since
// the inner loop runs on.
IDObject* byPath(IDObject& root, std::initializer_list<const char*> names)
{
    IDObject* at = &root;
    for (const char* name : names) {
        IDObject* next = nullptr;
        for (const auto& c : at->aggregates())
            if (auto* n = dynamic_cast<INObject*>(c.get()); n && n->name() == name) next = c.get();
        if (!next) return nullptr;
        at = next;
    }
    return at;
}
} // namespace

// Written, read and written again, every version gives the same bytes.
TEST(UnitRoundTrip, WriteReadWriteGivesIdenticalBytesInEveryVersion)
{
    for (const VersionCase& v : kVersions) {
        SCOPED_TRACE(v.folder);
        TempDir first, second;
        auto model = makeSampleProject();
        CurrentProject::qlxWriteProject(*model, first.file("Shop.zvp"), v.version);
        auto read = CurrentProject::qlxReadProject(first.file("Shop.zvp"));
        CurrentProject::qlxWriteProject(*read, second.file("Shop.zvp"), v.version);
        EXPECT_EQ(folderListing(first.path()), folderListing(second.path()));
        auto again = CurrentProject::qlxReadProject(second.file("Shop.zvp"));
        // Compared with the first read, not with the model: older versions drop some data on the
        // first write, and only from then on must nothing change.
        EXPECT_EQ(dumpModel(*read), dumpModel(*again));
    }
}

// The current version keeps everything; the model read back equals the one written.
TEST(UnitRoundTrip, CurrentVersionKeepsTheWholeModel)
{
    TempDir dir;
    auto model = makeSampleProject();
    // Given a folder instead of a file, the writer names the project file itself; the read below
    // relies on that being Shop.zvp.
    CurrentProject::qlxWriteProject(*model, dir.path().string());
    auto read = CurrentProject::qlxReadProject(dir.file("Shop.zvp"));
    EXPECT_EQ(dumpModel(*model), dumpModel(*read));

    auto* customer = byPath(*read, {"Catalog", "Customer"});
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(static_cast<IUnit*>(customer)->getFileName(), "Customer.zvcls");
    // References carry the target's unit file and owner path; unresolved ones keep what the file says.
    auto* uses = byPath(*read, {"Catalog", "Product", "uses Customer"});
    ASSERT_NE(uses, nullptr);
    const IHandle& toCustomer = firstHandle(*uses, "dependsOn");
    EXPECT_EQ(toCustomer.getObject(), customer);
    EXPECT_EQ(toCustomer.getUnitFile(), "Customer.zvcls");
    EXPECT_EQ(toCustomer.getOwnerPath(), "Catalog");
    // The second entry points at an element that is not in the project, so the handle has no
    // object and its answers can only come from the text of the reference.
    const IHandle& toLine = customer->findRefs("orders")->at(1);
    EXPECT_EQ(toLine.getObject(), nullptr);
    EXPECT_EQ(toLine.getNameString(), "line item");
    EXPECT_EQ(toLine.getUnitFile(), "Orders.zvpkg");
    EXPECT_EQ(toLine.getOwnerPath(), "Orders::Order");
    EXPECT_EQ(toLine.getMetaClass(), &IAttribute::staticMetaClass());
    EXPECT_TRUE(customer->findRefs("empty")->at(0).isEmpty());
    // Elements remember the version they were read from.
    EXPECT_EQ(customer->getArchiveVersion(), UnitFormat::info(FormatVersion::Current).archiveVersion);
}

// What the older versions leave out: 8.11.0 the inherited-statechart flag, 8.10.0 also owner paths.
TEST(UnitRoundTrip, OlderVersionsLeaveOutWhatTheyDoNotKnow)
{
    for (const VersionCase& v : kVersions) {
        SCOPED_TRACE(v.folder);
        TempDir dir;
        auto model = makeSampleProject();
        CurrentProject::qlxWriteProject(*model, dir.file("Shop.zvp"), v.version);
        auto read = CurrentProject::qlxReadProject(dir.file("Shop.zvp"));
        auto* product = byPath(*read, {"Catalog", "Product"});
        auto* customer = byPath(*read, {"Catalog", "Customer"});
        ASSERT_TRUE(product && customer);
        // Only the current version keeps the flag, while the owner path below is lost only in
        // 8.10.0: 8.11.0 is the case with the flag gone and the path "Orders" still there.
        EXPECT_EQ(product->hasFlag(UnitFlags::InheritedStatechartOverridden), v.version == FormatVersion::Current);
        EXPECT_EQ(customer->findRefs("orders")->at(0).getOwnerPath(), v.version == FormatVersion::V8_10_0 ? "" : "Orders");
        EXPECT_EQ(customer->findRefs("orders")->at(0).getUnitFile(), "Orders.zvpkg");
        EXPECT_EQ(product->getArchiveVersion(), UnitFormat::info(v.version).archiveVersion);
        EXPECT_EQ(product->getAttr("description"), model->findById(sampleId(3))->getAttr("description"));
    }
}

// The committed files of each version read and write back unchanged, and the sample model
// still writes them: a change of the format shows here. ZV_UPDATE_GOLDEN=1 rewrites them.
TEST(UnitRoundTrip, GoldenFilesOfEveryVersion)
{
    for (const VersionCase& v : kVersions) {
        SCOPED_TRACE(v.folder);
        const std::string golden = fixtures() + v.folder;
        TempDir dir;
        auto model = makeSampleProject();
        CurrentProject::qlxWriteProject(*model, dir.file("Shop.zvp"), v.version);
        // Only the presence of the variable counts, not its value. The rewrite comes before the
        // comparisons, so they then run against the new files.
        if (std::getenv("ZV_UPDATE_GOLDEN")) {
            std::filesystem::remove_all(golden);
            // Writing changes the model it is given, such as its directory, so the golden files
            // come from a fresh one.
            auto copy = makeSampleProject();
            CurrentProject::qlxWriteProject(*copy, golden + "/Shop.zvp", v.version);
        }
        ASSERT_TRUE(std::filesystem::exists(golden + "/Shop.zvp"));
        EXPECT_EQ(folderListing(golden), folderListing(dir.path()));
        // Starting from the golden files instead of the sample also tests the reader on them.
        auto read = CurrentProject::qlxReadProject(golden + "/Shop.zvp");
        TempDir back;
        CurrentProject::qlxWriteProject(*read, back.file("Shop.zvp"), v.version);
        EXPECT_EQ(folderListing(golden), folderListing(back.path()));
    }
}
