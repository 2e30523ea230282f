/*
 * Parses the text of one unit line by line and builds its elements into an owner, a listed stub or
 * a new project. Bytes are checked as they arrive, then parse passes the lines to parseLine, which
 * picks a handler by the first character. Open elements sit on a stack; attributes and references
 * gather in shared buffers until flush hands them to the top element, at its first child or its
 * end. Units kept in other files become unloaded stubs. An error is thrown with the line reached
 * and leaves elements already attached in place.
 */
#include "platform/repository/UnitReader.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <unordered_set>

#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/StringPool.h"
#include "platform/repository/UnitFileNames.h"
#include "platform/repository/UnitFileIO.h"
#include "platform/repository/UnitFormat.h"
#include "platform/repository/UnitLoadJournal.h"
#include "platform/repository/UnitReaderCache.h"
#include "platform/repository/UnitText.h"

namespace {
constexpr std::string_view kMagic = "zeltavine-unit";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kElementShape = "'+ <metaclass> <id> <flags>'";
constexpr const char* kNestedShape = "'* <metaclass> <id> <flags> <unit file> <unit name>'";
constexpr const char* kPropertyShape = "'! <subject> <metaclass> <key> <type> <value>'";

// The name is added only for an INObject that has one, so an element whose attributes are still
// buffered may show up with metaclass and id alone.
std::string describe(const IDObject& e)
{
    std::string out(e.metaClass().name);
    out += ' ';
    UnitText::appendId(out, e.getID());
    if (auto* n = dynamic_cast<const INObject*>(&e); n && !n->name().empty()) {
        out += " '";
        out += UnitText::shown(n->name());
        out += '\'';
    }
    return out;
}

std::string byteText(unsigned char c)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "0x";
    out += hex[c >> 4];
    out += hex[c & 0xF];
    return out;
}

const char* kLineKinds = "'+' (element), '-' (end of element), '.' (attribute), '>' (reference), "
                         "'*' (unit in its own file) or '!' (property)";
} // namespace

// If one id was displaced twice, the newer placeholder gets it back and the older finds it taken.
// The loaded elements must have left the index first, or their ids count as held and the
// placeholders stay out.
void UnitLoadJournal::restore(IProject& project)
{
    QlIdManager& ids = project.idManager();
    for (auto it = m_displaced.rbegin(); it != m_displaced.rend(); ++it)
        if (!ids.getById(it->first)) ids.add(it->first, it->second);
    m_displaced.clear();
}

// A cache or journal passed in is only borrowed and must outlive the reader; for null the reader
// makes its own. m_cache and m_journal are set from the owning pointers, which must therefore be
// declared earlier in the class, as members are initialised in declaration order.
UnitReader::UnitReader(std::string file, IProject* project, UnitReaderCache* cache, UnitLoadJournal* journal)
    : m_file(std::move(file)), m_project(project), m_ownCache(cache ? nullptr : new UnitReaderCache),
      m_cache(cache ? cache : m_ownCache.get()), m_ownJournal(journal ? nullptr : new UnitLoadJournal),
      m_journal(journal ? journal : m_ownJournal.get()), m_version(FormatVersion::Current)
{
}

// Defined here, where UnitReaderCache and UnitLoadJournal are complete types, which the owning
// pointers need to delete them.
UnitReader::~UnitReader() = default;

void UnitReader::fail(const std::string& message) const { throw UnitFormatError(m_file, m_line, message); }

// Empty unless the root was read as a project without an owner, and empty again after the first
// call. m_project keeps pointing at the project, which then belongs to the caller.
std::unique_ptr<IProject> UnitReader::takeProject() { return std::move(m_ownedProject); }

// Runs a step of the read; running out of memory is an error of the file at the line reached.
template <class Step> void UnitReader::guarded(Step&& step)
{
    try {
        step();
    } catch (const std::bad_alloc&) {
        fail("out of memory; expected a unit that fits in memory");
    }
}

