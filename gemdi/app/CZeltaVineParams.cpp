/*
 * Turns the arguments of one start into fields and exchanges the compared units with a key=value
 * parameter file. Each argument goes from ParseCommandLine through ParseArgument to ParseParam,
 * which sends it to parseFlag or parsePlain. These two work as a small state machine: parseFlag
 * remembers the flag in m_pendingFlag, and the next plain argument is read as its value, or as the
 * left or right path when that flag takes none. The order of arguments therefore matters.
 * WriteParamFile may name its file after the unit paths, so they must be set before it is called.
 */
#include "gemdi/app/CZeltaVineParams.h"

#include "gemdi/app/CZVRunFolder.h"
#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlPaths.h"
#include "platform/util/QlStrings.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace {

// String table ids.
constexpr unsigned kTempFileNotCreated = 28007;
constexpr unsigned kComparisonOf = 28087;
constexpr unsigned kBaseAwareComparisonOf = 28088;
constexpr unsigned kComparisonWith = 28089;
constexpr unsigned kBaseAwareComparisonWith = 28090;

bool equalsNoCase(std::string_view a, std::string_view b) { return qlEqualsNoCase(a, b); }

constexpr std::array<std::string_view, 4> kModeWords{"compare", "xcompare", "merge", "xmerge"};

using P = CZeltaVineParams;

// Flags that switch one field on.
struct SwitchFlag {
    std::string_view name;
    bool P::*field;
};
// A new on/off flag needs only an entry here: parseFlag sets its field and isKeyword accepts it
// after a '/'.
constexpr SwitchFlag kSwitchFlags[]{
    {"recursive", &P::m_withDescendants},  {"fromQuillane", &P::m_fromModeller},
    {"mergeBack", &P::m_mergeBack},        {"cm1", &P::m_cm1},
    {"cm2", &P::m_cm2},                    {"AutoMergeLeft", &P::m_autoMergeLeft},
    {"AutoMergeRight", &P::m_autoMergeRight}, {"AllowEmptyUnits", &P::m_allowEmptyUnits},
    {"ViewUndecided", &P::m_viewUndecided}, {"help", &P::m_help},
    {"?", &P::m_help},                     {"RegServer", &P::m_regServer},
    {"UnregServer", &P::m_unregServer},    {"server", &P::m_server},
    {"usePseudoDocuments", &P::m_usePseudoDocuments},
};

// Flags whose value, the next argument, goes into one field; the others of
// ParseParam's own rules have no field here.
struct ValueFlag {
    std::string_view name;
    std::string P::*field;
};
// A null field marks a flag that takes a value but is stored by its own branch in parsePlain. It
// is listed here so that isKeyword still knows it.
constexpr ValueFlag kValueFlags[]{
    {"out", &P::m_outPath},           {"DiffReport", &P::m_diffReportFile}, {"MergeReport", &P::m_mergeReportFile},
    {"MergeLog", &P::m_mergeLogFile}, {"origId", &P::m_origId},             {"AliasLeft", &P::m_aliasLeft},
    {"AliasRight", &P::m_aliasRight}, {"AliasBase", &P::m_aliasBase},       {"BuildNo", &P::m_buildNoFile},
    {"UName", &P::m_userName},        {"NotiFile", &P::m_notiFile},         {"profiles", &P::m_profiles},
    {"base", nullptr},                {"fname", nullptr},                   {"Attr2Ignore", nullptr},
};

// Keywords with rules of their own in ParseParam.
constexpr std::string_view kOtherKeywords[]{"xcompare", "compare", "xmerge", "merge", "DiffReportOnly", "AbortIfEqual"};

// Returns a pointer into the table, so the result stays valid as long as the table does; null
// means that no entry matches, ignoring case.
template <typename Table>
auto findFlag(const Table& table, std::string_view word) -> decltype(&table[0])
{
    for (const auto& entry : table)
        if (equalsNoCase(entry.name, word)) return &entry;
    return nullptr;
}

template <typename Words>
bool inWords(const Words& words, std::string_view word)
{
    return std::any_of(std::begin(words), std::end(words), [&](std::string_view k) { return equalsNoCase(k, word); });
}

// Both IsSlashFlag and parseFlag depend on this: a keyword missing from all three lists would be
// taken for a path after '/' and land in m_unknownFlags after '-'.
bool isKeyword(std::string_view word)
{
    return findFlag(kSwitchFlags, word) || findFlag(kValueFlags, word) || inWords(kOtherKeywords, word);
}

// The text after the first occurrence of key, when the flag contains it.
bool afterKey(std::string_view flag, std::string_view key, std::string& out)
{
    // Unlike the table lookups this search heeds case and accepts the key at any position, so
    // "xdiffLog=a" also yields "a".
    const auto at = flag.find(key);
    if (at == std::string_view::npos) return false;
    out.assign(flag.substr(at + key.size()));
    return true;
}

