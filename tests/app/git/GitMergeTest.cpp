// The README's git set-ups with the real program: two branches edit one class unit, git merges it
// through the merge tool or the merge driver, and the project opens and holds what both decided.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, so the comparison in checkMerged would notice changed
// line ends too. A file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A command line as a shell splits it: blanks part words, single and double quotes group them.
QStringList words(const std::string& line)
{
    QStringList out;
    std::string word;
    // An opening quote sets this as well, so '' yields an empty word, while a run of blanks yields
    // none.
    bool inWord = false;
    char quote = 0;
    for (char c : line) {
        // Inside a group only the quote character that opened it ends it; blanks and the other
        // quote are kept. Text touching the group joins the same word: a 'b c'd gives the two
        // words a and b cd. A backslash has no special meaning.
        if (quote) {
            if (c == quote) quote = 0;
            else word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == ' ') {
            if (inWord) out << QString::fromStdString(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank behind it to push it, so it is pushed here.
    if (inWord) out << QString::fromStdString(word);
    return out;
}

// The README's indented command lines that start with start.
std::vector<QStringList> readmeLines(const std::string& start)
{
    std::vector<QStringList> lines;
    std::istringstream in(readFile(fs::path(ZV_SOURCE) / "README.md"));
    std::string line;
    // The four blanks must stand directly before start, so a deeper indented line is not taken.
    // They are cut off before the line is split.
    while (std::getline(in, line))
        if (line.starts_with("    " + start)) lines.push_back(words(line.substr(4)));
    return lines;
}

// Each test gets a throwaway home directory with a repository in it, where git and the program run
// as child processes. A test calls makeBranches, merges, then calls checkMerged, which relies on
// the text that makeBranches left in expected.
class GitMerge : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        repo = home.filePath("repo").toStdString();
        env = QProcessEnvironment::systemEnvironment();
        // Inherited GIT_ variables, as a git hook sets them, would point the child processes at
        // another repository than their working directory.
        for (const char* var : {"GIT_DIR", "GIT_WORK_TREE", "GIT_INDEX_FILE", "ZV_TEST_SAVE_HOLD"}) env.remove(var);
        // git finds its global configuration through HOME and XDG_CONFIG_HOME, so the --global
        // writes below land in the temporary directory and leave the user's own configuration
        // alone.
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("TMPDIR", home.path());
        env.insert("GIT_CONFIG_NOSYSTEM", "1");
        // Lets the Qt program run where there is no display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // A git that cannot be started makes run return -1, which skips the test as well. repo
        // does not exist yet, so this command and the two config commands run in home.
        if (run({"git", "--version"}) != 0) GTEST_SKIP() << "git is not installed";
        ASSERT_EQ(run({"git", "config", "--global", "user.name", "Tester"}), 0);
        ASSERT_EQ(run({"git", "config", "--global", "user.email", "tester@example.org"}), 0);
        fs::create_directories(repo);
        // The branch is named here because makeBranches checks out main, whatever default name the
        // installed git has.
        ASSERT_EQ(run({"git", "init", "-q", "-b", "main"}), 0);
        for (const auto& e : fs::directory_iterator(fs::path(ZV_SOURCE) / "examples/shop/base"))
            fs::copy_file(e.path(), fs::path(repo) / e.path().filename());
    }
    // Returns the exit code, or -1 if the program does not start, crashes or takes longer than two
    // minutes. After a failed start or a timeout, said still holds the output of an earlier
    // command.
    int run(QStringList args)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(fs::exists(repo) ? QString::fromStdString(repo) : home.path());
        const QString program = args.takeFirst();
        p.start(program, args);
        if (!p.waitForStarted()) return -1;
        // A program that asks a question then reads an end of file instead of waiting for the
        // timeout.
        p.closeWriteChannel();
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        said = p.readAllStandardOutput().toStdString() + p.readAllStandardError().toStdString();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // The README's git config lines of a set-up, the program named by its path.
    void configureAsReadme(const std::string& key)
    {
        // Counted so that a README without such lines fails the test instead of configuring
        // nothing.
        int found = 0;
        for (QStringList line : readmeLines("git config " + key)) {
            // words has taken the quotes off, so a configured command is one word that begins with
            // the program's name. The name has nine letters, so mid(9) keeps the blank and the
            // arguments behind it.
            for (QString& w : line)
                if (w.startsWith("zeltavine ")) w = QString::fromUtf8(ZV_EXE) + w.mid(9);
            ASSERT_EQ(run(line), 0) << said;
            ++found;
        }
        ASSERT_GT(found, 0) << key;
    }
    void editLine(int number, const std::string& from, const std::string& to, const std::string& insertAfter = {})
    {
        std::istringstream in(readFile(fs::path(repo) / "Order.zvcls"));
        std::string line, out;
        for (int n = 1; std::getline(in, line); ++n) {
            if (n == number) {
                const std::size_t at = line.find(from);
                // Leaves before the file is written, so a text that is not found changes nothing
                // on disk.
                ASSERT_NE(at, std::string::npos) << line;
                line.replace(at, from.size(), to);
            }
            out += line + "\n";
            if (n == number - 1 && !insertAfter.empty()) out += insertAfter + "\n";
        }
        // The temporary stream is closed at the end of this statement, so the next git command
        // reads the whole file.
        std::ofstream(fs::path(repo) / "Order.zvcls", std::ios::binary) << out;
    }
    // Branch one: the class's description, a new attribute description and the attribute's type;
    // branch two: the same type. git sees one conflict; the model has none.
    void makeBranches()
    {
        ASSERT_EQ(run({"git", "add", "."}), 0);
        ASSERT_EQ(run({"git", "commit", "-qm", "base"}), 0);
        const std::string string = "6e59caf9-457c-4a4e-a26b-8427ee554257 Types.zvpkg Types String";
        const std::string count = "92bcdcdf-656e-41c8-ac17-da348767e66f Types.zvpkg Types Count";
        ASSERT_EQ(run({"git", "checkout", "-qb", "one"}), 0);
        editLine(4, "What a customer buys in one checkout.", "Changed on one.");
        editLine(7, string, count, "    . description The order number.");
        ASSERT_EQ(run({"git", "commit", "-qam", "one"}), 0);
        ASSERT_EQ(run({"git", "checkout", "-q", "main"}), 0);
        // Starts from main again, so two does not contain the commit of one and the histories
        // diverge.
        ASSERT_EQ(run({"git", "checkout", "-qb", "two"}), 0);
        editLine(7, string, count);
        ASSERT_EQ(run({"git", "commit", "-qam", "two"}), 0);
        ASSERT_EQ(run({"git", "checkout", "-q", "one"}), 0);
        // The only change of two is already part of one, so the committed text of one is also the
        // right result of the merge.
        ASSERT_EQ(run({"git", "show", "one:Order.zvcls"}), 0);
        expected = said;
    }
    // The merged unit is branch one's, and the project opens and equals branch one.
    void checkMerged()
    {
        const std::string merged = readFile(fs::path(repo) / "Order.zvcls");
        EXPECT_EQ(merged.find(repo), std::string::npos);
        EXPECT_EQ(merged.find(" Order::OrderStates"), std::string::npos);
        EXPECT_EQ(merged, expected);
        const std::string one = home.filePath("one").toStdString();
        // The ~0 names the commit, not the branch, so git checks it out detached. It refuses a
        // second worktree for a branch that is already checked out.
        ASSERT_EQ(run({"git", "worktree", "add", "-q", QString::fromStdString(one), "one~0"}), 0) << said;
        EXPECT_EQ(run({ZV_EXE, "-compare", "-recursive", QString::fromStdString(repo + "/Shop.zvp"),
                       QString::fromStdString(one + "/Shop.zvp")}),
                  0)
            << said;
    }

    QTemporaryDir home;
    std::string repo;
    QProcessEnvironment env;
    std::string said;
    std::string expected;
};

} // namespace

