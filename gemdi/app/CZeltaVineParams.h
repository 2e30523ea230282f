#pragma once
// What one start of the program is asked to do, from its command line or from a
// comparison parameter file (key=value lines naming the compared units).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CZeltaVineParams {
public:
    // paramFilePath may be null: WriteParamFile then makes one.
    explicit CZeltaVineParams(const char* paramFilePath = nullptr);

    // One argument of the command line. A flag arrives without its leading '-' or '/'.
    void ParseParam(std::string_view param, bool isFlag, bool isLast);

    // Every argument after argument 0, classified and handed to ParseParam.
    void ParseCommandLine(int argc, const char* const argv[]);
    // One raw argument: '-' always begins a flag; '/' only when IsSlashFlag says so,
    // since on this system it also begins every absolute path.
    void ParseArgument(std::string_view arg, bool isLast);
    static bool IsSlashFlag(std::string_view arg);

    // Argument 0 equal (ignoring case) to "compare", "xcompare", "merge" or "xmerge"
    // is parsed as that flag and allows empty units. Returns whether it was one.
    bool ParseModeWord(std::string_view arg0);
    static bool IsModeWord(std::string_view word);

    // Makes every file path of the record absolute against startDir (a relative report path
    // would otherwise land in a model's folder once opening moved the current directory).
    void MakePathsAbsolute(const std::string& startDir);

    // Batch run: compare or merge (xcompare and xmerge are interactive).
    bool IsCompareOrMerge() const { return m_compare || m_merge; }

    // Reads the parameter file; false when it cannot be opened.
    bool ReadParamFile();
    // Writes the parameter file (making its path first when it has none); false,
    // after telling the user, when it cannot be created.
    bool WriteParamFile();
    // The file named after the compared units, in this run's folder.
    void MakeParamFilePath();
    const std::string& GetParamFilePath() const { return m_paramFilePath; }

    // The bare name of a unit from its path (version extension, folders and
    // extension removed).
    static std::string GetUnitTitle(std::string_view path);

    std::string m_leftPath;
    std::string m_rightPath;
    std::string m_basePath;
    std::string m_leftFName;
    std::string m_rightFName;
    std::string m_baseFName;
    std::string m_aliasLeft;
    std::string m_aliasRight;
    std::string m_aliasBase;
    std::string m_outPath;
    bool m_baseAware = false;
    bool m_withDescendants = false;
    std::string m_diffReportFile;
    std::string m_mergeReportFile;
    std::string m_mergeLogFile;
    bool m_regServer = false;
    bool m_unregServer = false;
    bool m_help = false;
    std::string m_buildNoFile;
    bool m_fromModeller = false;
    bool m_mergeBack = false;
    bool m_autoMergeLeft = false;
    bool m_autoMergeRight = false;
    bool m_allowEmptyUnits = false;
    bool m_viewUndecided = false;
    // 0 = off, else 256 plus the wanted exit code in the low byte.
    std::uint32_t m_abortIfEqual = 0;
    bool m_compare = false;
    bool m_merge = false;
    bool m_xmerge = false;
    std::string m_origId;
    bool m_cm1 = false;
    bool m_cm2 = false;
    std::string m_attr2Ignore;  // joined with ","
    std::string m_userName;
    std::string m_notiFile;
    bool m_server = false;
    std::string m_profiles;
    bool m_usePseudoDocuments = false;
    // Flags the grammar does not know, as given (without their '-'), in order.
    std::vector<std::string> m_unknownFlags;

private:
    void parseFlag(std::string_view flag);
    void parsePlain(std::string_view arg);

    std::string m_paramFilePath;
    std::string m_pendingFlag;
    bool m_madeWithoutFolder = false;  // this run's folder could not be made
};
