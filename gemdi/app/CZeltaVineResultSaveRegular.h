#pragma once
// The saver that writes the merge result to a file: verifies the decisions, builds the result (or
// takes one side as it is) and writes it to the out path, or to the file the user chooses.
#include <functional>
#include <string>

#include "gemdi/engine/merge/CZeltaVineResultSave.h"

class CZVMergeResultingUnit;

// Asks for the target of a save: starts in dir with file and its extension; answers the chosen
// path (empty: cancelled) and the 1-based filter chosen.
struct SZVTargetChoice {
    std::string path;
    int filter = 1;
};
using ZVTargetChooser =
    std::function<SZVTargetChoice(const std::string& dir, const std::string& file, const std::string& extension)>;

class CZeltaVineResultSaveRegular : public CZeltaVineResultSave {
public:
    // neverAsk: a run without windows; a save without an out path then fails at once.
    CZeltaVineResultSaveRegular(IZVTreeNode* root, std::string outPath, bool serverMode, bool pseudoDocuments,
                                bool neverAsk);

    bool Save() override;
    // The last Save failed while writing (the target, the folder or a file), not on the decisions.
    bool WriteFailed() const { return m_writeFailed; }
    // Verifies and builds the result; false when there is nothing to write.
    bool PrepareResult(CZVMergeResultingUnit& result, bool allowAsIs);
    bool SaveToTarget(CZVMergeResultingUnit& result);
    void ChooseTargetFile(std::string& outPath, CZVMergeResultingUnit& result);

    // The chooser of every saver (default: the Save As dialog); an empty one restores it.
    static void SetTargetChooser(ZVTargetChooser chooser);
    // The filter text of the Save As dialog for a unit extension.
    static std::string FilterText(const std::string& extension);
    // Forgets the once-per-process DisableAsIsMergeSave read (tests).
    static void resetProcessCaches();

private:
    std::string m_outPath;
    bool m_serverMode;
    bool m_usePseudoDocuments;
    bool m_neverAsk;
    // The last save: the result was built, no target was chosen, the target written to.
    bool m_prepared = false;
    bool m_cancelled = false;
    std::string m_target;
    bool m_writeFailed = false;
};