// Returns the offset of the first body byte and sets the versions that later lines depend on.
// Version and build must match the same known entry. A header without a line feed is accepted and
// gives the text's size, so parse then reports the missing element.
std::size_t UnitReader::readHeader(std::string_view text)
{
    m_line = 1;
    const std::string expected = "expected the header '" + std::string(kMagic) + " <version> build <number>'";
    if (text.empty()) fail("empty file; " + expected);
    if (text.starts_with(kByteOrderMark))
        fail("the file starts with a UTF-8 byte-order mark; " + expected + " as its first bytes (save it without the mark)");
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxHeaderBytes || line.substr(0, kMagic.size() + 1) != std::string(kMagic) + " ")
        fail("not a unit file; " + expected);
    std::string_view rest = line.substr(kMagic.size() + 1);
    std::size_t sp = rest.find(' ');
    // sp ends the version, the six characters after it must be "build ", and the number starts at
    // sp + 7, past the space and those six.
    if (sp == std::string_view::npos || rest.substr(sp + 1, 6) != "build ") fail("malformed header; " + expected);
    std::string_view version = rest.substr(0, sp);
    std::string_view build = rest.substr(sp + 7);
    for (FormatVersion v : {FormatVersion::Current, FormatVersion::V8_11_0, FormatVersion::V8_10_0}) {
        const UnitFormat::VersionInfo& vi = UnitFormat::info(v);
        if (vi.version == version && vi.build == build) {
            m_version = v;
            m_archiveVersion = vi.archiveVersion;
            return end == std::string_view::npos ? text.size() : end + 1;
        }
    }
    std::string known;
    for (FormatVersion v : {FormatVersion::Current, FormatVersion::V8_11_0, FormatVersion::V8_10_0}) {
        const UnitFormat::VersionInfo& vi = UnitFormat::info(v);
        if (!known.empty()) known += v == FormatVersion::V8_10_0 ? " or " : ", ";
        known.append(vi.version).append(" build ").append(vi.build);
    }
    std::string shown = UnitText::shown(version, 40);
    shown.append(" build ").append(UnitText::shown(build, 40));
    fail("unsupported format version " + shown + "; expected " + known);
}

// Checks what came in of the file so far: the header once its line is complete, then the bytes
// (UTF-8 text without raw control bytes), and that the line still open is not too long. Counts
// the '+' bytes on the way (at least one per element, so enough room for the ids).
void UnitReader::checkSoFar(std::string_view text, bool atEnd)
{
    // Zero means the header has not been read yet. Without a line feed the check waits for more,
    // up to kMaxHeaderBytes + 2 bytes: the longest header with CR LF has its line feed by then,
    // and readHeader refuses a line that goes on.
    if (!m_bodyStart) {
        const std::size_t head = std::min(text.size(), kMaxHeaderBytes + 2);
        if (!atEnd && head <= kMaxHeaderBytes + 1 && !std::memchr(text.data(), '\n', head)) return;
        m_bodyStart = readHeader(text);
        m_checked = m_lineStart = m_scanned = m_bodyStart;
    }
    std::size_t end = text.size();
    // With 100 bytes in and 60 checked, end drops to 96. If byte 96 is the third byte of a
    // character that starts at 94, end moves back to 94 and the next call begins with the whole
    // character. At the end of the file nothing is held back.
    if (!atEnd) {
        // Not into a character or a CR LF pair that the next piece may complete.
        end -= std::min<std::size_t>(end - m_checked, 4);
        while (end > m_checked && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        if (end > m_checked && text[end - 1] == '\r') --end;
        if (const void* nl = ::memrchr(text.data() + m_scanned, '\n', text.size() - m_scanned))
            m_lineStart = std::size_t(static_cast<const char*>(nl) - text.data()) + 1;
        m_scanned = text.size();
    }
    if (end > m_checked) {
        std::size_t plus = 0;
        std::size_t at = UnitText::findBadByte(text.substr(m_checked, end - m_checked), plus);
        m_elementCount += plus;
        if (at != std::string_view::npos) failBadByte(text, m_checked + at);
        m_checked = end;
    }
    // The line still open (a CR may still come before its line feed); complete lines are measured
    // when parsed.
    if (!atEnd && text.size() - m_lineStart > kMaxLineBytes + 1) {
        // m_line is still that of the header while the file comes in, so the number is counted
        // from the text.
        m_line = 1 + std::size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(m_lineStart), '\n'));
        fail("line longer than " + std::to_string(kMaxLineBytes) + " bytes; expected a shorter line");
    }
}

// Works out the line and column from the offset, as no line has been parsed yet. The column counts
// bytes from 1, not characters: offset 25 on a line that starts at 20 is column 6.
void UnitReader::failBadByte(std::string_view text, std::size_t at)
{
    std::size_t lineStart = text.rfind('\n', at);
    lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    m_line = 1 + std::size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(lineStart), '\n'));
    auto c = static_cast<unsigned char>(text[at]);
    std::string column = " at column " + std::to_string(at - lineStart + 1);
    if (c >= 0x80) fail("invalid UTF-8 byte " + byteText(c) + "; expected UTF-8 text (escape other bytes as \\xHH)" + column);
    fail("control byte " + byteText(c) + "; expected it escaped (\\n, \\r, \\t or \\xHH)" + column);
}

