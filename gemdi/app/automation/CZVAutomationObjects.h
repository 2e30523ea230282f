#pragma once
// The registry of the node objects: each is made for a row on first use, cached on the row and
// numbered; it is removed when its row goes, so only visited rows ever get one.
#include <cstdint>
#include <memory>
#include <unordered_map>

class CZVNodeBase;
class IBrNode;

namespace CZVAutomationObjects {
// The row's node object: the cached one, else a new diagram node (diagram-holding row) or node,
// linked with the row both ways; null for a null row.
CZVNodeBase* GetNodeAutomationObject(IBrNode* row);
// The registered object of that number, or null.
CZVNodeBase* Find(std::uint64_t id);
// Unlinks and deletes the object of that number (its row is going).
void Remove(std::uint64_t id);
// Objects alive.
std::size_t Count();
// Every object goes; their rows forget them.
void Clear();
} // namespace CZVAutomationObjects

// The global function of the object model.
inline CZVNodeBase* GetNodeAutomationObject(IBrNode* row) { return CZVAutomationObjects::GetNodeAutomationObject(row); }
