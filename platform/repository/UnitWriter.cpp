/*
 * Writes a unit as indented lines by walking its aggregates depth first, without entering units
 * that have a file of their own. After the header, an element gets an opening line, its attributes
 * and references, the site properties if it is a root project, then its children and a closing
 * dash. Reference lines use the target found in the project, else what the handle remembers. Owner
 * paths are cached for the life of the writer, so names and ownership in the model must not change
 * between uses of one writer.
 */
#include "platform/repository/UnitWriter.h"

#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/UnitFormat.h"
#include "platform/repository/UnitText.h"

namespace {
void indent(std::string& out, std::size_t depth) { out.append(2 * depth, ' '); }
} // namespace

UnitWriter::UnitWriter(FormatVersion version, const IProject* project) : m_version(version), m_project(project) {}

// write does not ask this about its root, which is therefore written in full even though it is a
// saved unit itself.
bool UnitWriter::storedApart(const IDObject& element)
{
    auto* unit = dynamic_cast<const IUnit*>(&element);
    return unit && (unit->isSaveUnit() || unit->isStub());
}

// One element below that is no placeholder is enough for false: skipping the placeholder would
// drop that element from the file too.
bool UnitWriter::isBarePlaceholder(const IDObject& element)
{
    if (!element.isUR()) return false;
    std::vector<const IDObject*> todo{&element};
    while (!todo.empty()) {
        const IDObject* e = todo.back();
        todo.pop_back();
        if (!e->isUR()) return false;
        for (const auto& c : e->aggregates()) todo.push_back(c.get());
    }
    return true;
}

// SavedUnit is not settled here; openElement adds it for the root and writeNested for nested
// units, whatever the element's own flags say.
std::uint32_t UnitWriter::persisted(std::uint32_t flags) const
{
    flags &= ~(UnitFlags::NotLoaded | UnitFlags::ReadOnly);
    if (m_version != FormatVersion::Current) flags &= ~UnitFlags::InheritedStatechartOverridden;
    return flags;
}

namespace {
// read names the same owner as known, with owners above it that the loaded model lacks.
bool extendsPath(const std::string& read, const std::string& known)
{
    if (known.empty()) return !read.empty();
    // At least one character must stand before the separator: with known "B::C", "A::B::C" extends
    // it, while "XB::C" and "::B::C" do not.
    return read.size() > known.size() + 2 && read.ends_with(known) && read.compare(read.size() - known.size() - 2, 2, "::") == 0;
}
} // namespace

// The path is empty for a null owner, an owner without a name and the project itself. The returned
// reference stays valid while later calls add paths, since unordered_map does not move its
// elements when it grows.
const std::string& UnitWriter::ownerPath(const IDObject* owner)
{
    static const std::string none;
    auto* named = dynamic_cast<const INObject*>(owner);
    if (!named || dynamic_cast<const IProject*>(owner)) return none;
    auto [it, fresh] = m_paths.try_emplace(owner);
    if (fresh) it->second = named->getFullPathName();
    return it->second;
}

void UnitWriter::write(const IDObject& unit, std::string& out, std::vector<const IUnit*>* nested)
{
    const UnitFormat::VersionInfo& vi = UnitFormat::info(m_version);
    out += "zeltavine-unit ";
    out += vi.version;
    out += " build ";
    out += vi.build;
    out += '\n';

    struct Step {
        const IDObject* element;
        std::size_t next;   // index of the next child to write
    };
    // An explicit stack keeps deep ownership from using up the call stack. Its size is also the
    // depth of the next child.
    std::vector<Step> stack;
    openElement(unit, 0, true, out);
    stack.push_back({&unit, 0});
    while (!stack.empty()) {
        Step& top = stack.back();
        const auto& children = top.element->aggregates();
        if (top.next == children.size()) {
            // The element on top lies at depth stack.size() - 1, so its closing dash lines up with
            // its opening plus.
            indent(out, stack.size() - 1);
            out += "-\n";
            stack.pop_back();
            continue;
        }
        // next must advance before the push_back below, which may move the steps and leave top
        // dangling.
        const IDObject& child = *children[top.next++];
        if (isBarePlaceholder(child)) continue;
        std::size_t depth = stack.size();
        if (storedApart(child)) {
            // The cast relies on storedApart having found an IUnit. The unit is not pushed, so it
            // gets neither children nor a closing dash here.
            const auto& u = static_cast<const IUnit&>(child);
            writeNested(u, depth, out);
            if (nested) nested->push_back(&u);
            continue;
        }
        openElement(child, depth, false, out);
        stack.push_back({&child, 0});
    }
}

