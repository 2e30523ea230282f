#pragma once
// Parses the text of one unit file into the model.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/repository/IHandle.h"

class IDObject;
class IProject;
class IUnit;
class UnitLoadJournal;
struct MetaClass;
struct SAttr;
struct UnitReaderCache;
enum class FormatVersion;
namespace UnitFileIO {
class Buffer;
}

class UnitReader {
public:
    // Where the file's root element goes: into an existing stub (its metaclass and id must match),
    // or as a new last aggregate of owner, or (neither given) as a new project.
    struct Target {
        IUnit* stub = nullptr;
        IDObject* owner = nullptr;
        std::size_t depth = 0;        // ownership depth of the root, for the nesting limit
        std::string_view fileName;    // the root's unit file name, when it has none yet
        // The file and line that list the file, for a file that cannot be read.
        std::string_view listedIn;
        std::size_t listedAt = 0;
        // When given, elements are attached without registering their ids and are appended here,
        // in the order a load registers them; the caller registers them later (parallel loads).
        std::vector<IDObject*>* unregistered = nullptr;
    };
    // A unit listed by the file that lives in a file of its own; created as a stub.
    struct NestedUnit {
        IUnit* stub;
        std::size_t line;
        std::size_t depth;
    };

    static constexpr std::size_t kMaxFileBytes = std::size_t(1) << 30;
    static constexpr std::size_t kMaxLineBytes = 64u << 20;
    static constexpr std::size_t kMaxHeaderBytes = 200;
    static constexpr std::size_t kMaxDepth = 1000;

    // file names the file in messages (and is the file readFile reads); project is where elements
    // go (null when reading a project file). The readers of one load may share a cache and a
    // journal (else each makes its own).
    UnitReader(std::string file, IProject* project, UnitReaderCache* cache = nullptr,
               UnitLoadJournal* journal = nullptr);
    ~UnitReader();
    UnitReader(const UnitReader&) = delete;
    UnitReader& operator=(const UnitReader&) = delete;

    // Parses text; throws UnitFormatError. The root is root() even after a throw (null when not made).
    void read(std::string_view text, const Target& target);
    // Reads the file into buffer and parses it. The header, the bytes and the length of the lines
    // are checked while the file comes in, so a file that is no unit file is refused at its start.
    // False when the file does not exist; throws UnitFormatError for any other failure.
    bool readFile(UnitFileIO::Buffer& buffer, const Target& target);
    IDObject* root() const { return m_root; }
    // The project made from a project file, once read() succeeded.
    std::unique_ptr<IProject> takeProject();
    const std::vector<NestedUnit>& nestedUnits() const { return m_nested; }
    FormatVersion version() const { return m_version; }

    // The unit files a file's text lists, for copying it with the units below it; lines that do
    // not read are passed over.
    static std::vector<std::string> listedFiles(std::string_view text);

    // The metaclass of the root element, from the header and the first element line of text.
    static const MetaClass& peekRoot(std::string_view text, const std::string& file);

private:
    struct KeySet {
        std::vector<std::uint32_t> list;
        std::unordered_set<std::uint32_t> set;   // filled once the list is long
        void clear()
        {
            list.clear();
            if (!set.empty()) set.clear();
        }
    };
    static bool firstUse(KeySet& keys, std::uint32_t key);

    struct Frame {
        IDObject* element;
        std::size_t line;
        bool flushed;      // attributes and references stored; children may follow
    };

    [[noreturn]] void fail(const std::string& message) const;
    [[noreturn, gnu::cold, gnu::noinline]] void failMissing(const char* what, const char* shape) const;
    template <class Step> void guarded(Step&& step);
    std::size_t readHeader(std::string_view text);
    void checkSoFar(std::string_view text, bool atEnd);
    [[noreturn]] void failBadByte(std::string_view text, std::size_t at);
    void parse(std::string_view text);
    void checkNotOwnUnit(const IDObject& parent, const QlId& id, const std::string& file);
    void parseLine(std::string_view line);
    void openElement(std::string_view rest);
    void openNestedUnit(std::string_view rest);
    void closeElement();
    void readAttribute(std::string_view rest);
    void readReference(std::string_view rest);
    void readProperty(std::string_view rest);
    void flush(Frame& frame);
    Frame& current(char sigil);
    void attach(IDObject& parent, std::unique_ptr<IDObject> child);
    const MetaClass& metaClassField(std::string_view name, bool concrete);
    QlId idField(std::string_view text);
    std::uint32_t flagsField(std::string_view text);
    std::string_view field(std::string_view& rest, const char* what, const char* shape);
    std::string decoded(std::string_view text, bool isField);
    std::string unitFileField(std::string_view text);
    std::uint32_t keyField(std::string_view text);
    void reserveIds(std::size_t count);

    std::string m_file;
    IProject* m_project;
    std::unique_ptr<UnitReaderCache> m_ownCache;
    UnitReaderCache* m_cache;
    std::unique_ptr<UnitLoadJournal> m_ownJournal;
    UnitLoadJournal* m_journal;
    std::unique_ptr<IProject> m_ownedProject;
    Target m_target;
    FormatVersion m_version;
    int m_archiveVersion = 0;
    std::size_t m_line = 0;
    std::size_t m_bodyStart = 0;                      // after the header, once it is checked
    std::size_t m_checked = 0;                        // bytes checked so far
    std::size_t m_lineStart = 0;                      // of the last line begun so far
    std::size_t m_scanned = 0;                        // bytes looked through for line feeds
    std::size_t m_elementCount = 0;
    IDObject* m_root = nullptr;
    bool m_rootClosed = false;
    std::vector<Frame> m_stack;
    std::vector<SAttr> m_attrs;                       // of the innermost element not yet flushed
    std::vector<std::pair<std::uint32_t, IHandle>> m_refs;
    KeySet m_attrKeys;                                // names given so far, for duplicates
    KeySet m_refKeys;
    std::vector<NestedUnit> m_nested;
    std::string m_scratch;
};