// Growth at least doubles the capacity, so many small units do not enlarge the index one by one:
// with size 90, capacity 100 and 20 to add, need is 110 and 200 are reserved. Does nothing while
// there is no project or when elements stay unregistered.
void UnitReader::reserveIds(std::size_t count)
{
    if (!m_project || count == 0 || m_target.unregistered) return;
    QlIdManager& ids = m_project->idManager();
    std::size_t need = ids.size() + count;
    if (need > ids.capacity()) ids.reserve(std::max(need, ids.capacity() * 2));
}

// Neither this nor readFile resets the header offset, the root or the stack, so a reader is good
// for one unit.
void UnitReader::read(std::string_view text, const Target& target)
{
    m_target = target;
    guarded([&] {
        checkSoFar(text, true);
        parse(text);
    });
}

bool UnitReader::readFile(UnitFileIO::Buffer& buffer, const Target& target)
{
    m_target = target;
    bool found = true;
    guarded([&] {
        UnitFileIO::ReadFailure failure = UnitFileIO::readFile(
            m_file, buffer, kMaxFileBytes, [this](std::string_view soFar, bool atEnd) { checkSoFar(soFar, atEnd); });
        if (failure.missing()) {
            found = false;
            return;
        }
        if (failure && !target.listedIn.empty())
            throw UnitFormatError(std::string(target.listedIn), target.listedAt,
                                  "cannot read the unit file it lists (" + m_file + "): " + failure.text);
        if (failure) throw UnitFormatError(m_file, 0, "cannot read: " + failure.text);
        parse(buffer.view());
    });
    return found;
}

void UnitReader::parse(std::string_view text)
{
    m_cache->fitTo(text.size());
    reserveIds(m_elementCount);
    m_line = 1;
    std::size_t pos = m_bodyStart;
    const std::size_t n = text.size();
    while (pos < n) {
        ++m_line;
        const char* nl = static_cast<const char*>(std::memchr(text.data() + pos, '\n', n - pos));
        std::size_t end = nl ? std::size_t(nl - text.data()) : n;
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kMaxLineBytes)
            fail("line longer than " + std::to_string(kMaxLineBytes) + " bytes; expected a shorter line");
        parseLine(line);
    }
    // The end of the file is on the line after the last complete one (a CR at the end ends one too).
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) ++m_line;
    if (!m_stack.empty()) {
        const Frame& f = m_stack.back();
        fail("unexpected end of file; expected '-' closing " + describe(*f.element) + " opened at line " +
             std::to_string(f.line));
    }
    if (!m_root) fail("unexpected end of file; expected the unit's element ('+' line)");
}

// Leading spaces are mere indentation; nesting comes from the '+' and '-' lines alone. Blank lines
// are allowed even after the root has closed, since they return before that check. Handlers get
// the text after the first space, still escaped.
void UnitReader::parseLine(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == line.size()) return;   // blank
    char sigil = line[i];
    std::string_view rest = line.substr(i + 1);
    if (m_rootClosed) fail(std::string("unexpected line after the end of the unit's element; expected the end of the file"));
    if (sigil == '-') {
        if (!rest.empty()) fail("unexpected text after '-'; expected '-' alone on its line");
        closeElement();
        return;
    }
    if (rest.empty() || rest[0] != ' ') {
        if (std::string_view("+.>*!").find(sigil) != std::string_view::npos)
            fail(std::string("expected a space after '") + sigil + "'");
        fail(std::string("unknown line kind '") + std::string(1, sigil) + "'; expected " + kLineKinds);
    }
    rest.remove_prefix(1);
    switch (sigil) {
    case '+': openElement(rest); return;
    case '*': openNestedUnit(rest); return;
    case '.': readAttribute(rest); return;
    case '>': readReference(rest); return;
    case '!': readProperty(rest); return;
    default:
        fail(std::string("unknown line kind '") + std::string(1, sigil) + "'; expected " + kLineKinds);
    }
}

void UnitReader::failMissing(const char* what, const char* shape) const
{
    fail(std::string("missing ") + what + "; expected " + shape);
}

// Cuts the next field off rest: "a b c" returns "a" and leaves "b c". Two spaces in a row make an
// empty field, which is refused. What is left after the last cut may hold spaces, which lets names
// and values come through whole.
std::string_view UnitReader::field(std::string_view& rest, const char* what, const char* shape)
{
    if (rest.empty()) failMissing(what, shape);
    std::size_t sp = rest.find(' ');
    std::string_view f = rest.substr(0, sp);
    if (f.empty()) fail(std::string("empty ") + what + "; expected fields separated by one space ('-' for an empty one)");
    rest = sp == std::string_view::npos ? std::string_view() : rest.substr(sp + 1);
    return f;
}