TEST_F(GitMerge, TheMergeToolMergesTheUnitAndTheProjectOpens)
{
    makeBranches();
    EXPECT_NE(run({"git", "merge", "two"}), 0);   // a conflict for git's text merge
    configureAsReadme("mergetool.");
    const std::vector<QStringList> tool = readmeLines("git mergetool");
    // Only the first line is run below, so a second one in the README must not go unnoticed.
    ASSERT_EQ(tool.size(), 1u);
    ASSERT_EQ(run(tool.front()), 0) << said;
    // git mergetool can leave a backup of the conflicted file, which is untracked and would show
    // up here.
    ASSERT_EQ(run({"git", "status", "--porcelain", "--untracked-files=no"}), 0);
    EXPECT_EQ(said, "");   // resolved and staged: the merge equals branch one
    // Concludes the pending merge with the message git has prepared, without starting an editor.
    EXPECT_EQ(run({"git", "commit", "-q", "--no-edit"}), 0) << said;
    checkMerged();
}

TEST_F(GitMerge, TheMergeDriverMergesTheUnitAndTheProjectOpens)
{
    // The README's attributes line: each pattern with the driver.
    const std::vector<QStringList> attributes = readmeLines("printf '%s merge=zeltavine");
    ASSERT_EQ(attributes.size(), 1u);
    // Written before makeBranches, whose git add commits it to the base, so both branches carry
    // it.
    std::ofstream file(fs::path(repo) / ".gitattributes");
    // Does the work of the README's printf: the command and its format string do not begin with *.
    // and are passed over, each remaining pattern gives one line.
    for (const QString& w : attributes.front())
        if (w.startsWith("*.")) file << w.toStdString() << " merge=zeltavine\n";
    file.close();
    makeBranches();
    configureAsReadme("merge.");
    // Exit code 0 means that the driver settled the lines on which the text merge of the other
    // test stops.
    ASSERT_EQ(run({"git", "merge", "--no-edit", "two"}), 0) << said;
    checkMerged();
}