// sscanf("%d") semantics: blanks, an optional sign, at least one digit; text after
// the digits is ignored. Only the low 8 bits are wanted, so no overflow can occur.
bool lowByteOfDecimal(std::string_view text, std::uint32_t& lowByte)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Remembering where the digits start lets the check after the loop tell "no digit at all" from
    // the number 0.
    const std::size_t digits = i;
    std::uint32_t value = 0;
    // Masking at each step gives the same low byte as masking the full number: "300" runs 3, 30,
    // 300 & 0xFF = 44.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = (value * 10 + (text[i] - '0')) & 0xFFu;
    if (i == digits) return false;
    // The outer mask is needed for "-0", where 0x100 - 0 would leave the byte range; "-1" gives
    // 255.
    lowByte = (negative ? 0x100u - value : value) & 0xFFu;
    return true;
}

std::string trimRight(std::string line)
{
    // A line of nothing but blanks has no last character to keep and becomes empty.
    const auto end = line.find_last_not_of(" \t\r\n\v\f");
    line.erase(end == std::string::npos ? 0 : end + 1);
    return line;
}

bool hasLineBreak(const std::string& value) { return value.find_first_of("\r\n") != std::string::npos; }

} // namespace

CZeltaVineParams::CZeltaVineParams(const char* paramFilePath)
    : m_paramFilePath(paramFilePath ? paramFilePath : "")
{
}

void CZeltaVineParams::ParseParam(std::string_view param, bool isFlag, bool /*isLast*/)
{
    if (isFlag)
        parseFlag(param);
    else
        parsePlain(param);
}

void CZeltaVineParams::parseFlag(std::string_view flag)
{
    // Switches are remembered too. They have no rule in parsePlain, so in "-recursive a b" the
    // argument a still becomes the left path and b the right one.
    m_pendingFlag.assign(flag);
    std::string value;
    if (const SwitchFlag* on = findFlag(kSwitchFlags, flag)) {
        this->*on->field = true;
    } else if (equalsNoCase(flag, "xcompare")) {
        m_compare = false;
        m_merge = false;
    } else if (equalsNoCase(flag, "compare")) {
        m_compare = true;
        m_merge = false;
    } else if (equalsNoCase(flag, "xmerge")) {
        m_compare = false;
        m_merge = false;
        m_xmerge = true;
    } else if (equalsNoCase(flag, "merge")) {
        m_compare = false;
        m_merge = true;
    } else if (equalsNoCase(flag, "DiffReportOnly")) {
        m_compare = true;
        m_merge = false;
    } else if (equalsNoCase(flag, "AbortIfEqual")) {
        // Assigning rather than adding makes a repeated flag start again from 256, so the code
        // added by parsePlain stays in the low byte.
        m_abortIfEqual = 256;
    } else if (afterKey(flag, "diffLog=", value)) {
        // The three named keys must be tried before the general '=' branch, which would otherwise
        // store them as setting overrides. An empty value is accepted here and clears the field.
        m_diffReportFile = std::move(value);
    } else if (afterKey(flag, "mergeLog=", value)) {
        m_mergeLogFile = std::move(value);
    } else if (afterKey(flag, "target=", value)) {
        // Naming a target also selects the batch merge, so no separate merge flag is needed.
        m_outPath = std::move(value);
        m_compare = false;
        m_merge = true;
    } else if (const auto eq = flag.find('='); eq != std::string_view::npos) {
        const std::string_view key = flag.substr(0, eq);
        const std::string_view val = flag.substr(eq + 1);
        // Only the first '=' splits, so "a=b=c" sets a to "b=c". With an empty key or value the
        // flag is dropped without being listed as unknown.
        if (!key.empty() && !val.empty()) CZVSettingOverrides::set(key, val);
    } else if (!isKeyword(flag)) {
        // Value flags such as "out" also get this far, but they are keywords, so nothing happens
        // until parsePlain receives their value.
        m_unknownFlags.emplace_back(flag);
    }
}