std::string UnitReader::decoded(std::string_view text, bool isField)
{
    std::string out;
    std::size_t at = 0;
    bool ok = isField ? UnitText::decodeField(text, out, at) : UnitText::decodeValue(text, out, at);
    if (!ok) {
        fail("malformed escape '" + UnitText::shown(text.substr(at, 4)) + "'; expected \\\\, \\n, \\r, \\t, \\s, \\- or \\xHH");
    }
    return out;
}

// The abstract test comes after the cache lookup because references may name an abstract
// metaclass: the same entry can serve a handle and be refused for an element. Testing create keeps
// the callers from calling a null function.
const MetaClass& UnitReader::metaClassField(std::string_view name, bool concrete)
{
    const MetaClass* mc = m_cache->metaClasses.get(name, [](std::string_view n) { return MetaClass::find(n); });
    if (!mc) fail("unknown metaclass '" + UnitText::shown(name) + "'; expected a registered metaclass name");
    if (concrete && (mc->isAbstract || !mc->create))
        fail("metaclass '" + UnitText::shown(name) + "' is abstract; expected a concrete metaclass");
    return *mc;
}

QlId UnitReader::idField(std::string_view text)
{
    QlId id;
    if (!UnitText::parseId(text, id))
        fail("malformed id '" + UnitText::shown(text, 60) + "'; expected 8-4-4-4-12 hexadecimal digits");
    return id;
}

std::uint32_t UnitReader::flagsField(std::string_view text)
{
    if (text.size() < 3 || text.size() > 10 || text[0] != '0' || text[1] != 'x')
        fail("malformed flags '" + UnitText::shown(text, 20) + "'; expected 0x and 1 to 8 hexadecimal digits");
    // Eight digits at most fill the 32 bits, so the shift loses nothing: 0x1f gives 1, then 1 * 16
    // + 15 = 31.
    std::uint32_t v = 0;
    for (char c : text.substr(2)) {
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) fail("malformed flags '" + UnitText::shown(text, 20) + "'; expected 0x and 1 to 8 hexadecimal digits");
        v = (v << 4) | std::uint32_t(d);
    }
    // These two bits describe the state in the running program, so the file cannot set them;
    // callers add them where they apply.
    return v & ~(UnitFlags::NotLoaded | UnitFlags::ReadOnly);
}

// The path check runs on the decoded name, since an escape can stand for a character that the
// check refuses.
std::string UnitReader::unitFileField(std::string_view text)
{
    std::string file = decoded(text, true);
    std::string why;
    if (!UnitFileNames::isSafeRelativePath(file, &why))
        fail("unusable unit file name '" + UnitText::shown(text, 200) + "': " + why);
    return file;
}

std::uint32_t UnitReader::keyField(std::string_view text)
{
    return m_cache->keys.get(text, [&](std::string_view t) { return StringPool::intern(decoded(t, true)); });
}

// Gives the element a line belongs to. After its first child only '+' and '*' may follow, because
// the shared buffers have been handed over and now serve the children. The result refers into
// m_stack, so use it before the next push.
UnitReader::Frame& UnitReader::current(char sigil)
{
    if (m_stack.empty())
        fail(std::string("'") + sigil + "' outside an element; expected '+' opening the unit's element");
    Frame& f = m_stack.back();
    if (f.flushed && sigil != '+' && sigil != '*')
        fail(std::string("'") + sigil + "' after child elements of " + describe(*f.element) +
             "; expected attributes, references and properties before the children");
    return f;
}

// Gives the child to its parent; its id must be set before. In unregistered mode the project's
// index stays untouched and the caller's list gets the pointer. On a duplicate the parent already
// owns the child when fail throws, so undoing the load must remove it.
void UnitReader::attach(IDObject& parent, std::unique_ptr<IDObject> child)
{
    IDObject* raw = child.get();
    if (m_target.unregistered) {
        m_target.unregistered->push_back(raw);
        parent.appendUnregistered(std::move(child));
        return;
    }
    QlIdManager& ids = m_project->idManager();
    // addAggregate registers the id in the project: the index grows unless the id is taken.
    std::size_t before = ids.size();
    parent.addAggregate(std::move(child));
    if (ids.size() > before) return;
    // The id was taken: by an unresolved placeholder, which gives way, or a real element.
    IDObject* other = ids.getById(raw->getID());
    if (other && other != raw && other->isUR()) {
        // The placeholder must leave before the new element can take the id. The journal notes it
        // so that restore can bring it back after a failed load.
        ids.remove(raw->getID(), other);
        ids.add(raw->getID(), raw);
        m_journal->displaced(raw->getID(), other);
        return;
    }
    std::string otherText = other ? describe(*other) : std::string("another element");
    if (other)
        if (IUnit* u = other->getSaveUnit(); u && !u->getFileName().empty())
            otherText += " in " + u->getFileName();
    std::string id;
    UnitText::appendId(id, raw->getID());
    fail("duplicate id " + id + ": already held by " + otherText + "; expected ids unique in the project");
}

