#pragma once
// The saver of a merge back: prepares the result like the file saver, writes it into a folder of its
// own and hands its path to the running modelling application, the bus peer "org.quillane.Modeller"
// at "/Application": MergeBack(s path, b withDescendants, s origId, i 1).
#include <string>

#include "gemdi/app/CZeltaVineResultSaveRegular.h"

class CZVMergeResultingUnit;

class CZeltaVineResultSave2Quillane : public CZeltaVineResultSaveRegular {
public:
    CZeltaVineResultSave2Quillane(IZVTreeNode* root, bool withDescendants, std::string originId);

    // No peer, an error reply or none: 42046 with the peer's text, false. A result that cannot be
    // written is not handed over. An accepted merge back logs itself and sets the exit code to 0.
    bool Save() override;
    bool isMergeBack() const override { return true; }

    // The merge log's entry of a merge back (the report writer installs it); null: none.
    static void SetMergeBackLog(void (*log)(IZVTreeNode* root));
    static bool HasMergeBackLog();

    static constexpr const char* kPeer = "org.quillane.Modeller";
    static constexpr const char* kPeerPath = "/Application";
    static constexpr const char* kPeerInterface = "org.quillane.Modeller.Application";

private:
    bool m_withDescendants;
    std::string m_originId;
};
