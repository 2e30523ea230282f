#pragma once
// Formats the text of one unit file.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class IDObject;
class IHandle;
class IProject;
class IUnit;
enum class FormatVersion;

class UnitWriter {
public:
    // References are written with what project knows of their targets (may be null).
    UnitWriter(FormatVersion version, const IProject* project);

    // Appends the whole file for unit (the header first). Units below it that are stored in
    // files of their own get one line each and are appended to nested, when given.
    void write(const IDObject& unit, std::string& out, std::vector<const IUnit*>* nested);
    // A unit loaded without its owners knows only part of the owner paths of its own elements:
    // references into it keep the longer path they were read with.
    void keepOwnerPathsAsReadIn(const IUnit* unit) { m_readAlone = unit; }

    // A unit stored in a file of its own: a saved unit, or a stub.
    static bool storedApart(const IDObject& element);
    // An unresolved placeholder that holds nothing but placeholders: it is not written, and
    // references to it are written as references to its id.
    static bool isBarePlaceholder(const IDObject& element);

private:
    void openElement(const IDObject& e, std::size_t depth, bool root, std::string& out);
    void writeReference(std::uint32_t key, const IHandle& h, std::size_t depth, std::string& out);
    void writeProperties(const IProject& project, std::size_t depth, std::string& out);
    void writeNested(const IUnit& unit, std::size_t depth, std::string& out);
    const std::string& ownerPath(const IDObject* owner);
    std::uint32_t persisted(std::uint32_t flags) const;

    FormatVersion m_version;
    const IProject* m_project;
    const IUnit* m_readAlone = nullptr;
    std::unordered_map<const IDObject*, std::string> m_paths;
};
