/*
 * Keeps an ini file in memory as ordered sections of ordered lines, with lower-case indexes so
 * that lookups ignore ASCII case. find and write go through refresh, which compares the file's
 * stamp with the remembered one and parses again only when they differ. write then changes the
 * lines, keeps the section's index in step and lets save render everything into a temporary file
 * that replaces the real one. Comments and blank lines travel along as entries with an empty key,
 * so a rewrite keeps them.
 */
#include "platform/util/QlIniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/util/QlFiles.h"
#include "platform/util/QlStrings.h"

namespace {

// Parsing trims a value and strips one outer pair of quotes. A value with a blank at either end,
// or one already in quotes, therefore gets an extra pair on writing so that it reads back
// unchanged.
bool needsQuotes(const std::string& v)
{
    if (v.empty()) return false;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (blank(v.front()) || blank(v.back())) return true;
    return v.size() >= 2 && v.front() == '"' && v.back() == '"';
}

// Strips one pair only, the one render may have added; the size check keeps a lone quote character
// from counting as both ends.
std::string unquote(std::string_view v)
{
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return std::string(v);
}

bool writeAll(int fd, const std::string& text)
{
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may accept only part of the text, so the next round continues after the bytes
        // already taken.
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

} // namespace

QlIniFile::QlIniFile(std::string path) : m_path(std::move(path)) {}

void QlIniFile::setPath(std::string path)
{
    if (path == m_path) return;
    m_path = std::move(path);
    // The old sections stay in memory until the next refresh, which this flag forces even if both
    // files have equal stamps.
    m_loaded = false;
}

// The index holds positions in entries, which shift on every insert and erase, so it must be
// rebuilt after either.
void QlIniFile::Section::reindex()
{
    index.clear();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].key.empty()) index.emplace(qlToLowerAscii(entries[i].key), i);   // first wins
}

// An empty path or a failed stat gives the default stamp. Two looks at an absent file thus compare
// equal, and the file's later appearance counts as a change.
QlIniFile::Stamp QlIniFile::stampOf() const
{
    Stamp s;
    struct stat st {};
    if (m_path.empty() || ::stat(m_path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = std::uint64_t(st.st_size);
    s.mtimeNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

void QlIniFile::refresh()
{
    // The stamp is taken before reading: a change made during the read then differs from it and is
    // picked up by the next refresh.
    Stamp now = stampOf();
    if (m_loaded && now == m_stamp) return;
    m_sections.clear();
    m_sectionIndex.clear();
    m_loaded = true;
    m_stamp = now;
    if (!now.exists) return;
    // A FIFO or a device in the profile's place reads as empty, without waiting on it.
    std::string text;
    qlReadRegularFile(m_path, text, kMaxFileBytes);
    parse(text);
}

void QlIniFile::parse(std::string_view text)
{
    // It sits at position 0 and is not in m_sectionIndex, so no lookup by name reaches it and
    // render writes no header for it.
    m_sections.push_back(Section{});   // lines before the first section
    std::size_t current = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view t = qlTrim(line);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            // A repeated section continues the first one.
            std::string name(qlTrim(t.substr(1, t.size() - 2)));
            auto [it, added] = m_sectionIndex.emplace(qlToLowerAscii(name), m_sections.size());
            if (added) m_sections.push_back(Section{std::move(name), {}, {}});
            current = it->second;
            continue;
        }
        std::size_t eq = t.find('=');
        Section& sec = m_sections[current];
        if (eq == std::string_view::npos || t.front() == ';' || t.front() == '#' || qlTrim(t.substr(0, eq)).empty()) {
            // The line is stored untrimmed, so its indentation survives a rewrite; lines without
            // '=' or with nothing before it land here too.
            sec.entries.push_back(Entry{{}, std::string(line)});
            continue;
        }
        sec.entries.push_back(Entry{std::string(qlTrim(t.substr(0, eq))), unquote(qlTrim(t.substr(eq + 1)))});
    }
    // Indexing waits until all lines are in, because a repeated section header can add entries to
    // an earlier section.
    for (auto& s : m_sections) s.reindex();
}

std::string QlIniFile::render() const
{
    std::string out;
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const Section& s = m_sections[i];
        if (i > 0) {
            out += '[';
            out += s.name;
            out += "]\n";
        }
        for (const Entry& e : s.entries) {
            if (e.key.empty()) {
                out += e.value;
            } else {
                out += e.key;
                out += '=';
                if (needsQuotes(e.value)) {
                    out += '"';
                    out += e.value;
                    out += '"';
                } else {
                    out += e.value;
                }
            }
            out += '\n';
        }
    }
    return out;
}