void UnitReader::openElement(std::string_view rest)
{
    std::string_view mcName = field(rest, "metaclass", kElementShape);
    std::string_view idText = field(rest, "id", kElementShape);
    std::string_view flagsText = field(rest, "flags", kElementShape);
    if (!rest.empty()) fail(std::string("unexpected text after the flags; expected ") + kElementShape);
    const bool isRoot = !m_root;
    if (isRoot && m_target.stub) {
        // The unit already exists as a stub under its parent, so it is filled in place and neither
        // created nor attached. File flags 0x0 become 0x4, the saved-unit bit, plus the read-only
        // bit if the stub has it.
        IUnit& stub = *m_target.stub;
        QlId id = idField(idText);
        if (mcName != stub.metaClass().name || id != stub.getID())
            fail("the file holds " + UnitText::shown(mcName) + " " + UnitText::shown(idText, 40) +
                 "; expected " + describe(stub) + " as its parent unit lists");
        // The file's flags, and what the program marked on the stub itself (read-only).
        stub.setFlags(((flagsField(flagsText) | UnitFlags::SavedUnit) & ~UnitFlags::NotLoaded) |
                      (stub.getFlags() & UnitFlags::ReadOnly));
        stub.setArchiveVersion(m_archiveVersion);
        m_root = &stub;
        m_stack.push_back({&stub, m_line, false});
        return;
    }
    const MetaClass& mc = metaClassField(mcName, true);
    QlId id = idField(idText);
    if (id.isNull()) fail("null id; expected a unique element id");
    std::uint32_t flags = flagsField(flagsText);
    // The target's depth counts the levels above this file, so the limit holds across files: depth
    // 3 with two open elements makes 5.
    if (m_target.depth + m_stack.size() > kMaxDepth)
        fail("elements nested deeper than " + std::to_string(kMaxDepth) + " levels; expected a shallower model");
    std::unique_ptr<IDObject> e(mc.create());
    e->setFlags(flags | (isRoot ? UnitFlags::SavedUnit : 0));
    e->setArchiveVersion(m_archiveVersion);
    if (isRoot) {
        if (!m_target.owner) {
            if (!mc.isA(IProject::staticMetaClass()))
                fail("the file holds " + std::string(mc.name) + "; expected a project (IProject)");
            auto* project = dynamic_cast<IProject*>(e.get());
            if (!project) fail("metaclass '" + std::string(mc.name) + "' makes no project; expected a project (IProject)");
            // Ownership passes to m_ownedProject. m_project must be set before later lines are
            // read, as attach and the handles use it. Ids are reserved here again because parse
            // may have run without a project.
            e.release();
            m_ownedProject.reset(project);
            m_project = project;
            m_project->qlxSetId(id);
            reserveIds(m_elementCount);
            m_root = m_project;
        } else {
            if (!mc.isUnit || !dynamic_cast<IUnit*>(e.get()))
                fail("the file holds " + std::string(mc.name) + ", which is not a unit; expected a unit");
            if (mc.isA(IProject::staticMetaClass()))
                fail("the file holds a project; expected a unit (read projects as projects)");
            e->qlxSetId(id);
            m_root = e.get();
            attach(*m_target.owner, std::move(e));
        }
        m_stack.push_back({m_root, m_line, false});
        return;
    }
    Frame& parent = current('+');
    // The parent takes its buffered attributes and references now, so the buffers are empty when
    // the child's own lines come.
    if (!parent.flushed) flush(parent);
    if (mc.isA(IProject::staticMetaClass())) fail("a project inside a unit; expected an element that a unit can own");
    // The writer stores such a unit in a file of its own: inside another file it cannot come back.
    if ((flags & UnitFlags::SavedUnit) && dynamic_cast<IUnit*>(e.get()))
        fail("unit " + std::string(mc.name) + " " + UnitText::shown(idText, 40) +
             " with the saved-unit bit 0x4 inside another element; expected the bit clear, or the unit in a file of "
             "its own ('*' line)");
    IDObject* raw = e.get();
    e->qlxSetId(id);
    attach(*parent.element, std::move(e));
    m_stack.push_back({raw, m_line, false});
}

