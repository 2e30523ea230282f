#pragma once
// The comparison manager the program uses: it also keeps the merged elements created from
// each side during an apply, the side captions, the merge output file name, the
// merge-modified state and the savers of the merge result. One exists at a time.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gemdi/engine/manager/CZeltaVineManager.h"

class CZeltaVineResultSave;
class IDObject;
class IZVGUIManagerHost;
class IZVTreeNode;

class CZeltaVineGUIManager : public CZeltaVineManager {
public:
    explicit CZeltaVineGUIManager(std::uint32_t mode);
    ~CZeltaVineGUIManager() override;

    static CZeltaVineGUIManager* instance();

    // Also empties both lists of merged elements.
    void reset() override;
    void fixReferencesAfterLoad() override;
    void addUnit(bool left, IDObject* element) override;
    // A change refreshes the views of the comparison document.
    void setMergeModified(bool modified) override;
    bool isMergeModified() const { return m_mergeModified; }

    // The document that holds the manager (not owned; null: none).
    void setHost(IZVGUIManagerHost* host) { m_host = host; }

    // The first saver is the primary, the second the secondary; further ones are dropped.
    void addResultSaver(std::unique_ptr<CZeltaVineResultSave> saver);
    // Merge back: the primary saver.
    bool saveMergeResult();
    // Save and Save merge as: the secondary saver when there is one, else the primary.
    bool saveMergeResultToFile();
    bool isMergeBackSession() const;
    // Saving then needs no file dialog.
    bool canSaveWithoutAsking() const;

    void setMergeFileName(std::string name) { m_mergeFileName = std::move(name); }
    const std::string& getMergeFileName() const { return m_mergeFileName; }
    void setUsePseudoDocuments(bool on) { m_usePseudoDocuments = on; }
    bool usePseudoDocuments() const { return m_usePseudoDocuments; }
    void setUnitsCompare(bool on) { m_unitsCompare = on; }

    const std::string& getLeftCaption() const { return m_leftCaption; }
    const std::string& getRightCaption() const { return m_rightCaption; }
    const std::string& getBaseCaption() const { return m_baseCaption; }
    // "Left", "Right", "Base"; a non-empty name N gives N + " '" + that text + "'".
    void setSideCaptions(std::string_view leftName, std::string_view rightName, std::string_view baseName);

    // The node of node's subtree (children only, depth first) whose merged element is element.
    static IZVTreeNode* findNodeOfElement(IZVTreeNode* node, const IDObject* element);
    // Marks a unit of the merge result modified, unless it is unchanged from the side it was
    // taken from (then it keeps that unit's modified times).
    void markMergedElementModified(IDObject* element);

    const std::vector<IDObject*>& getLeftUnits() const { return m_leftUnits; }
    const std::vector<IDObject*>& getRightUnits() const { return m_rightUnits; }

    // Forgets the once-per-process setting read (tests).
    static void resetProcessCaches();

private:
    IZVTreeNode* findMergedNode(const IDObject* element);

    std::vector<IDObject*> m_leftUnits;
    std::vector<IDObject*> m_rightUnits;
    std::string m_mergeFileName;
    bool m_usePseudoDocuments = false;
    bool m_unitsCompare = false;
    bool m_mergeModified = false;
    std::unique_ptr<CZeltaVineResultSave> m_primarySaver;
    std::unique_ptr<CZeltaVineResultSave> m_secondarySaver;
    std::string m_leftCaption;
    std::string m_rightCaption;
    std::string m_baseCaption;
    IZVGUIManagerHost* m_host = nullptr;
    // Merged element -> its node, built on the first lookup after an apply (each lookup
    // would otherwise walk the whole tree once per result unit).
    std::unique_ptr<std::unordered_map<const IDObject*, IZVTreeNode*>> m_mergedNodes;
    // Set when an element is merged after the map was built: merges on several threads add
    // elements side by side, and only a lookup on the calling thread drops the map.
    std::atomic<bool> m_mergedNodesStale{false};
    // Units are added by merges on several threads.
    std::mutex m_unitsMutex;
};