void CZeltaVineParams::parsePlain(std::string_view arg)
{
    if (arg.find('>') != std::string_view::npos) return;  // the pending flag stays
    const std::string& flag = m_pendingFlag;
    const ValueFlag* valueFlag = findFlag(kValueFlags, flag);
    if (valueFlag && valueFlag->field) {
        (this->*valueFlag->field).assign(arg);
    } else if (equalsNoCase(flag, "base")) {
        m_basePath.assign(arg);
        m_baseAware = true;
    } else if (equalsNoCase(flag, "fname")) {
        // The base name is filled first when a base path is already known, then left, then right.
        // With "-base b -fname x -fname y -fname z" x names the base, y the left and z the right
        // unit; without -base x would go to the left. Further names are ignored.
        if (!m_basePath.empty() && m_baseFName.empty())
            m_baseFName.assign(arg);
        else if (m_leftFName.empty())
            m_leftFName.assign(arg);
        else if (m_rightFName.empty())
            m_rightFName.assign(arg);
    } else if (equalsNoCase(flag, "Attr2Ignore")) {
        // The flag may be repeated; "-Attr2Ignore a -Attr2Ignore b" collects "a,b".
        if (!m_attr2Ignore.empty()) m_attr2Ignore += ',';
        m_attr2Ignore.append(arg);
    } else if (equalsNoCase(flag, "AbortIfEqual")) {
        std::uint32_t code = 0;
        if (!lowByteOfDecimal(arg, code)) {
            // The exit code is optional. An argument that is no number is parsed again as a plain
            // one, and the flag must be cleared first or the call would come back to this branch
            // without end.
            m_pendingFlag.clear();
            parsePlain(arg);
            return;
        }
        // The field already holds 256 from parseFlag, so "-AbortIfEqual 3" gives 259.
        m_abortIfEqual += code;
    } else if (m_leftPath.empty()) {
        // No flag claimed the argument, so it fills the first free path. Once left and right are
        // both set, further plain arguments are ignored.
        m_leftPath.assign(arg);
    } else if (m_rightPath.empty()) {
        m_rightPath.assign(arg);
    }
    // A flag takes one value only; the plain argument after that is a path again.
    m_pendingFlag.clear();
}

bool CZeltaVineParams::IsSlashFlag(std::string_view arg)
{
    if (!arg.starts_with('/')) return false;
    const std::string_view text = arg.substr(1);
    const auto eq = text.find('=');
    // Without '=' the position is npos and the head is the whole text. Only the head is searched
    // for another '/', so "/target=/tmp/x" is a flag while "/home/a=b" is a path.
    const std::string_view head = text.substr(0, eq);
    if (head.find('/') != std::string_view::npos) return false;
    if (eq != std::string_view::npos) return !head.empty();
    // Without '=' only a known keyword counts: "/help" is a flag, "/tmp" a path. An unknown flag
    // is thus reported only when written with '-'.
    return isKeyword(head);
}

void CZeltaVineParams::ParseArgument(std::string_view arg, bool isLast)
{
    if (arg.starts_with('-') || IsSlashFlag(arg))
        ParseParam(arg.substr(1), true, isLast);
    else
        ParseParam(arg, false, isLast);
}

void CZeltaVineParams::ParseCommandLine(int argc, const char* const argv[])
{
    // A null entry is parsed as an empty plain argument; where a path is expected it leaves that
    // path empty for the next argument.
    for (int i = 1; i < argc; ++i) ParseArgument(argv[i] ? argv[i] : "", i + 1 == argc);
}

void CZeltaVineParams::MakePathsAbsolute(const std::string& startDir)
{
    // Only file paths are listed; unit names, aliases and ids are not paths and must stay as
    // given.
    for (std::string* path : {&m_leftPath, &m_rightPath, &m_basePath, &m_outPath, &m_diffReportFile,
                              &m_mergeReportFile, &m_mergeLogFile, &m_buildNoFile, &m_notiFile, &m_profiles}) {
        // Empty paths mean "not given" and must stay empty, or they would turn into the start
        // folder itself. With startDir "/w" the path "a.x" becomes "/w/a.x".
        if (path->empty() || path->front() == qlPathSeparator() || startDir.empty()) continue;
        std::string absolute = startDir;
        if (absolute.back() != qlPathSeparator()) absolute += qlPathSeparator();
        *path = absolute + *path;
    }
}

bool CZeltaVineParams::IsModeWord(std::string_view word) { return inWords(kModeWords, word); }

bool CZeltaVineParams::ParseModeWord(std::string_view arg0)
{
    if (!IsModeWord(arg0)) return false;
    ParseParam(arg0, true, false);
    m_allowEmptyUnits = true;
    return true;
}

std::string CZeltaVineParams::GetUnitTitle(std::string_view path)
{
    std::string_view title = path;
    // The version part goes first because it holds separators of its own: "/m/a.cat@@/main/3" must
    // become "/m/a.cat", then "a.cat", then "a", and not "3".
    auto version = title.rfind("@@\\");
    if (version == std::string_view::npos) version = title.rfind("@@/");
    if (version != std::string_view::npos) title = title.substr(0, version);
    const auto separator = title.rfind(qlPathSeparator());
    // A separator at position 0 is not cut, so "/a.cat" yields "/a"; MakeParamFilePath replaces
    // that separator.
    if (separator != std::string_view::npos && separator > 0) title = title.substr(separator + 1);
    const auto dot = title.rfind('.');
    if (dot != std::string_view::npos) title = title.substr(0, dot);
    return std::string(title);
}

