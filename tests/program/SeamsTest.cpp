// The seams of the assembled program: none left empty, and an empty one named in the trace log.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "gemdi/browser/rows/CZVReportWriter.h"
#include "gemdi/program/ZVProgramAssembly.h"
#include "gemdi/program/ZVSeams.h"
#include "platform/util/LogTrace.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

TEST(Seams, TheAssembledProgramLeavesNoneEmpty)
{
    // Run explicitly because no application is started here; it is what fills the seams.
    ZVProgramAssembly::assemble();
    EXPECT_EQ(ZVSeams::emptyOnes(), std::vector<std::string>{});
    for (const SZVSeam& seam : ZVSeams::all()) {
        EXPECT_TRUE(seam.name && *seam.name);
        if (seam.mayStayEmpty) {
            // A seam that may stay empty must give its reason in words, so a stub of ten
            // characters or fewer does not pass.
            EXPECT_GT(std::strlen(seam.mayStayEmpty), 10u) << seam.name;
        } else {
            EXPECT_TRUE(seam.filled()) << seam.name;
        }
    }
}

TEST(Seams, AnEmptySeamIsNamedInTheTraceLog)
{
    UtilTestDir dir;
    LogTrace::SetFile(dir.file("trace.log"));
    ZVProgramAssembly::assemble();
    // Nothing has been traced yet, so the later log text must come from traceEmptyOnes().
    EXPECT_FALSE(std::filesystem::exists(dir.file("trace.log")));
    CZVReportWriter::SetDecisionStopTest(nullptr);
    EXPECT_EQ(ZVSeams::traceEmptyOnes(), std::vector<std::string>{"CZVReportWriter::SetDecisionStopTest"});
    const std::string log = UtilTestDir::read(dir.file("trace.log"));
    EXPECT_NE(log.find("seam left empty: CZVReportWriter::SetDecisionStopTest"), std::string::npos) << log;
    // Assembling again fills the seam just emptied, so later tests in the process find it
    // complete.
    ZVProgramAssembly::assemble();
    EXPECT_TRUE(ZVSeams::emptyOnes().empty());
    // Tracing leaves the scratch folder before dir removes it at the end of the scope.
    LogTrace::SetFile({});
}

} // namespace
