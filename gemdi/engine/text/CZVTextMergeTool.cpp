/*
 * Runs an external program that merges three versions of one attribute's text and hands back the
 * result. Settings are read on first use and kept in the object; the functions that depend on them
 * trigger that read themselves. An automatic merge then goes one way: turn rich text plain, create
 * the temporary files, expand the command into an argument list, write the inputs, run the tool,
 * read its output and delete the files. Success means the tool exited with 0 and, when the text is
 * wanted, the output could be read. Commands for an explicit diff or merge are only built here,
 * from the same expansion. The one state shared between instances is the recorded start failure,
 * which stays until it is cleared.
 */
#include "gemdi/engine/text/CZVTextMergeTool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <filesystem>

#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/text/ZVToolCommand.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/repository/CAbsTextConvertor.h"
#include "platform/repository/IPN.h"
#include "platform/util/IAppProfileInterface.h"
#include "platform/util/LogTrace.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlPaths.h"
#include "platform/util/QlProcessRunner.h"
#include "platform/util/QlStrings.h"
#include "platform/util/QlTempDir.h"

namespace {

constexpr unsigned kTextFileNotCreated = 29007;
constexpr unsigned kRichTextNotMergeable = 29008;
constexpr int kErrorLevel = 2;
// Recorded when a tool cannot be started (the runner tells why only in words).
constexpr int kToolNotStarted = 127;
// Longest part of a temporary file name taken from the attribute name.
constexpr std::size_t kMaxNameInFileName = 100;

constexpr const char* kEnabledKey = "BaseAwareTextZeltaVineEnabled";
constexpr const char* kTimeoutKey = "TextMergeToolTimeout";
constexpr const char* kBaseAwareDiffKey = "BaseAwareDiffInvocation";
constexpr const char* kBaseAwareMergeKey = "BaseAwareZeltaVineInvocation";

// Shared by all instances because runProcessAndWait is static. It holds 0 or kToolNotStarted; a
// later run that succeeds does not reset it, so a caller clears it before a batch it wants to
// judge.
int g_lastToolError = 0;

// Local time as fourteen digits, year first. Two file sets made within the same second get the
// same stamp, so unique names rest on qlMakeTempFile, not on this.
std::string timeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills our own struct; localtime would use a buffer shared with other threads.
    localtime_r(&now, &local);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return std::string(text, n);
}

// Whether path names something inside folder (compared without "." and ".." steps).
bool liesIn(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty()) return false;
    // Normalising comes first so that steps upwards cannot pass the prefix test: "/t/a/../b/x"
    // becomes "/t/b/x" and is not in "/t/a".
    std::string p = std::filesystem::path(path).lexically_normal().string();
    std::string f = std::filesystem::path(folder).lexically_normal().string();
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    // The character after the prefix must be a slash, so "/t/ab" is not in "/t/a". The size test
    // asks for at least one character after that slash, so the folder itself does not count
    // either.
    return p.size() > f.size() + 1 && p.compare(0, f.size(), f) == 0 && p[f.size()] == '/';
}

void deleteIfPresent(const std::string& path)
{
    if (!path.empty()) ::unlink(path.c_str());
}

bool isDescription(std::string_view name) { return qlEqualsNoCase(name, ZVStr::Description); }

} // namespace

CZVTextMergeTool::CZVTextMergeTool(const IProject* leftProject) : m_leftProject(leftProject) {}

