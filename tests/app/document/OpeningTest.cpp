// Opening a comparison document: the checks and messages of each step, without windows.
#include "tests/app/document/OpeningFixture.h"

#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/repository/IProject.h"
#include "platform/util/IToolMode.h"

#include <fstream>

namespace {

// Gives each test three freshly written projects. The left and base models are built alike, and
// the right one also has class B, so left against right must differ while left against base must
// not.
class Opening : public OpeningFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first: it installs the scratch profile and the recording presenter,
        // and clears the process-wide state an earlier test may have left.
        OpeningFixture::SetUp();
        leftProject = writeShop(dir.file("left"));
        rightProject = writeShop(dir.file("right"), "B");
        baseProject = writeShop(dir.file("base"));
        leftUnit = dir.file("left/Pkg.zvpkg");
        rightUnit = dir.file("right/Pkg.zvpkg");
        emptyFile = dir.file("empty.zvpkg");
        // Opening the stream for output is enough to create the file with zero length.
        std::ofstream(emptyFile).flush();
    }
    // Looks for a part of the text in any recorded message, for tests that don't pin the full
    // wording.
    bool messaged(const std::string& part) const
    {
        for (const std::string& m : presenter.messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
    // The copy throws when the target already exists, so within one test each name can be used
    // only once.
    std::string copyTo(const std::string& from, const std::string& name)
    {
        std::filesystem::copy_file(from, dir.file(name));
        return dir.file(name);
    }

    std::string leftProject, rightProject, baseProject, leftUnit, rightUnit, emptyFile;
};

TEST_F(Opening, ProjectsOpenWithOneRootIdentityAndTheRootLabelAsTitle)
{
    CZeltaVineParams p;
    p.m_leftPath = leftProject;
    p.m_rightPath = rightProject;
    p.m_withDescendants = true;
    CBrowserDoc doc;
    ASSERT_TRUE(open(doc, p)) << ::testing::PrintToString(presenter.messages);
    CZeltaVineGUIManager& m = doc.GetManager();
    ASSERT_TRUE(m.getRoot());
    // The two projects are built by separate calls, yet their roots must end up with the same id.
    EXPECT_EQ(m.getLeftRoot()->getId(), m.getRightRoot()->getId());
    EXPECT_EQ(doc.GetTitle(), m.getRoot()->getLabel());
    EXPECT_FALSE(doc.HasNoDifferences());  // class B on the right
    // The recorded list alternates label and path, left side first. Later tests index into it on
    // that basis: 0 and 2 are the labels of left and right, 1 and 3 their paths.
    EXPECT_EQ(environment.units, (std::vector<std::string>{"Left", leftProject, "Right", rightProject}));
    EXPECT_EQ(CZeltaVineManager::getGlobal(), &m);
    EXPECT_TRUE(presenter.messages.empty());
}

TEST_F(Opening, EqualModelsHaveNoDifferences)
{
    CZeltaVineParams p;
    p.m_leftPath = leftProject;
    p.m_rightPath = baseProject;
    p.m_withDescendants = true;
    CBrowserDoc doc;
    ASSERT_TRUE(open(doc, p));
    EXPECT_TRUE(doc.HasNoDifferences());
}

TEST_F(Opening, EmptyLeftWithAllowEmptyUnitsIsAnEmptySideShownAsEmpty)
{
    CZeltaVineParams p;
    p.m_leftPath = emptyFile;
    p.m_rightPath = rightUnit;
    p.m_allowEmptyUnits = true;
    p.m_aliasLeft = "Mine";
    CBrowserDoc doc;
    ASSERT_TRUE(open(doc, p)) << ::testing::PrintToString(presenter.messages);
    // An allowed empty side has a project but no root, so code that walks the left tree must
    // expect null here.
    EXPECT_EQ(doc.GetManager().getLeftRoot(), nullptr);
    EXPECT_TRUE(doc.GetManager().getLeftProject());
    ASSERT_EQ(environment.units.size(), 4u);
    // The alias doesn't replace the side's own label: the two are joined, and the empty mark
    // follows.
    EXPECT_EQ(environment.units[0], "Mine 'Left' (Empty)");
    EXPECT_EQ(environment.units[2], "Right");
}

TEST_F(Opening, MissingOrEmptyFilesFailNamingThePath)
{
    // The last member is the one path the message must name; the other files of the row are good.
    struct Case {
        std::string left, right, base;
        std::string named;
    };
    const std::vector<Case> cases{
        {emptyFile, rightUnit, {}, emptyFile},
        {leftUnit, dir.file("none.zvpkg"), {}, dir.file("none.zvpkg")},
        {leftUnit, rightUnit, dir.file("nobase.zvpkg"), dir.file("nobase.zvpkg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        presenter.messages.clear();
        CZeltaVineParams p;
        p.m_leftPath = c.left;
        p.m_rightPath = c.right;
        p.m_basePath = c.base;
        // Only the row with a base asks for a base-aware comparison. The first two run two-way, so
        // their failure can't come from the base.
        p.m_baseAware = !c.base.empty();
        CBrowserDoc doc;
        EXPECT_FALSE(open(doc, p));
        // Comparing the whole list also proves that the failure is reported once, with no
        // follow-up message.
        EXPECT_EQ(presenter.messages,
                  (std::vector<std::string>{"File " + c.named + " does not exist or is empty - cannot continue."}));
        EXPECT_FALSE(doc.GetManager().getRoot());
    }
}

TEST_F(Opening, EmptyBaseRunsTwoWayUnlessTheSettingSaysOtherwiseYetTheListShowsTheBase)
{
    for (bool setting : {false, true}) {
        SCOPED_TRACE(setting);
        // Both passes run in one process, so the caches are dropped before the setting changes and
        // the second pass starts as the first did.
        CBrowserDoc::resetProcessCaches();
        setProfile("General", "DoBaseAwareWhenEmptyBase", setting ? "TRUE" : "FALSE");
        CZeltaVineParams p;
        p.m_leftPath = leftUnit;
        p.m_rightPath = rightUnit;
        p.m_basePath = emptyFile;
        p.m_baseAware = true;
        p.m_allowEmptyUnits = true;
        CBrowserDoc doc;
        ASSERT_TRUE(open(doc, p)) << ::testing::PrintToString(presenter.messages);
        EXPECT_EQ(doc.GetManager().isBaseAware(), setting);
        // Three sides give three label and path pairs. The test doesn't clear the list between
        // passes, so a count of six in the second one also shows that an opening replaces the list
        // instead of adding to it.
        ASSERT_EQ(environment.units.size(), 6u);
        EXPECT_EQ(environment.units[4], "Base (Empty)");
    }
}

TEST_F(Opening, OnlyTheLeftExtensionIsTestedAndTheDisplayNameDecides)
{
    struct Case {
        std::string leftName;       // copied from the left unit
        std::string displayName;
        bool remembered;            // NonStandardExtensionWarning=Yes in the profile
        unsigned answer;
        bool asked;
        bool opens;
    };
    // Rows a and b show that .tmp passes in either case. Rows c and d differ only in the answer,
    // which decides whether the document opens. In e a good display name hides the .txt file, and
    // in f a .txt display name raises the question for a good file. Row g is not asked and opens
    // although the prepared answer is No.
    const std::vector<Case> cases{
        {"a.tmp", "", false, QlOneTime::No, false, true},
        {"b.TMP", "", false, QlOneTime::No, false, true},
        {"c.txt", "", false, QlOneTime::No, true, false},
        {"d.txt", "", false, QlOneTime::Yes, true, true},
        {"e.txt", "shown/e.zvpkg", false, QlOneTime::No, false, true},
        {"f.zvpkg", "shown.txt", false, QlOneTime::No, true, false},
        {"g.txt", "", true, QlOneTime::No, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftName);
        presenter.messages.clear();
        presenter.oneTimeKeys.clear();
        presenter.oneTimeAnswer = c.answer;
        // Nothing takes the remembered answer back, so the row that sets it has to stay last: a
        // later row expecting the question would no longer get it.
        if (c.remembered) setProfile("General", "NonStandardExtensionWarning", "Yes");
        CZeltaVineParams p;
        p.m_leftPath = copyTo(leftUnit, c.leftName);
        p.m_rightPath = copyTo(rightUnit, "r-" + c.leftName);  // a right name never warns
        p.m_leftFName = c.displayName;
        if (!c.displayName.empty()) p.m_rightFName = "right.zvpkg";
        CBrowserDoc doc;
        EXPECT_EQ(open(doc, p), c.opens);
        EXPECT_EQ(!presenter.oneTimeKeys.empty(), c.asked);
        if (c.asked) {
            EXPECT_EQ(presenter.oneTimeKeys, (std::vector<std::string>{"NonStandardExtensionWarning"}));
            // The fixed .txt holds because each row that is asked has that extension, in the file
            // name for c and d and in the display name for f.
            EXPECT_TRUE(messaged("Specified files have an extension .txt, which is not one of"));
        }
    }
}

TEST_F(Opening, SplitUnitPath)
{
    struct Case {
        std::string path, displayName, dir, file, extension;
    };
    // A bare file name gives "." as its folder, and a drive root keeps its slash. The extension
    // comes from the display name when there is one, so x.tmp shown as Pkg.zvcls gives .zvcls
    // while the file part stays x.tmp. A name without an extension gives a single dot.
    const std::vector<Case> cases{
        {"/m/left/Pkg.zvpkg", "", "/m/left", "Pkg.zvpkg", ".zvpkg"},
        {"Pkg.zvpkg", "", ".", "Pkg.zvpkg", ".zvpkg"},
        {"c:/Pkg.zvpkg", "", "c:/", "Pkg.zvpkg", ".zvpkg"},
        {"/m/x.tmp", "shown/Pkg.zvcls", "/m", "x.tmp", ".zvcls"},
        {"/m/noext", "", "/m", "noext", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string d, f, e;
        CBrowserDoc::SplitUnitPath(c.path, c.displayName, d, f, e);
        EXPECT_EQ(d, c.dir);
        EXPECT_EQ(f, c.file);
        EXPECT_EQ(e, c.extension);
    }
}

TEST_F(Opening, ToolLanguage)
{
    struct Case {
        const char* left;
        const char* right;
        const char* defaultLanguage;  // null: not set
        int lang;
    };
    // With "*" on both sides the default language decides, whatever its case but without trimming:
    // "JAVA" gives 2, " java " gives 0. One definite side wins over the default, so "2" and "*"
    // with "ada" give 2. Two definite sides that disagree give 0, even with a default set.
    const Case cases[]{
        {"*", "*", nullptr, 0},   {"*", "*", "JAVA", 2}, {"*", "*", " java ", 0}, {"*", "*", "c", 1},
        {"*", "*", "C++", 0},     {"*", "*", "Ada", 4},  {"*", "*", "cobol", 0},  {"2", "*", "ada", 2},
        {"*", "1", nullptr, 1},   {"4", "4", nullptr, 4}, {"1", "2", "java", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + "/" + c.right + "/" + (c.defaultLanguage ? c.defaultLanguage : "-"));
        // No row expects 7, so a call that left the language untouched would fail the check.
        IToolMode::setLang(7);
        // Written for every row, so that the preceding row's default doesn't carry over.
        setProfile("General", "DefaultLanguage", c.defaultLanguage ? c.defaultLanguage : "");
        CBrowserDoc::SetToolLanguage(c.left, c.right);
        EXPECT_EQ(IToolMode::getLang(), c.lang);
    }
}

TEST_F(Opening, PredefinedTypesUnitsAndRootsOfDifferentTypesAreRefused)
{
    writeShop(dir.file("pre"), {}, true);
    struct Case {
        std::string left, right, message;
    };
    // The first row is refused for what its left unit holds. The second sets a package against a
    // class, each a unit that could be read by itself.
    const std::vector<Case> cases{
        {dir.file("pre/PredefinedTypes.zvpkg"), rightUnit,
         "Quillane Predefined Types units cannot be compared or merged in ZeltaVine"},
        {leftUnit, dir.file("right/A.zvcls"), "The types of the entities you chose are different.\nCannot continue."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        presenter.messages.clear();
        CZeltaVineParams p;
        p.m_leftPath = c.left;
        p.m_rightPath = c.right;
        CBrowserDoc doc;
        EXPECT_FALSE(open(doc, p));
        EXPECT_EQ(presenter.messages, (std::vector<std::string>{c.message}));
        EXPECT_FALSE(doc.GetManager().getRoot());
    }
}

TEST_F(Opening, AMalformedUnitFailsNamingFileAndLine)
{
    const std::string bad = dir.file("bad.zvpkg");
    std::string text = UtilTestDir::read(leftUnit);
    text.insert(text.find('\n') + 1, "this is no line of a unit\n");
    UtilTestDir::write(bad, text);
    for (bool badOnLeft : {true, false}) {
        presenter.messages.clear();
        CZeltaVineParams p;
        p.m_leftPath = badOnLeft ? bad : leftUnit;
        p.m_rightPath = badOnLeft ? rightUnit : bad;
        CBrowserDoc doc;
        EXPECT_FALSE(open(doc, p));
        ASSERT_EQ(presenter.messages.size(), 1u);
        EXPECT_TRUE(presenter.messages[0].starts_with(bad + ":2:")) << presenter.messages[0];
        EXPECT_FALSE(doc.GetManager().getRoot());
        // A failed opening leaves no left project behind, even when the left unit was good and
        // only the right one was malformed.
        EXPECT_FALSE(doc.GetManager().getLeftProject());
    }
}

TEST_F(Opening, AProjectAgainstAUnitFailsWithAMessage)
{
    for (bool projectOnLeft : {true, false}) {
        SCOPED_TRACE(projectOnLeft);
        presenter.messages.clear();
        CZeltaVineParams p;
        p.m_leftPath = projectOnLeft ? leftProject : leftUnit;
        p.m_rightPath = projectOnLeft ? rightUnit : rightProject;
        CBrowserDoc doc;
        EXPECT_FALSE(open(doc, p));
        ASSERT_EQ(presenter.messages.size(), 1u) << ::testing::PrintToString(presenter.messages);
        // The right file is the one reported in both orders, whether it is the unit or the
        // project.
        EXPECT_TRUE(presenter.messages[0].starts_with(p.m_rightPath + ":2: the file holds"));
        EXPECT_FALSE(doc.GetManager().getRoot());
    }
}

TEST_F(Opening, UNameRenamesAProjectReadWholeAndOnlyTheFileNameOfAUnit)
{
    struct Case {
        std::string left, right, userName, name, fileName;
    };
    // A project takes the new name itself, so Renamed.zvp gives the name Renamed. A unit keeps the
    // name Pkg and changes only its file name.
    const std::vector<Case> cases{
        // The file name is the given name's file part; without an extension, the side's is added.
        {leftProject, rightProject, "/some/where/Renamed.zvp", "Renamed", "Renamed.zvp"},
        {leftUnit, rightUnit, "Other.zvpkg", "Pkg", "Other.zvpkg"},
        {leftUnit, rightUnit, "sub/Plain", "Pkg", "Plain.zvpkg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userName);
        CZeltaVineParams p;
        p.m_leftPath = c.left;
        p.m_rightPath = c.right;
        p.m_userName = c.userName;
        CBrowserDoc doc;
        ASSERT_TRUE(open(doc, p));
        // The given name applies to both sides, so the left and right roots must report the same
        // values.
        for (IDObject* root : {doc.GetManager().getLeftRoot(), doc.GetManager().getRightRoot()}) {
            auto* unit = dynamic_cast<IUnit*>(root);
            ASSERT_TRUE(unit);
            EXPECT_EQ(unit->getName(), c.name);
            EXPECT_EQ(unit->getFileName(), c.fileName);
        }
    }
}

TEST_F(Opening, DisplayNamesBecomeTheFileNames)
{
    CZeltaVineParams p;
    p.m_leftPath = leftUnit;
    p.m_rightPath = rightUnit;
    p.m_leftFName = "mine/Pkg.zvpkg";
    p.m_rightFName = "theirs/Pkg.zvpkg";
    CBrowserDoc doc;
    ASSERT_TRUE(open(doc, p));
    EXPECT_EQ(doc.GetManager().getLeftFileName(), "mine/Pkg.zvpkg");
    // Index 3 is the right side's path entry, which holds the display name in place of the real
    // path.
    EXPECT_EQ(environment.units[3], "theirs/Pkg.zvpkg");
}

TEST_F(Opening, AParameterFileOpensAndAnUnreadableOneFails)
{
    CZeltaVineParams written;
    written.m_leftPath = leftUnit;
    written.m_rightPath = rightUnit;
    ASSERT_TRUE(written.WriteParamFile());
    CBrowserDoc doc;
    // Called directly, without the command-line record that open() sets, so the parameter file
    // alone must supply both paths.
    EXPECT_TRUE(doc.OnOpenDocument(written.GetParamFilePath()));
    EXPECT_TRUE(doc.GetManager().getRoot());

    // The framework names the file it cannot read.
    CBrowserDoc missing;
    EXPECT_FALSE(missing.OnOpenDocument(dir.file("no-such-parameter-file")));
    EXPECT_EQ(presenter.messages,
              (std::vector<std::string>{"Cannot open the document " + dir.file("no-such-parameter-file") + "."}));
}

TEST_F(Opening, TheLatestActiveDocumentsManagerIsCurrent)
{
    CZeltaVineParams p;
    p.m_leftPath = leftUnit;
    p.m_rightPath = rightUnit;
    CBrowserDoc first;
    // The first document stays open through the whole test, so the null checks at the end can't be
    // explained by its being gone.
    ASSERT_TRUE(open(first, p));
    {
        CBrowserDoc second;
        ASSERT_TRUE(open(second, p));
        EXPECT_EQ(CZeltaVineManager::getGlobal(), &second.GetManager());
        first.ActivateManager();
        EXPECT_EQ(CZeltaVineManager::getGlobal(), &first.GetManager());
        EXPECT_EQ(GetCurrentBrowserDoc(), &first);
        // Makes the second document current again before the block destroys it. Without this the
        // first would still be current, and the checks below would fail.
        second.ActivateManager();
    }
    // Destroying the current document leaves none current; the first one, though still open, is
    // not chosen in its place.
    EXPECT_EQ(CZeltaVineManager::getGlobal(), nullptr);
    EXPECT_EQ(GetCurrentBrowserDoc(), nullptr);
}

} // namespace
