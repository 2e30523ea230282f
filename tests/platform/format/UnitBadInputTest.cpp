/*
 * Feeds malformed project and unit files to the reader and checks that each is refused with a
 * UnitFormatError carrying the right file, line and message. Small builders produce well-formed
 * text around a faulty part, so a case states just what is wrong. The table of cases is run by one
 * loop: it writes the default files with the row's replacements into a temporary folder, reads
 * them as a project or as a lone unit, and compares the error. Two further tests cover what a
 * failed unit read leaves behind in the project it was aimed at, and files that cannot be read.
 * Expected line numbers depend on how many lines the builders put before the body, so changing a
 * builder shifts them.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "FormatTestFiles.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/UnitFormat.h"

namespace {
// Ids of the small project every case starts from.
const std::string kP = "00000000-0000-4000-8000-000000000001";
const std::string kU = "00000000-0000-4000-8000-000000000002";
// The id for an element put inside a unit. Rows about duplicates use it twice, and one gives an
// attribute kP instead, to clash with the project.
const std::string kA = "00000000-0000-4000-8000-000000000003";
// A spare id for a second target or element. It is also given to the class already in the project
// when a unit is read alone, so rows read as ReadAs::Unit must not use it in their files.
const std::string kB = "00000000-0000-4000-8000-000000000004";
// The root of V.zvcls in the rows that need a second unit file.
const std::string kV = "00000000-0000-4000-8000-000000000005";

std::string project(const std::string& body = "  * IClass " + kU + " 0x4 U.zvcls U\n")
{
    // The element carries the bit 0x4, which the messages below call the saved-unit bit. The
    // closing '-' comes from here, so a body must close just the elements it opens itself.
    return currentHeader() + "+ IProject " + kP + " 0x4\n  . name P\n" + body + "-\n";
}

// The unit U: its element with body inside.
std::string unit(const std::string& body) { return currentHeader() + "+ IClass " + kU + " 0x4\n  . name U\n" + body + "-\n"; }

std::string attribute(const std::string& id, const std::string& name)
{
    // The name comes after the '+' line, so a duplicate id is reported at the '+' line before the
    // second element's name is reached; the message can name just the first holder.
    return "  + IAttribute " + id + " 0x0\n    . name " + name + "\n  -\n";
}

enum class ReadAs { Project, Unit };

// One row of the table. It is filled by position, so a new field has to go at the end with a
// default value, or all rows need changing.
struct BadCase {
    const char* what;
    // Keys are names relative to the temporary folder. An entry with a default's name replaces
    // that file's text, and another name, such as V.zvcls, adds a file.
    std::map<std::string, std::string> files;   // P.zvp and U.zvcls are the defaults
    // The file the error must name, which need not be the one read first: with the same id in
    // U.zvcls and V.zvcls, the clash shows up in V.zvcls.
    std::string failingFile;
    std::size_t line;
    std::string message;   // the whole message, after "file:line: "
    ReadAs readAs = ReadAs::Project;
};

// Gives 4096 pseudo-random bytes, keeping the low eight bits of each number drawn.
std::string garbage()
{
    std::mt19937 gen(7);
    std::string out;
    for (int i = 0; i < 4096; ++i) out += char(gen() & 0xFF);
    return out;
}

std::string deepNesting(int levels)
{
    std::string body;
    for (int i = 0; i < levels; ++i) {
        char id[40];
        // Ids count up from hexadecimal 100, clear of the fixed ids ending in 1 to 5, so no
        // duplicate id is reported before the depth limit is reached. An id has 36 characters and
        // needs one more byte for the terminator, which fits the 40 here.
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012x", 0x100 + i);
        body += "+ IClass " + std::string(id) + " 0x0\n";
    }
    // Closes the nested classes only; unit() adds the '-' for U.
    for (int i = 0; i < levels; ++i) body += "-\n";
    return unit(body);
}

// Builds the rows anew on each call. Every row should hold a single fault, since the first one met
// ends the read and hides any later one. In the literals, "\\x01" puts the four-character escape
// into the file, while "\x01" puts the raw byte there. A C++ hex escape also swallows hex digits
// that follow it, so "\xe9" needs a character such as the space after it.
std::vector<BadCase> badCases()
{
    const std::string h = currentHeader();
    // The end of the message for an unsupported version. Version and build are matched as a pair:
    // 8.11.0 with build 6930133 is refused although both appear in this list, because that build
    // belongs to 8.10.0. Adding a supported version means changing this text.
    const std::string versions = "expected 9.1.0 build 12071436, 8.11.0 build 9499822 or 8.10.0 build 6930133";
    // Shared by the rows whose first line is not a usable header. A header with an unknown version
    // number is well formed and gets the text in versions instead.
    const std::string header = "expected the header 'zeltavine-unit <version> build <number>'";
    // Columns count bytes from 1, indentation included: in "  . description a\tb" sixteen bytes
    // precede the a, so the tab is at 18. The long line holds 67108864 x's after those sixteen
    // bytes, which puts it over the limit. The control bytes after "+ IClass " need the explicit
    // length 12, or the string would stop at the NUL. An element is named in a message once its
    // name is known: from its name line, or, as for V in the last row, from the '*' line listing
    // it. A name line cut short does not count.
    return {
        {"empty file", {{"U.zvcls", ""}}, "U.zvcls", 1, "empty file; " + header},
        {"bad header", {{"U.zvcls", "<?xml version='1.0'?>\n<unit/>\n"}}, "U.zvcls", 1, "not a unit file; " + header},
        {"header without build", {{"U.zvcls", "zeltavine-unit 9.1.0\n"}}, "U.zvcls", 1, "malformed header; " + header},
        {"unknown version", {{"U.zvcls", "zeltavine-unit 7.0.0 build 1\n+ IClass " + kU + " 0x4\n-\n"}}, "U.zvcls", 1,
         "unsupported format version 7.0.0 build 1; " + versions},
        {"known version with another version's build", {{"U.zvcls", "zeltavine-unit 8.11.0 build 6930133\n"}}, "U.zvcls", 1,
         "unsupported format version 8.11.0 build 6930133; " + versions},
        {"binary garbage", {{"U.zvcls", garbage()}}, "U.zvcls", 1, "not a unit file; " + header},
        {"binary garbage after the header", {{"U.zvcls", h + std::string("+ IClass \0\x01\x02", 12)}}, "U.zvcls", 2,
         "control byte 0x00; expected it escaped (\\n, \\r, \\t or \\xHH) at column 10"},
        {"project file holds no element", {{"P.zvp", h}}, "P.zvp", 2,
         "unexpected end of file; expected the unit's element ('+' line)"},
        {"unknown metaclass", {{"U.zvcls", unit("  + INoSuchThing " + kA + " 0x0\n  -\n")}}, "U.zvcls", 4,
         "unknown metaclass 'INoSuchThing'; expected a registered metaclass name"},
        {"unknown metaclass in a reference", {{"U.zvcls", unit("  > dependsOn INoSuchThing " + kA + " - - x\n")}}, "U.zvcls", 4,
         "unknown metaclass 'INoSuchThing'; expected a registered metaclass name"},
        {"abstract metaclass", {{"U.zvcls", unit("  + IUnit " + kA + " 0x0\n  -\n")}}, "U.zvcls", 4,
         "metaclass 'IUnit' is abstract; expected a concrete metaclass"},
        {"duplicate id in one unit", {{"U.zvcls", unit(attribute(kA, "a") + attribute(kA, "b"))}}, "U.zvcls", 7,
         "duplicate id " + kA + ": already held by IAttribute " + kA + " 'a' in U.zvcls; expected ids unique in the project"},
        {"duplicate id across units",
         {{"P.zvp", project("  * IClass " + kU + " 0x4 U.zvcls U\n  * IClass " + kV + " 0x4 V.zvcls V\n")},
          {"U.zvcls", unit(attribute(kA, "a"))},
          {"V.zvcls", h + "+ IClass " + kV + " 0x4\n" + attribute(kA, "b") + "-\n"}},
         "V.zvcls", 3,
         "duplicate id " + kA + ": already held by IAttribute " + kA + " 'a' in U.zvcls; expected ids unique in the project"},
        {"id of the project used again", {{"U.zvcls", unit(attribute(kP, "a"))}}, "U.zvcls", 4,
         "duplicate id " + kP + ": already held by IProject " + kP + " 'P' in P.zvp; expected ids unique in the project"},
        {"reference without id", {{"U.zvcls", unit("  > dependsOn IClass\n")}}, "U.zvcls", 4,
         "malformed reference: missing id; expected '> <reference> <metaclass> <id> <unit file> <owner path> <element name>'"},
        {"reference with a bad id", {{"U.zvcls", unit("  > dependsOn IClass not-an-id - - x\n")}}, "U.zvcls", 4,
         "malformed reference id 'not-an-id'; expected 8-4-4-4-12 hexadecimal digits"},
        {"bad element id", {{"U.zvcls", unit("  + IAttribute 1234 0x0\n  -\n")}}, "U.zvcls", 4,
         "malformed id '1234'; expected 8-4-4-4-12 hexadecimal digits"},
        {"null element id", {{"U.zvcls", unit("  + IAttribute 00000000-0000-0000-0000-000000000000 0x0\n  -\n")}}, "U.zvcls", 4,
         "null id; expected a unique element id"},
        {"bad flags", {{"U.zvcls", unit("  + IAttribute " + kA + " 4\n  -\n")}}, "U.zvcls", 4,
         "malformed flags '4'; expected 0x and 1 to 8 hexadecimal digits"},
        {"text after the flags", {{"U.zvcls", unit("  + IAttribute " + kA + " 0x0 extra\n  -\n")}}, "U.zvcls", 4,
         "unexpected text after the flags; expected '+ <metaclass> <id> <flags>'"},
        {"two spaces between fields", {{"U.zvcls", unit("  + IAttribute  " + kA + " 0x0\n  -\n")}}, "U.zvcls", 4,
         "empty id; expected fields separated by one space ('-' for an empty one)"},
        {"truncated in a line", {{"U.zvcls", h + "+ IClass " + kU + " 0x4\n  . name U\n  + IAttribute " + kA + " 0x0\n    . name pri"}},
         "U.zvcls", 5, "unexpected end of file; expected '-' closing IAttribute " + kA + " opened at line 4"},
        {"truncated after a line", {{"U.zvcls", h + "+ IClass " + kU + " 0x4\n  . name U\n"}}, "U.zvcls", 4,
         "unexpected end of file; expected '-' closing IClass " + kU + " 'U' opened at line 2"},
        {"invalid UTF-8", {{"U.zvcls", unit("  . description caf\xe9 au lait\n")}}, "U.zvcls", 4,
         "invalid UTF-8 byte 0xe9; expected UTF-8 text (escape other bytes as \\xHH) at column 20"},
        {"raw tab", {{"U.zvcls", unit("  . description a\tb\n")}}, "U.zvcls", 4,
         "control byte 0x09; expected it escaped (\\n, \\r, \\t or \\xHH) at column 18"},
        {"very long line", {{"U.zvcls", unit("  . description " + std::string(64u << 20, 'x') + "\n")}}, "U.zvcls", 4,
         "line longer than 67108864 bytes; expected a shorter line"},
        {"bad escape", {{"U.zvcls", unit("  . description a\\qb\n")}}, "U.zvcls", 4,
         "malformed escape '\\qb'; expected \\\\, \\n, \\r, \\t, \\s, \\- or \\xHH"},
        {"unit listing itself", {{"U.zvcls", unit("  * IClass " + kA + " 0x4 U.zvcls Inner\n")}}, "U.zvcls", 4,
         "ownership cycle: unit file 'U.zvcls' is listed inside itself; expected each unit file below its owner only"},
        {"two units listing each other",
         {{"U.zvcls", unit("  * IClass " + kV + " 0x4 V.zvcls V\n")},
          {"V.zvcls", h + "+ IClass " + kV + " 0x4\n  * IClass " + kA + " 0x4 U.zvcls U\n-\n"}},
         "V.zvcls", 3, "ownership cycle: unit file 'U.zvcls' is listed inside itself; expected each unit file below its owner only"},
        {"project listing itself", {{"P.zvp", project("  * IClass " + kU + " 0x4 P.zvp U\n")}}, "P.zvp", 4,
         "ownership cycle: unit file 'P.zvp' is listed inside itself; expected each unit file below its owner only"},
        {"unit listed twice",
         {{"P.zvp", project("  * IClass " + kU + " 0x4 U.zvcls U\n  * IClass " + kV + " 0x4 U.zvcls V\n")}}, "P.zvp", 5,
         "unit file 'U.zvcls' is listed twice (first in P.zvp line 4); expected each unit file once"},
        {"unit file outside the project folder", {{"P.zvp", project("  * IClass " + kU + " 0x4 ../outside.zvcls U\n")}}, "P.zvp", 4,
         "unusable unit file name '../outside.zvcls': leaves or names the folder itself; expected a path without '.' and '..'"},
        {"absolute unit file name", {{"P.zvp", project("  * IClass " + kU + " 0x4 /etc/passwd U\n")}}, "P.zvp", 4,
         "unusable unit file name '/etc/passwd': an absolute path; expected a path relative to the project folder"},
        {"unit file name with a control byte", {{"P.zvp", project("  * IClass " + kU + " 0x4 a\\x01b U\n")}}, "P.zvp", 4,
         "unusable unit file name 'a\\x01b': holds a control byte; expected printable text"},
        {"non-unit in a file of its own", {{"U.zvcls", unit("  * IState " + kA + " 0x4 S.zvu S\n")}}, "U.zvcls", 4,
         "metaclass 'IState' cannot be stored in a file of its own; expected a unit metaclass"},
        {"attribute after children", {{"U.zvcls", unit(attribute(kA, "a") + "  . description late\n")}}, "U.zvcls", 7,
         "'.' after child elements of IClass " + kU +
             " 'U'; expected attributes, references and properties before the children"},
        {"attribute given twice", {{"U.zvcls", unit("  . name again\n")}}, "U.zvcls", 4,
         "attribute 'name' given twice for IClass " + kU + " 'U'; expected each once"},
        {"reference list in two places",
         {{"U.zvcls", unit("  > a IClass " + kA + " - - x\n  > b IClass " + kA + " - - x\n  > a IClass " + kB + " - - y\n")}},
         "U.zvcls", 6, "reference 'a' given in two places for IClass " + kU + " 'U'; expected its handles on consecutive lines"},
        {"unknown line kind", {{"U.zvcls", unit("  ? what\n")}}, "U.zvcls", 4,
         "unknown line kind '?'; expected '+' (element), '-' (end of element), '.' (attribute), '>' (reference), "
         "'*' (unit in its own file) or '!' (property)"},
        {"no space after the line kind", {{"U.zvcls", unit("  .description x\n")}}, "U.zvcls", 4, "expected a space after '.'"},
        {"text after '-'", {{"U.zvcls", h + "+ IClass " + kU + " 0x4\n- done\n"}}, "U.zvcls", 3,
         "unexpected text after '-'; expected '-' alone on its line"},
        {"line after the unit's element", {{"U.zvcls", unit("") + "+ IClass " + kA + " 0x0\n-\n"}}, "U.zvcls", 5,
         "unexpected line after the end of the unit's element; expected the end of the file"},
        {"end before any element", {{"U.zvcls", h + "-\n"}}, "U.zvcls", 2, "'-' without an open element; expected '+' first"},
        {"attribute before any element", {{"U.zvcls", h + ". name U\n"}}, "U.zvcls", 2,
         "'.' outside an element; expected '+' opening the unit's element"},
        {"property in a unit", {{"U.zvcls", unit("  ! General Colors Back 4 1,2,3\n")}}, "U.zvcls", 4,
         "a property outside the project element; expected properties on the project only"},
        {"property given twice", {{"P.zvp", project("  ! S M K 0 one\n  ! S M K 0 two\n")}}, "P.zvp", 5,
         "property S/M/K given twice; expected each once"},
        {"bad property type", {{"P.zvp", project("  ! S M K 9 one\n")}}, "P.zvp", 4,
         "malformed property type '9'; expected a digit 0 to 8"},
        {"project inside a unit", {{"U.zvcls", unit("  + IProject " + kA + " 0x0\n  -\n")}}, "U.zvcls", 4,
         "a project inside a unit; expected an element that a unit can own"},
        {"nesting too deep", {{"U.zvcls", deepNesting(1000)}}, "U.zvcls", 1003,
         "elements nested deeper than 1000 levels; expected a shallower model"},
        {"project file holding a class", {{"P.zvp", unit("")}}, "P.zvp", 2, "the file holds IClass; expected a project (IProject)"},
        {"unit file holding another element than listed", {{"U.zvcls", h + "+ IClass " + kV + " 0x4\n-\n"}}, "U.zvcls", 2,
         "the file holds IClass " + kV + "; expected IClass " + kU + " 'U' as its parent unit lists"},
        {"unit file holding a project", {{"U.zvcls", project("")}}, "U.zvcls", 2,
         "the file holds a project; expected a unit (read projects as projects)", ReadAs::Unit},
        {"unit file holding no unit", {{"U.zvcls", h + "+ IState " + kA + " 0x4\n-\n"}}, "U.zvcls", 2,
         "the file holds IState, which is not a unit; expected a unit", ReadAs::Unit},
        // Bytes from the file are shown escaped, long texts cut.
        {"control byte in the header", {{"U.zvcls", "zeltavine-unit 9.1.0\x01 build 1\n"}}, "U.zvcls", 1,
         "unsupported format version 9.1.0\\x01 build 1; " + versions},
        {"byte-order mark", {{"U.zvcls", "\xEF\xBB\xBF" + h + "+ IClass " + kU + " 0x4\n-\n"}}, "U.zvcls", 1,
         "the file starts with a UTF-8 byte-order mark; " + header + " as its first bytes (save it without the mark)"},
        {"escaped control bytes in a name", {{"U.zvcls", unit(attribute(kA, "a\\x01\\x00b") + attribute(kA, "c"))}},
         "U.zvcls", 7,
         "duplicate id " + kA + ": already held by IAttribute " + kA + " 'a\\x01\\x00b' in U.zvcls; expected ids unique in the project"},
        {"long name", {{"U.zvcls", unit(attribute(kA, std::string(300, 'n')) + attribute(kA, "c"))}}, "U.zvcls", 7,
         "duplicate id " + kA + ": already held by IAttribute " + kA + " '" + std::string(80, 'n') +
             "...' in U.zvcls; expected ids unique in the project"},
        {"attribute name with a NUL given twice", {{"U.zvcls", unit("  . a\\x00b 1\n  . a\\x00b 2\n")}}, "U.zvcls", 5,
         "attribute 'a\\x00b' given twice for IClass " + kU + " 'U'; expected each once"},
        {"element line without id", {{"U.zvcls", unit("  + IAttribute\n  -\n")}}, "U.zvcls", 4,
         "missing id; expected '+ <metaclass> <id> <flags>'"},
        {"element line without flags", {{"U.zvcls", unit("  + IAttribute " + kA + "\n  -\n")}}, "U.zvcls", 4,
         "missing flags; expected '+ <metaclass> <id> <flags>'"},
        {"unit line without file", {{"U.zvcls", unit("  * IClass " + kV + " 0x4\n")}}, "U.zvcls", 4,
         "missing unit file name; expected '* <metaclass> <id> <flags> <unit file> <unit name>'"},
        // A unit listing itself is a cycle, whether its id or its file comes back.
        {"unit listing itself with its own id", {{"U.zvcls", unit("  * IClass " + kU + " 0x4 U.zvcls U\n")}}, "U.zvcls", 4,
         "ownership cycle: unit file 'U.zvcls' is listed inside itself; expected each unit file below its owner only"},
        {"unit listing itself through another with its own id",
         {{"U.zvcls", unit("  * IClass " + kV + " 0x4 V.zvcls V\n")},
          {"V.zvcls", h + "+ IClass " + kV + " 0x4\n  * IClass " + kU + " 0x4 U.zvcls U\n-\n"}},
         "V.zvcls", 3, "ownership cycle: unit file 'U.zvcls' is listed inside itself; expected each unit file below its owner only"},
        {"unit listing its own id in another file", {{"U.zvcls", unit("  * IClass " + kU + " 0x4 W.zvcls W\n")}}, "U.zvcls", 4,
         "ownership cycle: IClass " + kU + " 'U' is listed inside itself; expected each unit below its owner only"},
        {"saved unit inside another element", {{"U.zvcls", unit("  + ISubsystem " + kA + " 0x4\n  -\n")}}, "U.zvcls", 4,
         "unit ISubsystem " + kA + " with the saved-unit bit 0x4 inside another element; expected the bit clear, or the "
         "unit in a file of its own ('*' line)"},
        {"lone CR inside a line", {{"U.zvcls", unit("  . description a\rb\n")}}, "U.zvcls", 4,
         "control byte 0x0d; expected it escaped (\\n, \\r, \\t or \\xHH) at column 18"},
        {"broken unit below a unit read alone",
         {{"U.zvcls", unit("  * IClass " + kV + " 0x4 V.zvcls V\n")}, {"V.zvcls", h + "+ IClass " + kV + " 0x4\n"}}, "V.zvcls",
         3, "unexpected end of file; expected '-' closing IClass " + kV + " 'V' opened at line 2", ReadAs::Unit},
    };
}
} // namespace

// Each malformed file is refused with a message naming the file, the line and what was expected,
// and nothing of it is left in the model.
TEST(UnitBadInput, MalformedFilesAreRefusedWithTheirReason)
{
    // Rows do not share files or projects, so their order does not matter and one that fails does
    // not stop the others.
    for (const BadCase& c : badCases()) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::map<std::string, std::string> files{{"P.zvp", project()}, {"U.zvcls", unit(attribute(kA, "a"))}};
        // Assignment by key lets the row win over the defaults set just before, so this must come
        // after them.
        for (const auto& [name, text] : c.files) files[name] = text;
        for (const auto& [name, text] : files) writeFile(dir.file(name), text);
        try {
            if (c.readAs == ReadAs::Project) {
                CurrentProject::qlxReadProject(dir.file("P.zvp"));
            } else {
                IProject into;
                // The project is built in memory and has no file of its own. Its folder is set to
                // the one holding the test files, where V.zvcls lies beside U.zvcls.
                into.setDirectory(dir.path().string());
                auto* other = into.add(std::make_unique<IClass>());
                // The class has an id that no row read this way uses, so it cannot cause a
                // duplicate id of its own.
                other->qlxSetId(QlId::fromString(kB).value());
                CurrentProject::qlxReadUnit(into, dir.file("U.zvcls"));
                // ADD_FAILURE records the failure without leaving the test, so the loop goes on to
                // the next row.
                ADD_FAILURE() << "read";
                continue;
            }
            ADD_FAILURE() << "read";
        } catch (const UnitFormatError& e) {
            // The error holds the full path, while the row gives the name within the folder.
            EXPECT_EQ(e.file(), dir.file(c.failingFile));
            EXPECT_EQ(e.line(), c.line);
            // Works on a copy, because the check of what() below needs the message with its paths
            // intact. Removing the folder and the slash after it turns a path such as
            // <folder>/U.zvcls into U.zvcls, as the rows write it.
            std::string message = e.message();
            // Messages name other files by their full path; compare with the folder left out.
            for (std::size_t at; (at = message.find(dir.path().string() + "/")) != std::string::npos;)
                message.erase(at, dir.path().string().size() + 1);
            // Compares the whole text, so any rewording in the reader has to be repeated in the
            // table.
            EXPECT_EQ(message, c.message);
            EXPECT_EQ(std::string(e.what()), e.file() + ":" + std::to_string(e.line()) + ": " + e.message());
        }
    }
}

// A unit that cannot be read leaves the project it was to go into as it was.
TEST(UnitBadInput, FailedUnitReadLeavesTheProjectUnchanged)
{
    TempDir dir;
    const std::string h = currentHeader();
    writeFile(dir.file("U.zvcls"), unit(attribute(kA, "a") + "  * IClass " + kV + " 0x4 V.zvcls V\n"));
    writeFile(dir.file("V.zvcls"), h + "+ IClass " + kV + " 0x4\n" + attribute(kB, "b") + attribute(kB, "c") + "-\n");
    IProject into;
    into.setDirectory(dir.path().string());
    auto* keep = into.add(std::make_unique<IClass>());
    // A new id instead of one of the fixed ones, so that the class already present has no part in
    // the failure.
    keep->qlxSetId(QlId::newUUID());
    EXPECT_THROW(CurrentProject::qlxReadUnit(into, dir.file("U.zvcls")), UnitFormatError);
    // Just keep is left, so U was not attached to the project.
    EXPECT_EQ(into.aggregates().size(), 1u);
    // Counts the ids as well, since an element could be gone from the tree while its id is still
    // registered. Anything left of U, V or their attributes would make this larger than 1.
    EXPECT_EQ(into.idManager().size(), 1u);
    // kA comes from the outer file, so this would fail if only the nested unit had been undone.
    EXPECT_EQ(into.findById(QlId::fromString(kA).value()), nullptr);
    EXPECT_EQ(into.findById(keep->getID()), keep);
}

// A missing project file or an unreadable one is an error with no line.
TEST(UnitBadInput, UnreadableFilesNameTheSystemError)
{
    TempDir dir;
    try {
        CurrentProject::qlxReadProject(dir.file("none.zvp"));
        ADD_FAILURE() << "read";
    } catch (const UnitFormatError& e) {
        EXPECT_EQ(e.line(), 0u);
        // The text after "cannot read: " is the system's own for a missing file on Linux.
        EXPECT_EQ(e.message(), "cannot read: No such file or directory");
    }
    // On Linux a folder can be opened for reading and fails only when read, so a check that the
    // file opens would not be enough to catch this.
    std::filesystem::create_directories(dir.file("folder.zvp"));
    EXPECT_THROW(CurrentProject::qlxReadProject(dir.file("folder.zvp")), UnitFormatError);
    // A listed unit that is a folder, not a missing file, is an error too.
    writeFile(dir.file("P.zvp"), project());
    // U.zvcls has not been written in this test, so the name is free for a folder. P.zvp is valid,
    // which leaves the listed unit as the sole cause of the error.
    std::filesystem::create_directories(dir.file("U.zvcls"));
    EXPECT_THROW(CurrentProject::qlxReadProject(dir.file("P.zvp")), UnitFormatError);
}
