#pragma once
// A readable text form of a comparison tree: one line per node and one per attribute row that
// has a difference record, indented by depth. Walking builds every node's children.
//
//   <node class> "<label>" status=<kind> combined=<kind> decision=<decision>[ flags]
//     @<attribute> record=<kind> left="..." right="..." [base="..."] shown="..." [decision=...]
#include <cstdint>
#include <string>
#include <string_view>

class IZVTreeNode;
struct SZVModification;
enum class enumZVMergeSide : std::uint32_t;

namespace ZVTreeDump {

struct Options {
    bool ignoreGraphics = false;
    bool allRows = false;     // rows without a record too
    bool links = true;        // link nodes under their owner
};

std::string dump(IZVTreeNode* root, const Options& options);
std::string dump(IZVTreeNode* root);

// "Modified(left)", "Conflict", "None".
std::string statusText(const SZVModification& status);
const char* decisionText(enumZVMergeSide decision);
// The node's class name without namespaces ("IZVTNDouble").
std::string nodeClassName(const IZVTreeNode& node);

} // namespace ZVTreeDump
