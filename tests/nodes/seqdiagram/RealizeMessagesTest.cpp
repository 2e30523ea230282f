// Message realisation is off while the merged sequence diagram is open for a graphical merge and
// on again in the written result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/repository/IPN.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/UnitFormat.h"
#include "tests/nodes/seqdiagram/SeqDiagramTestModel.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {
using namespace seqtest;

// Looks the switch up on the element itself; the callers test the pointer before getBool(), so an
// element without the property fails the test instead of being dereferenced.
const IProperty* realizeMessages(const IDObject* diagram)
{
    return diagram->doGetProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages);
}

TEST(RealizeMessages, OffInTheOpenMergedDiagramAndOnInTheSavedResult)
{
    install();
    const SideMessages base{{"m1", "m2", "m3"}, {}};
    // The left swaps the first two messages and the right equals the base. sequenceVersion numbers
    // by place, so m2 gets "1." and m1 "2." on the left, against m1 "1." and m2 "2." on the right.
    const ModelVersion messages = sequenceVersion(base, {{"m2", "m1", "m3"}, {}}, base, {"m1", "m2", "m3"});
    ThreeWayComparison cmp(
        [&](ModelBuilder& b, ModelSide side) {
            // The diagram has to be built first, because the loop below looks for it among the
            // units of each package, two levels under the project.
            messages(b, side);
            for (const auto& package : b.project().aggregates())
                for (const auto& unit : package->aggregates())
                    if (qlIsA<IMSC>(unit.get()))
                        unit->doSetProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages,
                                            IProperty(IProperty::Bool, "True"));
        },
        true, false);
    cmp.manager().startMerge(true);
    IZVSeqDiagramDouble* diagram = sequenceNode(cmp.root());
    ASSERT_NE(diagram, nullptr);
    // Without the switch being on beforehand, finding it off in the merged diagram would prove
    // nothing.
    ASSERT_TRUE(realizeMessages(diagram->getLeftElement()) && realizeMessages(diagram->getLeftElement())->getBool());

    IDObject* merged = diagram->openMergedDiagram();
    ASSERT_NE(merged, nullptr);
    ASSERT_NE(realizeMessages(merged), nullptr);
    EXPECT_FALSE(realizeMessages(merged)->getBool()) << "off while the merged diagram is open";
    EXPECT_TRUE(diagram->realizeMessagesWasOn());
    EXPECT_TRUE(realizeMessages(diagram->getLeftElement())->getBool()) << "the compared diagram keeps it";

    UtilTestDir dir;
    const std::filesystem::path out = std::filesystem::path(dir.path()) / "merged";
    ASSERT_TRUE(cmp.manager().writeMerge(out.string(), FormatVersion::Current));
    std::unique_ptr<IProject> written;
    // The project file is found by its extension, so the test does not depend on the name the
    // writer gives it; written stays null if there is none.
    for (const auto& entry : std::filesystem::directory_iterator(out))
        if (entry.path().extension() == UnitFormat::projectExtension())
            written = CurrentProject::qlxReadProject(entry.path().string());
    ASSERT_NE(written, nullptr);
    const IMSC* saved = nullptr;
    // Depth-first walk over the read project that stops at the first sequence diagram. saved
    // points into written, which must therefore outlive it.
    std::vector<const IDObject*> todo{written.get()};
    while (!todo.empty() && !saved) {
        const IDObject* e = todo.back();
        todo.pop_back();
        saved = dynamic_cast<const IMSC*>(e);
        for (const auto& c : e->aggregates()) todo.push_back(c.get());
    }
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(realizeMessages(saved), nullptr);
    EXPECT_TRUE(realizeMessages(saved)->getBool()) << "on again in the saved result";
}
} // namespace