void UnitWriter::openElement(const IDObject& e, std::size_t depth, bool root, std::string& out)
{
    indent(out, depth);
    out += "+ ";
    out += e.metaClass().name;
    out += ' ';
    UnitText::appendId(out, e.getID());
    out += ' ';
    UnitText::appendHex(out, persisted(e.getFlags()) | (root ? UnitFlags::SavedUnit : 0));
    out += '\n';
    for (const SAttr& a : e.attributes()) {
        indent(out, depth + 1);
        out += ". ";
        UnitText::appendField(out, attrKeyName(a.key));
        // An empty value leaves out the space as well, so the line ends after the name.
        if (!a.value.empty()) {
            out += ' ';
            UnitText::appendValue(out, a.value);
        }
        out += '\n';
    }
    for (const SRefList& list : e.references())
        for (const IHandle& h : list.handles) writeReference(list.key, h, depth + 1, out);
    if (root)
        if (auto* project = dynamic_cast<const IProject*>(&e)) writeProperties(*project, depth + 1, out);
}

void UnitWriter::writeReference(std::uint32_t key, const IHandle& h, std::size_t depth, std::string& out)
{
    // What the project knows of a loaded target is newer than what the handle remembers.
    const IDObject* target = m_project && !h.isEmpty() ? m_project->findById(h.getId()) : nullptr;
    // A placeholder stands where the target would be; the handle keeps what it knew of it.
    const IDObject* placeholder = target && target->isUR() ? target : nullptr;
    // With target cleared, the columns below fall back on the handle, so the placeholder's own
    // metaclass and name do not replace those of the missing element.
    if (placeholder) target = nullptr;
    indent(out, depth);
    out += "> ";
    UnitText::appendField(out, attrKeyName(key));
    out += ' ';
    const MetaClass* mc = target ? &target->metaClass() : h.getMetaClass();
    out += mc ? mc->name : std::string_view("-");
    out += ' ';
    UnitText::appendId(out, h.getId());
    out += ' ';
    const IUnit* unit = target ? target->getSaveUnit() : nullptr;
    // A target without a save unit gives an empty field, written as a dash, so that the columns
    // after it keep their places.
    UnitText::appendField(out, target ? (unit ? unit->getFileName() : std::string_view()) : h.getUnitFile());
    if (m_version != FormatVersion::V8_10_0) {
        out += ' ';
        const std::string& path = target ? ownerPath(target->getOwner()) : h.getOwnerPath();
        // If the model only knows "B::C" for an owner in the unit read alone, a handle holding
        // "A::B::C" wins; a handle path that does not end in the known one is ignored as outdated.
        const std::string& written = target && unit == m_readAlone && extendsPath(h.getOwnerPath(), path) ? h.getOwnerPath() : path;
        // When the handle has no path for a placeholder, the owner the placeholder was put under
        // supplies it.
        UnitText::appendField(out, written.empty() && placeholder ? ownerPath(placeholder->getOwner()) : written);
    }
    auto* named = dynamic_cast<const INObject*>(target);
    const std::string& name = named ? named->name() : h.getNameString();
    if (!name.empty()) {
        out += ' ';
        UnitText::appendValue(out, name);
    }
    out += '\n';
}

void UnitWriter::writeProperties(const IProject& project, std::size_t depth, std::string& out)
{
    for (const auto& [key, property] : project.siteProperties()) {
        // The key is three parts joined by 0x1F, written as three fields. Entries with fewer than
        // two separators or a null property are skipped; a further separator stays in the third
        // part and is escaped as \x1f.
        std::size_t a = key.find('\x1F');
        std::size_t b = a == std::string::npos ? a : key.find('\x1F', a + 1);
        if (b == std::string::npos || !property) continue;
        indent(out, depth);
        out += "! ";
        UnitText::appendField(out, std::string_view(key).substr(0, a));
        out += ' ';
        UnitText::appendField(out, std::string_view(key).substr(a + 1, b - a - 1));
        out += ' ';
        UnitText::appendField(out, std::string_view(key).substr(b + 1));
        out += ' ';
        // The type takes a single character, which is a digit only for values 0 to 9.
        out += char('0' + int(property->getType()));
        if (!property->getValue().empty()) {
            out += ' ';
            UnitText::appendValue(out, property->getValue());
        }
        out += '\n';
    }
}

void UnitWriter::writeNested(const IUnit& unit, std::size_t depth, std::string& out)
{
    indent(out, depth);
    out += "* ";
    out += unit.metaClass().name;
    out += ' ';
    UnitText::appendId(out, unit.getID());
    out += ' ';
    UnitText::appendHex(out, persisted(unit.getFlags()) | UnitFlags::SavedUnit);
    out += ' ';
    UnitText::appendField(out, unit.getFileName());
    // The name comes last because it is written as a value, with its spaces raw.
    if (!unit.name().empty()) {
        out += ' ';
        UnitText::appendValue(out, unit.name());
    }
    out += '\n';
}
