#pragma once
// The General switches of the collaboration nodes, read from the profile once per process (each
// reader keeps its own copy) and forgotten with the manager's process caches.
namespace ZVCollaborationSettings {
enum Reader { PairName, PairLabel, SingleName, SingleLabel, ReaderCount };
// "DisableClassifierRoleFormalName".
bool roleFormalNameDisabled(Reader reader);
// "DisplayExecutionOccurrences".
bool displayExecutionOccurrences();
} // namespace ZVCollaborationSettings