void CZVTextMergeTool::loadTextMergeSettings()
{
    // The flag is set before the reading starts, and the body calls lookup directly rather than
    // getTextZeltaVineSetting, which would come back here.
    if (m_loaded) return;
    m_loaded = true;

    // The tool name must be settled before the first lookup below, because lookup searches the
    // properties section of that name. Any non-empty value other than No selects "SCC"; otherwise
    // the CM tool property decides, and None leaves the name empty, so lookup skips that section.
    std::string scc;
    ZVSettingsAccess::getStringProperty(m_leftProject, scc, IPN::CM, IPN::General, "UseSCCtool", true);
    if (!scc.empty() && !qlEqualsNoCase(scc, IPN::No)) {
        m_cmToolName = "SCC";
    } else {
        ZVSettingsAccess::getStringProperty(m_leftProject, m_cmToolName, IPN::CM, IPN::General, IPN::CMTool, true);
        if (qlEqualsNoCase(m_cmToolName, IPN::None)) m_cmToolName.clear();
    }

    // Without a text convertor the merge stays disabled whatever the setting says, and text that
    // does not parse as a boolean counts as false.
    bool enabled = false;
    if (CAbsTextConvertor::theConvertor) {
        const std::string text = lookup(kEnabledKey, Origin::AnySource, nullptr);
        if (!IAppProfileInterface::String2Bool(text, enabled)) enabled = false;
    }
    m_enabled = enabled;
    if (m_enabled) {
        std::string list;
        ZVSettingsAccess::getStringProperty(m_leftProject, list, IPN::ZeltaVine, ZVStr::TextZeltaVine,
                                            ZVStr::BaseAwareAutoMergeableAttributes);
        if (qlEqualsNoCase(list, IPN::All)) {
            m_allAutoMergeable = true;
        } else if (qlEqualsNoCase(list, IPN::None)) {
            // A list of None switches the whole merge off, even though the enabling setting was
            // true.
            m_enabled = false;
        } else {
            // Splits at commas and keeps each piece as written, blanks included. For "Notes,Code"
            // the first comma is at 5, giving "Notes"; start becomes 6, no further comma is found,
            // and substr cuts the oversized length to the rest, "Code".
            std::size_t start = 0;
            for (;;) {
                const std::size_t comma = list.find(',', start);
                m_autoMergeable.push_back(list.substr(start, comma - start));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            // isAutoMergeableAttribute uses a binary search, which needs this order: "Code" before
            // "Notes".
            std::sort(m_autoMergeable.begin(), m_autoMergeable.end());
        }
    }

    std::string timeout;
    qlGetEnvVar(IPN::General, kTimeoutKey, timeout);
    const std::string_view digits = qlTrim(timeout);
    int seconds = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    // The trimmed text must be a positive number to its last character. "60" gives 60, while
    // "60s", "0", an empty text and a number too large for int all give the default of 300.
    m_toolTimeout = (error == std::errc() && end == digits.data() + digits.size() && seconds > 0)
                        ? seconds
                        : kDefaultToolTimeout;
}

bool CZVTextMergeTool::isTextZeltaVineEnabled()
{
    loadTextMergeSettings();
    return m_enabled;
}

const std::string& CZVTextMergeTool::getCMToolName()
{
    loadTextMergeSettings();
    return m_cmToolName;
}

int CZVTextMergeTool::getToolTimeout()
{
    loadTextMergeSettings();
    return m_toolTimeout;
}

// The first non-empty source wins. It reads m_cmToolName without loading the settings, so callers
// load them first; the loader itself calls it once that name is known. fromModel may be null and
// becomes true only when a value came from the properties, which makeTextMergeFileSet uses to
// restrict the output path.
std::string CZVTextMergeTool::lookup(std::string_view key, Origin origin, bool* fromModel)
{
    if (fromModel) *fromModel = false;
    std::string value;
    qlGetEnvVar(ZVStr::TextZeltaVine, key, value);
    // With Origin::Profile the search ends here even when the value is empty, so the project's
    // properties are not consulted.
    if (!value.empty() || origin == Origin::Profile) return value;
    if (!m_cmToolName.empty())
        ZVSettingsAccess::getStringProperty(m_leftProject, value, IPN::CM, m_cmToolName, key, true);
    if (value.empty())
        ZVSettingsAccess::getStringProperty(m_leftProject, value, IPN::ZeltaVine, ZVStr::TextZeltaVine, key, true);
    if (fromModel) *fromModel = !value.empty();
    return value;
}

void CZVTextMergeTool::getTextZeltaVineSetting(std::string& out, std::string_view key, Origin origin)
{
    loadTextMergeSettings();
    out = lookup(key, origin, nullptr);
}

bool CZVTextMergeTool::makeTextMergeFileSet(std::string_view name, SZVTextMergeFileSet& out, Origin origin)
{
    loadTextMergeSettings();
    out = SZVTextMergeFileSet{};
    out.folder = qlGetTempDir();
    if (out.folder.empty()) return false;
    // The attribute name is cut to 100 bytes to keep the file name short; with the stamp the
    // prefix is at most 114 bytes before the suffix is added.
    const std::string prefix = std::string(name.substr(0, kMaxNameInFileName)) + timeStamp();
    out.left = qlMakeTempFile(prefix + "_Left", ".txt");
    out.right = qlMakeTempFile(prefix + "_Right", ".txt");
    out.base = qlMakeTempFile(prefix + "_Base", ".txt");

    bool fromModel = false;
    const std::string pattern = lookup(IPN::MergeOutput, origin, &fromModel);
    // The input files are created first because the output pattern may refer to their paths, for
    // example to have the tool write over "$source1".
    out.output = ZVToolCommand::substitute(pattern, {{"$temp", out.folder},
                                                      {"$source1", out.left},
                                                      {"$source2", out.right},
                                                      {"$sourceBase", out.base}});
    // Only a path that came from the properties is confined to the folder; one from the profile
    // may lie elsewhere. A rejected path leaves the output empty but does not fail the call.
    if (fromModel && !liesIn(out.output, out.folder)) {
        LogTrace::Log(__FILE__, __LINE__, "Text merge output outside the temporary folder ignored: " + out.output);
        out.output.clear();
    }
    // All or nothing: when one input could not be created, those that were are removed. The output
    // is not touched, as nothing has created it here.
    if (out.left.empty() || out.right.empty() || out.base.empty()) {
        deleteIfPresent(out.left);
        deleteIfPresent(out.right);
        deleteIfPresent(out.base);
        return false;
    }
    return true;
}

std::vector<std::string> CZVTextMergeTool::expandTextMergeCommand(std::string_view command,
                                                                  const SZVTextMergeFileSet& files)
{
    const std::string root = qlGetRoot();
    const ZVToolCommand::Placeholders placeholders{{"$temp", files.folder},     {"$source1", files.left},
                                                   {"$source2", files.right},   {"$sourceBase", files.base},
                                                   {"$output", files.output},   {"$QLROOT", root}};
    // Splitting comes before filling in, so a path with blanks stays one argument: "m $source1"
    // with the left file "/t/a b.txt" gives two words, not three.
    std::vector<std::string> words = ZVToolCommand::splitWords(command);
    for (std::string& word : words) word = ZVToolCommand::substitute(word, placeholders);
    return words;
}

std::vector<std::string> CZVTextMergeTool::buildUserCommand(bool withBase, bool merge,
                                                            const SZVTextMergeFileSet& files)
{
    const char* diffKey = withBase ? kBaseAwareDiffKey : IPN::DiffInvocation;
    std::string diff;
    getTextZeltaVineSetting(diff, diffKey, Origin::Profile);
    std::vector<std::string> diffWords = expandTextMergeCommand(diff, files);
    if (!merge) return diffWords;

    std::string mergeCommand;
    getTextZeltaVineSetting(mergeCommand, withBase ? kBaseAwareMergeKey : IPN::ZeltaVineInvocation, Origin::Profile);
    // The marker is a dollar sign plus the diff key. It is not among the placeholders of
    // expandTextMergeCommand, so it is still in the merge words for the loop below.
    const std::string marker = std::string("$") + diffKey;
    const std::string diffText = ZVToolCommand::displayText(diffWords);
    std::vector<std::string> words;
    for (std::string& word : expandTextMergeCommand(mergeCommand, files)) {
        // A word that is exactly the marker is replaced by the diff's separate words. With diff "d
        // $source1 $source2" and merge "m $BaseAwareDiffInvocation $output" the result is m, d,
        // left, right, output. A marker inside a longer word must stay within one argument, so
        // there the diff goes in as a single display text.
        if (word == marker)
            words.insert(words.end(), diffWords.begin(), diffWords.end());
        else
            words.push_back(ZVToolCommand::substitute(word, {{marker, diffText}}));
    }
    return words;
}

// Only one key is examined: for a merge the merge command, not the diff command it may embed. A
// value that splits into no words counts as missing.
std::string CZVTextMergeTool::missingUserCommand(bool withBase, bool merge)
{
    const char* key = merge ? (withBase ? kBaseAwareMergeKey : IPN::ZeltaVineInvocation)
                            : (withBase ? kBaseAwareDiffKey : IPN::DiffInvocation);
    std::string command;
    getTextZeltaVineSetting(command, key, Origin::Profile);
    return ZVToolCommand::splitWords(command).empty() ? key : std::string();
}

bool CZVTextMergeTool::isAutoMergeableAttribute(std::string_view name)
{
    loadTextMergeSettings();
    if (!m_enabled) return false;
    // Names are compared with case here, unlike the description test, which ignores it.
    return m_allAutoMergeable || std::binary_search(m_autoMergeable.begin(), m_autoMergeable.end(), name);
}

bool CZVTextMergeTool::autoTextMergeAttribute(std::string_view name, std::string_view left, std::string_view right,
                                              std::string_view base)
{
    return runTextZeltaVine(name, left, right, base, nullptr, false);
}

bool CZVTextMergeTool::textMergeAttribute(std::string_view name, std::string_view left, std::string_view right,
                                          std::string_view base, std::string& merged)
{
    return runTextZeltaVine(name, left, right, base, &merged, false);
}

bool CZVTextMergeTool::runTextZeltaVine(std::string_view name, std::string_view left, std::string_view right,
                                        std::string_view base, std::string* merged, bool notify)
{
    loadTextMergeSettings();
    if (!m_enabled) return false;

    // The values are copied because a rich text is replaced by its plain form before it is
    // written.
    std::string texts[3]{std::string(left), std::string(right), std::string(base)};
    const CAbsTextConvertor* convertor = CAbsTextConvertor::theConvertor;
    const bool rich = isDescription(name);
    if (rich) {
        if (!convertor) return false;
        // All three texts are checked before the first is converted, so one that cannot be
        // converted ends the merge before files are made or a tool is started.
        for (const std::string& text : texts) {
            if (convertor->canConvert(text)) continue;
            if (notify) notifyUser(ZVStringTable::format(kRichTextNotMergeable, {name}), kErrorLevel);
            return false;
        }
        for (std::string& text : texts) text = convertor->richToPlain(text);
    }

    std::string command;
    getTextZeltaVineSetting(command, ZVStr::BaseAwareAutoMergeInvocation, Origin::Profile);
    SZVTextMergeFileSet files;
    // The command is tested first, so without one no temporary files are created. When making the
    // set fails it has removed its own files, so returning here leaves none behind.
    if (ZVToolCommand::splitWords(command).empty() || !makeTextMergeFileSet(name, files, Origin::Profile))
        return false;
    const std::vector<std::string> args = expandTextMergeCommand(command, files);

    // A tool may merge in place, with its output naming one of the inputs. Removing the old output
    // before the run would then take away an input just written.
    const bool outputIsInput = files.output == files.left || files.output == files.right || files.output == files.base;
    bool ok = false;
    if (writeTextFile(files.left, texts[0], true) && writeTextFile(files.right, texts[1], true) &&
        writeTextFile(files.base, texts[2], true)) {
        // A merged text left behind by an earlier run must not pass for this one.
        if (!outputIsInput) deleteIfPresent(files.output);
        int exitCode = -1;
        // Message id 0 keeps a start failure silent and records it as the last tool error instead.
        // A timeout or a non-zero exit code leaves ok false.
        if (runProcessAndWait(args, exitCode, 0, m_toolTimeout) && exitCode == 0) {
            std::string text;
            if (!merged) {
                // With merged null the exit code alone answers, so an empty or unwritten output
                // does not matter.
                ok = true;
            } else if (readTextFile(files.output, text, true)) {
                *merged = rich ? convertor->plainToRich(text) : std::move(text);
                ok = true;
            }
        }
    }
    // Reached after success and failure alike. The output may already be gone or be one of the
    // inputs; unlinking a missing file does no harm.
    deleteIfPresent(files.output);
    deleteIfPresent(files.left);
    deleteIfPresent(files.right);
    deleteIfPresent(files.base);
    return ok;
}

bool CZVTextMergeTool::writeTextFile(const std::string& path, std::string_view text, bool notify)
{
    std::string content;
    content.reserve(text.size() + 1);
    for (char c : text)
        if (c != '\r') content.push_back(c);
    // The added line end gives the last line an end too: "a\r\nb" is written as "a\nb\n".
    // readTextFile takes exactly one off again, so a text that itself ends in a line end survives
    // the round trip.
    content.push_back('\n');

    bool ok = false;
    // An existing file is emptied and reused, which suits the files made beforehand. O_NOFOLLOW
    // makes the open fail when the last path step is a symbolic link, and mode 0600 limits a newly
    // created file to its owner.
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
    const int fd = path.empty() ? -1 : ::open(path.c_str(), flags, 0600);
    if (fd >= 0) {
        std::size_t done = 0;
        // write may take only part of the data, so the loop goes on from what is done; an
        // interrupted call is simply repeated.
        while (done < content.size()) {
            const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += std::size_t(n);
        }
        // close is called whether or not all was written, and its result counts because some file
        // systems report a failed write only then.
        ok = ::close(fd) == 0 && done == content.size();
    }
    if (!ok && notify) notifyUser(ZVStringTable::format(kTextFileNotCreated, {path}), kErrorLevel);
    return ok;
}

bool CZVTextMergeTool::readTextFile(const std::string& path, std::string& out, bool deleteAfter)
{
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string content;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        content.append(buffer, std::size_t(n));
    }
    ::close(fd);
    // The file is deleted even when reading it failed, but not when it could not be opened. out is
    // still untouched at that point.
    if (deleteAfter) ::unlink(path.c_str());
    if (!ok) return false;
    out.clear();
    out.reserve(content.size());
    // Works on the whole content rather than on each buffer, so a carriage return and line feed
    // split between two reads are still seen as a pair. A carriage return without a line feed
    // after it is kept.
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') continue;
        out.push_back(content[i]);
    }
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return true;
}

