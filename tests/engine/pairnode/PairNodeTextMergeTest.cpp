/*
 * Runs three-way comparisons in which an external script merges the text of "note", and checks how
 * rows are classified and what the automatic decision yields. SetUp() writes the script and the
 * profile entries before a test calls compare(), and TearDown() takes back the process-wide
 * convertor and temp root.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/repository/CAbsTextConvertor.h"
#include "platform/repository/IPN.h"
#include "platform/util/QlTempDir.h"
#include "tests/engine/pairnode/PairNodeFixture.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {
using K = enumZVDiffKind;

// A merge tool that always succeeds: its output is the left file, "+", the right file.
const char* kTool = R"(#!/bin/sh
{ cat "$1"; printf '+'; cat "$2"; } > "$4"
exit 0
)";

class PairNodeTextMergeTest : public PairNodeFixture {
protected:
    void SetUp() override
    {
        tool = dir.path() + "/merge.sh";
        UtilTestDir::write(tool, kTool);
        ::chmod(tool.c_str(), 0755);
        qlSetTempRootForTests(dir.path());
        CAbsTextConvertor::theConvertor = &CRichTextConvertor::instance();
        IAppProfileService& p = profile.profile();
        p.WriteProfileString("TextZeltaVine", "BaseAwareTextZeltaVineEnabled", std::string("TRUE"));
        // Only "note" is listed; "visibility" stays out and serves as the counterexample.
        p.WriteProfileString("TextZeltaVine", "BaseAwareAutoMergeableAttributes", std::string("note"));
        // The placeholders become the script's $1 to $4: left, right, base and output. The script
        // leaves $3 unread. The quotes keep a tool path with spaces in one piece.
        p.WriteProfileString("TextZeltaVine", "BaseAwareAutoMergeInvocation",
                             "\"" + tool + "\" $source1 $source2 $sourceBase $output");
        p.WriteProfileString("TextZeltaVine", IPN::MergeOutput, std::string("$temp/merged.txt"));
    }
    void TearDown() override
    {
        // Both settings are global and would otherwise reach the tests that run later in the same
        // process.
        CAbsTextConvertor::theConvertor = nullptr;
        qlSetTempRootForTests({});
    }

    static PairHook both(const char* note, const char* visibility)
    {
        return setA({{"note", note}, {"visibility", visibility}});
    }

    UtilTestDir dir;
    std::string tool;
};

TEST_F(PairNodeTextMergeTest, OnlyAttributesTheMergeTakesBecomeMergeableWithoutConflict)
{
    // All three values of each attribute differ, so both rows were changed on both sides and only
    // the list of mergeable attributes separates them.
    const PairHook baseHook = both("b", "public");
    compare(both("l", "private"), both("r", "protected"), &baseHook);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(recordOf(*node, "note").kind, K::ModifiedBothNoConflict);
    // The tool would merge it, but the start of the merge would not: a conflict.
    EXPECT_EQ(recordOf(*node, "visibility").kind, K::Conflict);
}

TEST_F(PairNodeTextMergeTest, AutomaticDecisionMergesTheTextOfBothSides)
{
    const PairHook baseHook = both("b", "public");
    compare(both("l", "public"), both("r", "public"), &baseHook);
    IZVTNDouble* node = pairOf(left.a);
    ASSERT_NE(node, nullptr);
    node->initDecision(true, false);
    // The script prints no newline of its own, so the one before "+" comes from the left file.
    EXPECT_EQ(shown(*node, "note"), "l\n+r");
    const int index = node->findAttributeIndex("note");
    EXPECT_EQ(node->getAttributeDecision(index), enumZVMergeSide::MergedAutomatically);
}
} // namespace
