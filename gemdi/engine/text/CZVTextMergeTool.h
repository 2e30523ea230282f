#pragma once
// External three-way text merge of attribute values: the settings that name the tool, the
// temporary text files, the tool's command as an argument list, and running it.
//
// The automatic merge (run while attributes are compared and when decisions are first set)
// takes its command and output file from the user's profile only, never from properties the
// compared model brings along, and stops a tool that outlives "TextMergeToolTimeout" (section
// General, seconds). Commands the user starts explicitly may come from the model too.
#include <string>
#include <string_view>
#include <vector>

class IProject;

// The files of one text merge or diff.
struct SZVTextMergeFileSet {
    std::string folder;   // the private temporary folder
    std::string output;   // where the tool writes the merged text (may be empty)
    std::string left;
    std::string right;
    std::string base;
};

class CZVTextMergeTool {
public:
    // Where a text-merge setting may come from.
    enum class Origin {
        Profile,     // the user's profile alone
        AnySource,   // the profile, then the compared model's properties
    };

    static constexpr int kDefaultToolTimeout = 300;   // seconds

    // leftProject: the project whose properties the settings fall back to (may be null).
    explicit CZVTextMergeTool(const IProject* leftProject);

    // Reads the settings; only the first call does anything.
    void loadTextMergeSettings();
    bool isTextZeltaVineEnabled();
    // The configuration-management tool whose section of properties the settings consult.
    const std::string& getCMToolName();
    // Seconds an automatic merge waits for the tool.
    int getToolTimeout();

    // A setting of the text merge: the profile's "TextZeltaVine" section, then (with AnySource)
    // the model's properties of the CM tool's section, then of "TextZeltaVine".
    void getTextZeltaVineSetting(std::string& out, std::string_view key, Origin origin = Origin::AnySource);

    // Unique, newly created empty files in the private temporary folder for the left, right and
    // base texts of attribute name, and the output file named by the setting MergeOutput. An
    // output file named only by the model's properties must lie in that folder; otherwise the
    // output stays empty. False when the folder or a file cannot be made.
    bool makeTextMergeFileSet(std::string_view name, SZVTextMergeFileSet& out, Origin origin = Origin::AnySource);
    // The command split into words with the placeholders "$temp", "$source1", "$source2",
    // "$sourceBase", "$output" and "$QLROOT" filled in each word.
    static std::vector<std::string> expandTextMergeCommand(std::string_view command, const SZVTextMergeFileSet& files);
    // The command of an explicit text diff (merge false) or merge of one attribute: the diff
    // setting ("BaseAwareDiffInvocation" with a base, else DiffInvocation); for a merge the merge
    // setting ("BaseAwareZeltaVineInvocation" with a base, else ZeltaVineInvocation) in which a
    // word "$<diff key>" stands for the diff command's words. Both are read from the user's profile
    // alone: a compared model must not name a program that the user's click starts.
    std::vector<std::string> buildUserCommand(bool withBase, bool merge, const SZVTextMergeFileSet& files);
    // The key of the user's command setting that buildUserCommand would find empty; "" when it is set.
    std::string missingUserCommand(bool withBase, bool merge);

    bool isAutoMergeableAttribute(std::string_view name);
    // Whether the tool merges the three values cleanly (no output is read, no message shown).
    bool autoTextMergeAttribute(std::string_view name, std::string_view left, std::string_view right,
                                std::string_view base);
    // The tool's merged text of the three values; false (merged untouched) when it fails.
    bool textMergeAttribute(std::string_view name, std::string_view left, std::string_view right,
                            std::string_view base, std::string& merged);
    // The automatic merge: false without starting anything while the text merge is disabled or
    // the profile names no command. merged null: only whether the tool exits with 0.
    bool runTextZeltaVine(std::string_view name, std::string_view left, std::string_view right,
                          std::string_view base, std::string* merged, bool notify);

    // Writes text without carriage returns and with one line end added; with notify a file
    // that cannot be written is reported to the user.
    static bool writeTextFile(const std::string& path, std::string_view text, bool notify);
    // The file's lines joined by line ends (no trailing one); deleted afterwards when asked.
    static bool readTextFile(const std::string& path, std::string& out, bool deleteAfter);
    // Runs the argument list and waits for it, at most timeoutSeconds when that is positive
    // (a tool still running then is stopped, and the answer is false). A tool that cannot be
    // started answers false: with a message id the user is told, else the failure is recorded
    // as the last tool error.
    static bool runProcessAndWait(const std::vector<std::string>& args, int& exitCode, unsigned messageId,
                                  int timeoutSeconds = 0);

    // The recorded failure to start a tool (0: none); a batch run ends with it.
    static int getLastToolError();
    static void clearLastToolError();

private:
    // The profile's value of key, then (fromModel allowed) the model's; tells where it came from.
    std::string lookup(std::string_view key, Origin origin, bool* fromModel);

    const IProject* m_leftProject;
    bool m_loaded = false;
    bool m_enabled = false;
    bool m_allAutoMergeable = false;
    int m_toolTimeout = kDefaultToolTimeout;
    std::string m_cmToolName;
    std::vector<std::string> m_autoMergeable;   // sorted
};
