/*
 * Searches a loaded project for the first unit still kept as a stub and words a message in the
 * form file:line: reason. The line number is found by reading the listing file again as text.
 */
#include "gemdi/app/ZVMissingUnits.h"

#include "platform/repository/IProject.h"
#include "platform/repository/IUnit.h"
#include "platform/repository/UnitFileIO.h"
#include "platform/repository/UnitReader.h"

#include <cerrno>
#include <vector>

namespace {

// The 1-based line of listing that lists file (0 when it cannot be told).
std::size_t listingLine(const std::string& listing, const std::string& file)
{
    UnitFileIO::Buffer buffer;
    // A non-zero result means the file could not be read; the message then goes without a line
    // number.
    if (UnitFileIO::readFile(listing, buffer, UnitReader::kMaxFileBytes)) return 0;
    const std::string_view text = buffer.view();
    std::size_t line = 1;
    for (std::size_t start = 0; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view l = text.substr(start, end - start);
        const std::size_t star = l.find_first_not_of(' ');
        // A listing line is blanks, then "* ", with the file name after a blank somewhere in it.
        if (star != std::string_view::npos && l.substr(star, 2) == "* " && l.find(" " + file) != std::string_view::npos)
            return line;
        start = end + 1;
    }
    return 0;
}

} // namespace

namespace ZVMissingUnits {

std::string describeFirst(const IProject& project)
{
    // An explicit stack replaces recursion, so deep models do not use up the call stack.
    std::vector<const IDObject*> todo{&project};
    while (!todo.empty()) {
        const IDObject* e = todo.back();
        todo.pop_back();
        auto* unit = dynamic_cast<const IUnit*>(e);
        if (unit && unit != &project && unit->isStub()) {
            const IDObject* owner = unit->getOwner();
            const IUnit* listingUnit = owner ? owner->getSaveUnit() : nullptr;
            const std::string listing = listingUnit ? listingUnit->getFullFileName() : project.getFullFileName();
            const std::size_t line = listingLine(listing, unit->getFileName());
            return listing + (line ? ":" + std::to_string(line) : std::string()) + ": the unit file it lists (" +
                   unit->getFullFileName() + ") cannot be read: " + UnitFileIO::errorText(ENOENT);
        }
        // Pushed in reverse so that the first child is popped first, which makes "first" follow
        // the model's order.
        for (auto it = e->aggregates().rbegin(); it != e->aggregates().rend(); ++it) todo.push_back(it->get());
    }
    return {};
}

} // namespace ZVMissingUnits
