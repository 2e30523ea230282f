// Geometry of graphic items in unit files: refused at load when it does not parse, kept in every
// format version.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GIGeometry.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/UnitFormat.h"
#include "tests/platform/util/UtilTestDir.h"
#include "tests/support/ModelBuilder.h"

namespace {
namespace fs = std::filesystem;

// The reader makes items by their class names, so the graphics metaclasses must be registered
// before a project with charts is read.
class GraphicGeometry : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerGraphicsMetaclasses(); }
};

// Makes the smallest project that the file tests need: one class, a diagram showing it as a box
// with a compartment, and an arrow that starts at the box and has no target item. Ownership passes
// to the caller through release(), so the project outlives the local builder.
std::unique_ptr<IProject> diagramProject()
{
    ModelBuilder b("Model");
    ISubsystem* shop = b.package("Shop");
    IClass* a = b.cls(shop, "A");
    auto* diagram = b.make<IDiagram>(shop, "D");
    // As a save unit the diagram goes into a file of its own, D.zvdgm, which the test of faulty
    // geometry edits.
    diagram->setSaveUnit(true);
    auto* chart = b.make<CGIClassChart>(diagram);
    auto* box = b.make<CGIClass>(chart);
    box->SetModelObject(a);
    box->setRectangle({1000, 1000, 5000, 4000});
    box->SetFormatProperty("LineColor", "0,0,128");
    b.make<CGICompartment>(box)->setName("Attributes");
    auto* line = b.make<CGIArrow>(chart);
    line->setAttr("points", "5000,2500;9000,2500");
    line->SetArrowSource(box);
    return b.release();
}

// Searches depth first and gives the first match, null if there is none. The owner itself is not
// tested, and a subclass of mc counts as a match. The pointer stays owned by the tree searched.
const IDObject* firstOf(const IDObject* owner, const MetaClass& mc)
{
    for (const auto& a : owner->aggregates()) {
        if (a->metaClass().isA(mc)) return a.get();
        if (const IDObject* found = firstOf(a.get(), mc)) return found;
    }
    return nullptr;
}
} // namespace

TEST(GIPoints, ParseStrictly)
{
    EXPECT_EQ(parseGIPoints("0,80;100,-80"), (std::vector<GIPoint>{{0, 80}, {100, -80}}));
    // One point is too few, a trailing semicolon is an error, and so are blanks and a third
    // coordinate.
    for (const char* bad : {"", "0,80", "0,80;", "0,80;1", "0,80;1,2,3", "a,b;1,2", "0,80 ;1,2", "0,80;1,2;"})
        EXPECT_FALSE(parseGIPoints(bad)) << bad;
}

TEST_F(GraphicGeometry, ItemsComeBackInEveryVersion)
{
    for (FormatVersion version : {FormatVersion::Current, FormatVersion::V8_11_0, FormatVersion::V8_10_0}) {
        UtilTestDir dir;
        std::unique_ptr<IProject> written = diagramProject();
        CurrentProject::qlxWriteProject(*written, dir.path(), version);
        std::unique_ptr<IProject> read = CurrentProject::qlxReadProject((fs::path(dir.path()) / "Model.zvp").string());
        ASSERT_NE(read, nullptr);
        auto* box = dynamic_cast<const CGIClass*>(firstOf(read.get(), CGIClass::staticMetaClass()));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getRectangle(), (GIRect{1000, 1000, 5000, 4000}));
        EXPECT_EQ(box->GetFormatProperty("LineColor"), "0,0,128");
        // Just the presence is checked: the project was read into new objects, so the class
        // written cannot be compared by address.
        EXPECT_NE(box->GetModelObject(), nullptr);
        EXPECT_EQ(box->GetCompartments().size(), 1u);
        auto* line = dynamic_cast<const CGIArrow*>(firstOf(read.get(), CGIArrow::staticMetaClass()));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getAttr("points"), "5000,2500;9000,2500");
        // The reference must lead to the very box found above, which shows that it was resolved
        // within the project read.
        EXPECT_EQ(line->GetArrowSource(), box);
    }
}

TEST_F(GraphicGeometry, GeometryThatDoesNotParseIsRefusedWithItsLine)
{
    struct Row {
        const char* line;
        const char* expected;
    };
    // The faults are a missing fourth number, a unit written after the last number, and a route
    // with a single point. The second row expects only the start of the message.
    const Row rows[] = {
        {". position 1000,1000,5000", "expected four integers 'left,top,right,bottom' in 1/100 mm"},
        {". position 10,20,30,40mm", "expected four integers"},
        {". points 5000,2500", "expected at least two points 'x,y;x,y'"},
    };
    for (const Row& r : rows) {
        UtilTestDir dir;
        std::unique_ptr<IProject> written = diagramProject();
        CurrentProject::qlxWriteProject(*written, dir.path(), FormatVersion::Current);
        // Put the faulty line in place of the item's geometry.
        const fs::path unit = fs::path(dir.path()) / "D.zvdgm";
        std::ifstream in(unit);
        std::string text((std::istreambuf_iterator<char>(in)), {}), out;
        int faultyLine = 0, lineNo = 0;
        // Takes the name between ". " and the next blank. In ". position 1000,1000,5000" that
        // blank is at index 10, so 10 - 2 = 8 characters from index 2 give "position".
        const std::string attribute = std::string(r.line).substr(2, std::string(r.line).find(' ', 2) - 2);
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            std::string line = text.substr(at, end - at);
            ++lineNo;
            const std::size_t indent = line.find_first_not_of(' ');
            // The three extra characters are the dot and the two blanks round the name, 8 + 3 = 11
            // for position. The closing blank keeps a longer name with the same beginning from
            // matching. Once faultyLine is set, later items with the attribute are left as they
            // are.
            if (!faultyLine && line.compare(indent, attribute.size() + 3, ". " + attribute + " ") == 0) {
                // The indentation is kept, so that the value is the one thing wrong with the line.
                line = line.substr(0, indent) + r.line;
                faultyLine = lineNo;
            }
            out += line + "\n";
            at = end + 1;
        }
        // Without a replacement the file would still be valid, and the row would test nothing.
        ASSERT_NE(faultyLine, 0) << r.line;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the project is read.
        std::ofstream(unit) << out;
        try {
            CurrentProject::qlxReadProject((fs::path(dir.path()) / "Model.zvp").string());
            ADD_FAILURE() << r.line << " was read";
        } catch (const UnitFormatError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("D.zvdgm:" + std::to_string(faultyLine) + ":"), std::string::npos) << what;
            EXPECT_NE(what.find(r.expected), std::string::npos) << what;
        }
    }
}

TEST_F(GraphicGeometry, ModelElementsMayHaveAnAttributeOfThatName)
{
    ModelBuilder b("Model");
    IClass* a = b.cls(b.package("Shop"), "A");
    // "first" could not pass as a rectangle; the file reads back because the geometry check
    // applies to graphic items and not to a class that has an attribute called position.
    a->setAttr("position", "first");
    std::unique_ptr<IProject> written = b.release();
    UtilTestDir dir;
    CurrentProject::qlxWriteProject(*written, dir.path(), FormatVersion::Current);
    EXPECT_NE(CurrentProject::qlxReadProject((fs::path(dir.path()) / "Model.zvp").string()), nullptr);
}
