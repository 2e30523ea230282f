#pragma once
// The text tools a merge of unit files is measured against: diff3 -m (diffutils) and
// git merge-file -p (git), each run on one file per side that holds the side's unit files.
#include <string>
#include <vector>

namespace bench {

struct TextToolRun {
    bool available = false;   // the program could be started
    double seconds = 0;
    int exitCode = -1;        // 1 (diff3) or the count of conflicts, at most 127 (git), when sides clash
};

// args (args[0] the program, an argument list, no shell) run to its end with its standard output
// written to out, timed.
TextToolRun runTimed(const std::vector<std::string>& args, const std::string& out);

// Every regular file below folder, in the order of their relative paths, one after the other in out.
void concatenateFolder(const std::string& folder, const std::string& out);

// diff3 -m mine older yours, its output written to out.
TextToolRun runDiff3(const std::string& mine, const std::string& older, const std::string& yours, const std::string& out);
// git merge-file -p mine older yours, its output written to out.
TextToolRun runGitMergeFile(const std::string& mine, const std::string& older, const std::string& yours,
                            const std::string& out);

} // namespace bench
