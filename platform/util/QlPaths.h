#pragma once
// Installation folders, the executable's folder and path text helpers.
#include <string>
#include <string_view>

constexpr char qlPathSeparator() { return '/'; }

// The installation root: the environment variable QLROOT without trailing separators; when unset, the
// share folder beside the executable's bin/ (<prefix>/share/zeltavine), or for an executable of the build
// folder the source tree's resources (share/zeltavine); empty when none of them is there.
std::string qlGetRoot();
// The help root: the environment variable QLHELPROOT; empty when unset.
std::string qlGetHelpRoot();
// Folder and file name of the running executable; empty when unknown.
std::string getExecutableFolder();
std::string getExecutableName();
// The user's home folder ($HOME, else the password database).
std::string qlGetUserHome();

// Expands $NAME and ${NAME} from the environment (NAME: letters, digits, '_') and a leading "~/";
// unknown names are left as they stand.
std::string expandLogicalPath(std::string_view path);

// dir: everything before the last separator (no trailing separator; "/" for a file at the root);
// file: the last part with its extension; extension: after the file's last '.', without the dot
// (a leading dot does not start an extension).
void ParseToDirFileNameAndExtension(std::string_view path, std::string& dir, std::string& file,
                                    std::string& extension);