// Adds a unit that lives in another file as a stub with id, name and file name but no contents. No
// frame is pushed, as '*' has no closing '-'. m_nested keeps the stub with its listing line and
// the depth at which its file continues. The text after the fourth field is the name, which may
// hold spaces or be empty.
void UnitReader::openNestedUnit(std::string_view rest)
{
    std::string_view mcName = field(rest, "metaclass", kNestedShape);
    std::string_view idText = field(rest, "id", kNestedShape);
    std::string_view flagsText = field(rest, "flags", kNestedShape);
    std::string_view fileText = field(rest, "unit file name", kNestedShape);
    Frame& parent = current('*');
    const MetaClass& mc = metaClassField(mcName, true);
    if (!mc.isUnit || mc.isA(IProject::staticMetaClass()))
        fail("metaclass '" + std::string(mc.name) + "' cannot be stored in a file of its own; expected a unit metaclass");
    QlId id = idField(idText);
    if (id.isNull()) fail("null id; expected a unique element id");
    std::uint32_t flags = flagsField(flagsText);
    std::string file = unitFileField(fileText);
    std::string name = decoded(rest, false);
    std::size_t depth = m_target.depth + m_stack.size();
    if (depth > kMaxDepth)
        fail("elements nested deeper than " + std::to_string(kMaxDepth) + " levels; expected a shallower model");
    // Comes before flush and attach, so a listing that closes a cycle adds nothing.
    checkNotOwnUnit(*parent.element, id, file);
    if (!parent.flushed) flush(parent);
    std::unique_ptr<IDObject> e(mc.create());
    auto* unit = dynamic_cast<IUnit*>(e.get());
    if (!unit) fail("metaclass '" + std::string(mc.name) + "' cannot be stored in a file of its own; expected a unit metaclass");
    e->setFlags(flags | UnitFlags::SavedUnit | UnitFlags::NotLoaded);
    e->setArchiveVersion(m_archiveVersion);
    e->qlxSetId(id);
    if (!name.empty()) unit->setName(std::move(name));
    unit->setFileName(std::move(file));
    attach(*parent.element, std::move(e));
    m_nested.push_back({unit, m_line, depth});
}

// A unit listed inside itself, by its file or its id, directly or through units between.
void UnitReader::checkNotOwnUnit(const IDObject& parent, const QlId& id, const std::string& file)
{
    // Climbs the owners from the listing element. If file a lists b and b lists a, reading b
    // climbs from its element to the unit of a, whose file name matches. File names are compared
    // as exact text; the root goes by the target's file name when one is given.
    for (const IDObject* o = &parent; o; o = o->getOwner()) {
        auto* unit = dynamic_cast<const IUnit*>(o);
        std::string_view name = unit ? std::string_view(unit->getFileName()) : std::string_view();
        if (o == m_root && !m_target.fileName.empty()) name = m_target.fileName;
        if (!name.empty() && name == file)
            fail("ownership cycle: unit file '" + UnitText::shown(file, 200) +
                 "' is listed inside itself; expected each unit file below its owner only");
        if (o->getID() == id)
            fail("ownership cycle: " + describe(*o) + " is listed inside itself; expected each unit below its owner only");
    }
}

void UnitReader::closeElement()
{
    if (m_stack.empty()) fail("'-' without an open element; expected '+' first");
    Frame& f = m_stack.back();
    // An element without children has not been flushed yet. This must come before pop_back, since
    // f refers to the frame that goes.
    if (!f.flushed) flush(f);
    m_stack.pop_back();
    if (m_stack.empty()) m_rootClosed = true;
}

namespace {
struct RegisteredCheck {
    AttrKey key;
    UnitFormat::AttributeCheck check;
};
std::vector<RegisteredCheck>& attributeChecks()
{
    // Made on first use, so a static initialiser in another source file can register a check
    // whatever the order.
    static std::vector<RegisteredCheck> checks;
    return checks;
}
} // namespace

// Adding the same check for the same attribute twice has no effect. Different checks for one
// attribute are all kept and run in the order added, until one objects.
void UnitFormat::addAttributeCheck(std::string_view attribute, AttributeCheck check)
{
    const AttrKey key = attrKey(attribute);
    for (const RegisteredCheck& c : attributeChecks())
        if (c.key == key && c.check == check) return;
    attributeChecks().push_back({key, check});
}

