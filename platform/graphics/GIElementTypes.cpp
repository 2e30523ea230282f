/*
 * Maps a graphic class to its element type number through a table of class names. The lookup
 * climbs from the class towards its bases, so a subclass needs its own row only when its number
 * differs from its base's.
 */
#include "platform/graphics/GIElementTypes.h"

#include <string_view>

#include "platform/repository/MetaClass.h"

namespace {

struct ClassType {
    std::string_view cls;
    int type;
};

// By class name; the numbers are the library's element types.
constexpr ClassType kTypes[] = {
    {"CGIStateChart", 1},
    {"CGIClassChart", 78},
    {"CGIMscChart", 108},
    {"CGIState", 8},
    {"CGIActionState", 132},
    {"CGIBlockState", 133},
    {"CGITrans", 28},
    {"CGIBasicClass", 79},
    {"CGIClass", 87},
    {"CGIObjectInstance", 89},
    {"CGICompositeClass", 105},
    {"CGIPackage", 127},
    {"CGIAnnotation", 90},
    {"CGIDiagramFrame", 141},
    {"CGIClassifierRole", 156},
    {"CGIBasicPartition", 170},
    {"CGIBasicPartitionFrame", 168},
    {"CGIMscInteractionOperator", 196},
    {"CGIMscInteractionOperand", 197},
    {"CGIMscInteractionOccurrence", 172},
    {"CGIConnector", 57},
    {"CGIMscColumn", 109},
    {"CGIMscExecutionOccurrence", 162},
    {"CGIMscMessage", 110},
    {"CGIMessage", 160},
    {"CGIInformationFlow", 180},
    {"CGIInheritance", 103},
    {"CGIAssociationEnd", 92},
    {"CGIObjectLink", 80},
    {"CGIAssociationRole", 159},
    {"CGIMessageLabel", 49},
};

} // namespace

std::optional<int> giClassElementType(const MetaClass& cls)
{
    // The class loop is the outer one, so the nearest class wins whatever the order of the rows:
    // CGIBlockState gives 133, not its base's 132, while CGIMscFoundMsg has no row and takes 110
    // from CGIMscMessage.
    for (const MetaClass* c = &cls; c; c = c->parent)
        for (const ClassType& t : kTypes)
            if (t.cls == c->name) return t.type;
    return std::nullopt;
}