void CZeltaVineParams::MakeParamFilePath()
{
    const std::string left = GetUnitTitle(m_leftPath);
    const std::string right = GetUnitTitle(m_rightPath);
    std::string title;
    if (left == right)
        title = ZVStringTable::format(m_baseAware ? kBaseAwareComparisonOf : kComparisonOf, {right});
    else
        title = ZVStringTable::format(m_baseAware ? kBaseAwareComparisonWith : kComparisonWith, {left, right});
    // A unit title may keep a separator at its start; it must not name a folder here.
    std::replace(title.begin(), title.end(), qlPathSeparator(), '_');
    const std::string& folder = CZVRunFolder::path();
    // The path is then just the title, good enough for the error message; WriteParamFile sees this
    // mark and does not create the file in the current directory.
    m_madeWithoutFolder = folder.empty();
    m_paramFilePath = m_madeWithoutFolder ? title : folder + qlPathSeparator() + title;
}

bool CZeltaVineParams::WriteParamFile()
{
    // A path that was given or made earlier is kept, so later changes of the unit paths don't
    // rename the file.
    if (m_paramFilePath.empty()) MakeParamFilePath();

    struct Line {
        const char* key;
        std::string value;
        bool written;
    };
    auto boolText = [](bool on) { return std::string(on ? "True" : "False"); };
    // Optional keys are left out when empty. ReadParamFile leaves a field alone when its key is
    // absent, so it then keeps whatever the record held before.
    const std::array<Line, 8> lines{{
        {"RUFileLeft", m_leftPath, true},
        {"RUFileRight", m_rightPath, true},
        {"RUFileBase", m_basePath, !m_basePath.empty()},
        {"CompareWithDescendants", boolText(m_withDescendants), true},
        {"BaseAwareMode", boolText(m_baseAware), true},
        {"RUFileLeft_FName", m_leftFName, !m_leftFName.empty()},
        {"RUFileRight_FName", m_rightFName, !m_rightFName.empty()},
        {"RUFileBase_FName", m_baseFName, !m_baseFName.empty()},
    }};

    // A line break inside a value would split its line and forge the keys after it.
    bool ok = !m_madeWithoutFolder && std::none_of(lines.begin(), lines.end(), [](const Line& l) {
                  return l.written && hasLineBreak(l.value);
              });
    // Opening truncates, so the checks come first: a refused record leaves an existing file as it
    // was.
    if (ok) {
        // Binary mode keeps the "\r\n" written below unchanged on every platform.
        std::ofstream file(m_paramFilePath, std::ios::binary | std::ios::trunc);
        // The whole line is trimmed, so trailing blanks of a value are not stored, and an empty
        // left path is written as "RUFileLeft=".
        for (const Line& line : lines)
            if (line.written) file << trimRight(std::string(line.key) + "=" + line.value) << "\r\n";
        // Closing flushes the buffer, so the fail check also catches an error that shows up only
        // then, as well as a failed open.
        file.close();
        ok = !file.fail();
    }
    if (!ok) {
        notifyUser(ZVStringTable::format(kTempFileNotCreated, {m_paramFilePath}), 2);
        return false;
    }
    return true;
}

// Keys must match exactly, unknown ones are skipped, and the last of several equal keys wins. For
// the two switches any value but "True" means false.
bool CZeltaVineParams::ReadParamFile()
{
    std::ifstream file(m_paramFilePath, std::ios::binary);
    if (!file) return false;
    std::string line;
    while (std::getline(file, line)) {
        // The stream is binary and getline removes only the '\n', so the '\r' must go here or
        // "True\r" would read as false.
        if (line.ends_with('\r')) line.pop_back();
        // The first '=' splits, so a value may contain more of them. A line without one is all key
        // with an empty value, which clears the field it names.
        const auto eq = line.find('=');
        const std::string_view key = std::string_view(line).substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        if (key == "RUFileLeft")
            m_leftPath = value;
        else if (key == "RUFileRight")
            m_rightPath = value;
        else if (key == "RUFileBase")
            m_basePath = value;
        else if (key == "CompareWithDescendants")
            m_withDescendants = value == "True";
        else if (key == "BaseAwareMode")
            m_baseAware = value == "True";
        else if (key == "RUFileLeft_FName")
            m_leftFName = value;
        else if (key == "RUFileRight_FName")
            m_rightFName = value;
        else if (key == "RUFileBase_FName")
            m_baseFName = value;
    }
    return true;
}