// Splits at the first space only: "title Big red" gives the key "title" and the value "Big red",
// and no space means an empty value. Checks see the decoded value and return an empty string to
// accept it, or else what they expected. The pair waits in m_attrs for flush.
void UnitReader::readAttribute(std::string_view rest)
{
    Frame& f = current('.');
    std::size_t sp = rest.find(' ');
    std::string_view keyText = rest.substr(0, sp);
    if (keyText.empty()) fail("empty attribute name; expected '. <name> <value>'");
    std::string_view valueText = sp == std::string_view::npos ? std::string_view() : rest.substr(sp + 1);
    AttrKey key = keyField(keyText);
    if (!firstUse(m_attrKeys, key))
        fail("attribute '" + UnitText::shown(attrKeyName(key)) + "' given twice for " + describe(*f.element) + "; expected each once");
    std::string value = valueText.find('\\') == std::string_view::npos ? std::string(valueText) : decoded(valueText, false);
    for (const RegisteredCheck& c : attributeChecks())
        if (c.key == key)
            if (std::string expected = c.check(f.element->metaClass(), value); !expected.empty())
                fail("attribute '" + UnitText::shown(attrKeyName(key)) + "' of " + describe(*f.element) + " is '" +
                     UnitText::shown(value, 60) + "'; expected " + expected);
    m_attrs.push_back({key, std::move(value)});
}

// Builds one handle and keeps it in m_refs until flush. Format V8_10_0 has no owner path, so there
// the name follows the unit file directly. A '-' for metaclass, unit file or path means none. An
// abstract metaclass is accepted here, unlike for elements.
void UnitReader::readReference(std::string_view rest)
{
    Frame& f = current('>');
    const char* shape = m_version == FormatVersion::V8_10_0
                            ? "'> <reference> <metaclass> <id> <unit file> <element name>'"
                            : "'> <reference> <metaclass> <id> <unit file> <owner path> <element name>'";
    auto need = [&](const char* what) -> std::string_view {
        if (rest.empty()) fail(std::string("malformed reference: missing ") + what + "; expected " + shape);
        return field(rest, what, shape);
    };
    std::string_view keyText = need("reference name");
    std::string_view mcText = need("metaclass");
    std::string_view idText = need("id");
    std::string_view fileText = need("unit file");
    std::string_view pathText;
    if (m_version != FormatVersion::V8_10_0) pathText = need("owner path");
    AttrKey key = keyField(keyText);
    const MetaClass* mc = mcText == "-" ? nullptr : &metaClassField(mcText, false);
    QlId id;
    if (!UnitText::parseId(idText, id))
        fail("malformed reference id '" + UnitText::shown(idText, 60) + "'; expected 8-4-4-4-12 hexadecimal digits");
    std::uint32_t file = fileText == "-" ? 0 : m_cache->files.get(fileText, [&](std::string_view t) {
        return StringPool::intern(unitFileField(t));
    });
    auto pooledText = [&](std::string_view t) { return StringPool::intern(decoded(t, false)); };
    std::uint32_t path = pathText.empty() || pathText == "-" ? 0 : m_cache->texts.get(pathText, pooledText);
    std::uint32_t name = rest.empty() ? 0 : m_cache->texts.get(rest, pooledText);
    // A list is given on consecutive lines; a name that comes back later is a second list.
    if ((m_refs.empty() || m_refs.back().first != key) && !firstUse(m_refKeys, key))
        fail("reference '" + UnitText::shown(attrKeyName(key)) + "' given in two places for " + describe(*f.element) +
             "; expected its handles on consecutive lines");
    m_refs.emplace_back(key, IHandle::fromPool(id, mc, name, m_project, file, path));
}

// Properties go straight into the project, not through flush. They must stand among the project's
// own lines, before its first child. The type is a single digit, so LastType cannot pass 9 without
// a change to this format.
void UnitReader::readProperty(std::string_view rest)
{
    Frame& f = current('!');
    if (m_stack.size() != 1 || !dynamic_cast<IProject*>(f.element))
        fail("a property outside the project element; expected properties on the project only");
    std::string subject = decoded(field(rest, "property subject", kPropertyShape), true);
    std::string mc = decoded(field(rest, "property metaclass", kPropertyShape), true);
    std::string key = decoded(field(rest, "property key", kPropertyShape), true);
    std::string_view typeText = field(rest, "property type", kPropertyShape);
    if (typeText.size() != 1 || typeText[0] < '0' || typeText[0] > '0' + IProperty::LastType)
        fail("malformed property type '" + UnitText::shown(typeText, 20) + "'; expected a digit 0 to " +
             std::to_string(int(IProperty::LastType)));
    std::string value = decoded(rest, false);
    auto* project = static_cast<IProject*>(f.element);
    if (project->doGetSiteProperty(subject, mc, key))
        fail("property " + UnitText::shown(subject) + "/" + UnitText::shown(mc) + "/" + UnitText::shown(key) +
             " given twice; expected each once");
    project->setSiteProperty(subject, mc, key,
                             std::make_unique<IProperty>(IProperty::Type(typeText[0] - '0'), std::move(value)));
}

