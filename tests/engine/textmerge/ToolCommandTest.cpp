/*
 * Checks how a tool's command text is cut into words, how placeholders in a text get their values,
 * and how finished words become readable text again. The checks call static functions with fixed
 * input and share no state. Splitting takes quotes off; only the display form puts them back.
 */
#include <gtest/gtest.h>

#include "gemdi/engine/text/ZVToolCommand.h"

namespace {

using Words = std::vector<std::string>;

TEST(ToolCommandTest, SplitsIntoWords)
{
    struct Case {
        const char* command;
        Words words;
    };
    // A backslash escapes a quote but is otherwise an ordinary character, so C:\tools\m.exe and a
    // trailing backslash come through whole. An open quote runs to the end of the text.
    const Case cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"merge a b", {"merge", "a", "b"}},
        {"  merge\t a   b  ", {"merge", "a", "b"}},
        {"\"/opt/my tools/merge\" -x", {"/opt/my tools/merge", "-x"}},
        {"--out=\"a b\"c", {"--out=a bc"}},
        {"say \\\"hi\\\"", {"say", "\"hi\""}},
        {"\"a \\\" b\"", {"a \" b"}},
        {"x \"\" y", {"x", "", "y"}},
        {"C:\\tools\\m.exe $source1", {"C:\\tools\\m.exe", "$source1"}},
        {"a \"open quote", {"a", "open quote"}},
        {"tail\\", {"tail\\"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ZVToolCommand::splitWords(c.command), c.words) << c.command;
}

TEST(ToolCommandTest, FillsPlaceholdersWithoutRescanningValues)
{
    // The value of $temp contains $source1 and is listed first, so replacing one name after
    // another would fill that in too.
    const ZVToolCommand::Placeholders p{{"$temp", "/t/with $source1 inside"},
                                        {"$source1", "/t/l file.txt"},
                                        {"$sourceBase", "/t/\"b\".txt"},
                                        {"$source2", "/t/r.txt"}};
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"$source1", "/t/l file.txt"},
        {"-l=$source1,-r=$source2", "-l=/t/l file.txt,-r=/t/r.txt"},
        {"$sourceBase", "/t/\"b\".txt"},
        {"$temp/out", "/t/with $source1 inside/out"},
        {"$unknown $", "$unknown $"},
        {"$$source2", "$/t/r.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZVToolCommand::substitute(c.text, p), c.expected) << c.text;
}

TEST(ToolCommandTest, QuotesOnlyForDisplay)
{
    EXPECT_EQ(ZVToolCommand::quoteIfHasSpace("/a/b"), "/a/b");
    EXPECT_EQ(ZVToolCommand::quoteIfHasSpace("/a b/c"), "\"/a b/c\"");
    EXPECT_EQ(ZVToolCommand::displayText({"/opt/m tool", "-x", "/t/l.txt"}), "\"/opt/m tool\" -x /t/l.txt");
}

} // namespace
