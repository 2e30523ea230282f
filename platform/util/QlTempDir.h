#pragma once
// The per-user private temporary folder and unique temporary files in it.
#include <string>
#include <string_view>

// The folder (no trailing separator): <TMPDIR or /tmp>/quillane-<uid>, created on first use with
// owner-only rights. A folder there that is not ours, not a real folder, or open to others and not
// mendable is not used: a fresh private folder is made instead. Empty when none can be made.
std::string qlGetTempDir();

// Creates a new empty file with a unique name prefix + random + suffix in qlGetTempDir(), owner-only;
// answers its path, empty on failure.
std::string qlMakeTempFile(std::string_view prefix, std::string_view suffix = {});

// Tests: the parent folder of the private folder (empty: TMPDIR or /tmp); forgets the cached folder.
void qlSetTempRootForTests(std::string parent);