// Records a key and tells whether it is new for the current element. The 32nd key copies the list
// into the set; from the 33rd on the set alone is used, because it is no longer empty.
bool UnitReader::firstUse(KeySet& keys, std::uint32_t key)
{
    // A short scan for the usual few names, a hash set for long lists.
    if (keys.set.empty()) {
        for (std::uint32_t k : keys.list)
            if (k == key) return false;
        keys.list.push_back(key);
        if (keys.list.size() >= 32) keys.set.insert(keys.list.begin(), keys.list.end());
        return true;
    }
    return keys.set.insert(key).second;
}

// Runs once per element, before its first child or at its end if it has none. It also clears the
// used keys, so the next element can use the same names again.
void UnitReader::flush(Frame& frame)
{
    frame.flushed = true;
    m_attrKeys.clear();
    m_refKeys.clear();
    IDObject& e = *frame.element;
    // A stub gets the call even when its file gives no attributes, because it may already carry a
    // name from its listing.
    if (!m_attrs.empty() || frame.element == m_target.stub) {
        e.setAttributes(std::vector<SAttr>(std::make_move_iterator(m_attrs.begin()), std::make_move_iterator(m_attrs.end())));
        m_attrs.clear();
    }
    if (m_refs.empty()) return;
    // Equal names stand next to each other, so runs can be counted: A, A, B makes two lists, with
    // 2 handles and 1. Counting first lets refs be reserved at its final size.
    std::size_t lists = 0;
    for (std::size_t i = 0; i < m_refs.size(); ++i)
        if (i == 0 || m_refs[i].first != m_refs[i - 1].first) ++lists;
    std::vector<SRefList> refs;
    refs.reserve(lists);
    for (std::size_t i = 0; i < m_refs.size();) {
        std::size_t j = i;
        while (j < m_refs.size() && m_refs[j].first == m_refs[i].first) ++j;
        SRefList list{m_refs[i].first, {}};
        list.handles.reserve(j - i);
        for (std::size_t k = i; k < j; ++k) list.handles.push_back(std::move(m_refs[k].second));
        refs.push_back(std::move(list));
        i = j;
    }
    m_refs.clear();
    e.setReferences(std::move(refs));
}

// Reads only the header and the first line that is not blank, building nothing and needing no
// project. The rest of the text is not looked at, so success says nothing about it.
const MetaClass& UnitReader::peekRoot(std::string_view text, const std::string& file)
{
    UnitReader r(file, nullptr);
    std::size_t pos = r.readHeader(text);
    while (pos < text.size()) {
        ++r.m_line;
        std::size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        std::size_t i = line.find_first_not_of(' ');
        if (i == std::string_view::npos) continue;
        if (line.substr(i, 2) != "+ ") r.fail("expected '+' opening the unit's element");
        std::string_view rest = line.substr(i + 2);
        return r.metaClassField(r.field(rest, "metaclass", kElementShape), true);
    }
    ++r.m_line;
    r.fail("unexpected end of file; expected the unit's element ('+' line)");
}

// Collects the files named on '*' lines without parsing the unit. The header is not checked, and a
// line whose file field is missing, malformed or refused as a path is passed over without an
// error. Names come in file order, duplicates included.
std::vector<std::string> UnitReader::listedFiles(std::string_view text)
{
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t i = line.find_first_not_of(' ');
        if (i == std::string_view::npos || line.substr(i, 2) != "* ") continue;
        // "* <metaclass> <id> <flags> <file> <name>"
        std::string_view rest = line.substr(i + 2);
        // Drops metaclass, id and flags; a line that ends earlier leaves rest empty and so gives
        // no file.
        for (int skip = 0; skip < 3 && !rest.empty(); ++skip) {
            std::size_t sp = rest.find(' ');
            rest = sp == std::string_view::npos ? std::string_view() : rest.substr(sp + 1);
        }
        std::string_view fileText = rest.substr(0, rest.find(' '));
        std::string file;
        std::size_t at = 0;
        if (!fileText.empty() && UnitText::decodeField(fileText, file, at) && UnitFileNames::isSafeRelativePath(file))
            out.push_back(std::move(file));
    }
    return out;
}