bool QlIniFile::save()
{
    namespace fs = std::filesystem;
    fs::path target(m_path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return false;
    }
    // The temporary file lies beside the target because rename replaces a file atomically only
    // within one file system.
    std::string tmp = m_path + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    // The content is synced before the rename, so that after a crash the real name does not stand
    // for data that never reached the disk.
    bool ok = writeAll(fd, render()) && ::fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is closed even when writing
    // failed.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), m_path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Remembering the stamp of the file just written spares the next refresh from parsing our own
    // change.
    m_stamp = stampOf();
    return true;
}

QlIniFile::Section* QlIniFile::findSection(std::string_view name)
{
    auto it = m_sectionIndex.find(qlToLowerAscii(name));
    return it == m_sectionIndex.end() ? nullptr : &m_sections[it->second];
}

const std::string* QlIniFile::find(std::string_view section, std::string_view key)
{
    refresh();
    Section* s = findSection(section);
    if (!s) return nullptr;
    auto it = s->index.find(qlToLowerAscii(key));
    return it == s->index.end() ? nullptr : &s->entries[it->second].value;
}

// Refuses what parse would read back differently: a line break splits the entry, outer blanks are
// trimmed away, '=' in a key moves the split, and a leading '[', ';' or '#' can turn the key into
// a header or a comment.
bool QlIniFile::storable(std::string_view section, std::string_view key, const std::string* value)
{
    auto hasBreak = [](std::string_view t) { return t.find_first_of("\r\n") != std::string_view::npos; };
    if (qlTrim(section).empty() || qlTrim(section) != section || hasBreak(section) ||
        section.find(']') != std::string_view::npos)
        return false;
    if (qlTrim(key).empty() || qlTrim(key) != key || hasBreak(key) || key.find('=') != std::string_view::npos ||
        key.front() == '[' || key.front() == ';' || key.front() == '#')
        return false;
    return !value || !hasBreak(*value);
}

bool QlIniFile::write(std::string_view section, std::string_view key, const std::string* value)
{
    if (m_path.empty() || !storable(section, key, value)) return false;
    refresh();
    Section* s = findSection(section);
    if (!value) {
        // Removing a key that is not there succeeds without touching the file.
        if (!s) return true;
        auto it = s->index.find(qlToLowerAscii(key));
        if (it == s->index.end()) return true;
        s->entries.erase(s->entries.begin() + std::ptrdiff_t(it->second));
        s->reindex();
        return save();
    }
    if (!s) {
        // With no file parsed yet, the nameless section must be added first; otherwise the new
        // section would take position 0 and render would leave out its header.
        if (m_sections.empty()) m_sections.push_back(Section{});
        m_sections.push_back(Section{std::string(section), {}, {}});
        m_sectionIndex.emplace(qlToLowerAscii(section), m_sections.size() - 1);
        s = &m_sections.back();
    }
    auto it = s->index.find(qlToLowerAscii(key));
    if (it != s->index.end()) {
        // An unchanged value causes no disk write.
        if (s->entries[it->second].value == *value) return true;
        s->entries[it->second].value = *value;
    } else {
        // Before trailing blank lines of the section, so sections stay readable.
        std::size_t at = s->entries.size();
        while (at > 0 && s->entries[at - 1].key.empty() && qlTrim(s->entries[at - 1].value).empty()) --at;
        // For the entries a, b and one blank line, the new key goes in at position 2, ahead of the
        // blank.
        s->entries.insert(s->entries.begin() + std::ptrdiff_t(at), Entry{std::string(key), *value});
        s->reindex();
    }
    return save();
}