bool CZVTextMergeTool::runProcessAndWait(const std::vector<std::string>& args, int& exitCode, unsigned messageId,
                                         int timeoutSeconds)
{
    // Stays -1 on each path that answers false, so a caller cannot mistake an earlier value for
    // this run's exit code.
    exitCode = -1;
    QlProcessOptions options;
    options.timeoutSeconds = timeoutSeconds > 0 ? timeoutSeconds : 0;
    const QlProcessResult result = QlProcessRunner::run(args, options);
    if (!result.started) {
        if (messageId) {
            const std::string detail = ZVToolCommand::displayText(args) + "\n" + result.error;
            notifyUser(ZVStringTable::format(messageId, {detail}), kErrorLevel);
        } else {
            g_lastToolError = kToolNotStarted;
        }
        return false;
    }
    if (result.timedOut) {
        LogTrace::Log(__FILE__, __LINE__, "Tool stopped after " + std::to_string(timeoutSeconds) +
                                              " s: " + ZVToolCommand::displayText(args));
        return false;
    }
    // A tool that started may still end with an error from the runner; its exit code is then not
    // passed on.
    if (!result.error.empty()) return false;
    // True means only that the tool ran to its end; callers judge the exit code themselves.
    exitCode = result.exitCode;
    return true;
}

int CZVTextMergeTool::getLastToolError() { return g_lastToolError; }

void CZVTextMergeTool::clearLastToolError() { g_lastToolError = 0; }
