#pragma once
// The model a save writes: a result built from the decisions, or one side's unit as it is.
// Every file is written under a fresh name beside its target; the targets change only when
// everything was written, the project file last.
#include <memory>
#include <string>

class CZVScratchResultScope;
class IDObject;
class IUnit;
class IZVTreeNode;

struct SZVSavePaths {
    std::string directory;
    std::string file;   // with its extension
    std::string name;   // without it
};

class CZVMergeResultingUnit {
public:
    CZVMergeResultingUnit();
    virtual ~CZVMergeResultingUnit();
    CZVMergeResultingUnit(const CZVMergeResultingUnit&) = delete;
    CZVMergeResultingUnit& operator=(const CZVMergeResultingUnit&) = delete;

    bool HasUnit() const { return m_unit != nullptr; }
    bool IsAsIs() const { return m_asIs; }
    IUnit* GetUnit() const { return m_unit; }
    // Where the last SaveTo wrote the unit; empty before.
    const std::string& GetFullFileName() const { return m_savedPath; }
    // Directory, file name and extension of the unit's own file (all empty without a unit).
    void GetPathParts(std::string& dir, std::string& file, std::string& extension) const;
    void SetAsIsUnit(IDObject* element);

    // Applies the merge into a scratch project; the unit it answers becomes the result.
    void Build(IZVTreeNode* root);
    // Writes the unit or project as paths.file into paths.directory. False with the user told why.
    bool SaveTo(const SZVSavePaths& paths, bool prepare);

    // Writes the result under its own file name into a folder of its own in the private temporary
    // folder; the written file's path is then GetFullFileName (the model keeps its own folders).
    // False (the user told) when the folder cannot be made or the result not written.
    bool SaveToTempDir();

    // A fresh folder, made exclusively in dir, for one save; empty (the user told) when none can be made.
    static std::string MakeTempDirName(const std::string& dir);

private:
    bool WriteUnit(IUnit& unit, const std::string& file);
    bool WriteProject(IUnit& project, const std::string& file);

    IUnit* m_unit = nullptr;
    bool m_asIs = false;
    bool m_madeWritable = false;
    std::unique_ptr<CZVScratchResultScope> m_scratch;   // puts the merge project back and forgets the apply
    std::string m_savedPath;
};
