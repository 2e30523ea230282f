#pragma once
// The engine's access to graphic items, over the graphic-item library. install() makes the
// process-wide instance; tests may make their own, which is the instance while it lives.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gemdi/engine/manager/IZVCGIFacade.h"

class CZVCGIFasadeImplementation : public IZVCGIFacade {
public:
    // What copying into the merged chart needs of the diagram and graphic-item nodes; each answers
    // null while those nodes are not there.
    struct MergeLookups {
        // The diagram the merge builds for the compared diagram (merged graphically or not).
        std::function<IDObject*(IDObject* comparedDiagram)> targetDiagram;
        // The element of the merged model already made for a compared model element.
        std::function<IDObject*(IDObject* modelElement)> mergedElement;
        // The merged counterpart recorded for a compared item.
        std::function<IDObject*(IDObject* item)> mergedItem;
    };

    CZVCGIFasadeImplementation() = default;
    ~CZVCGIFasadeImplementation() override = default;

    // The process-wide instance, made and registered on the first call.
    static CZVCGIFasadeImplementation& install();
    void setMergeLookups(MergeLookups lookups) { m_lookups = std::move(lookups); }

    // The names the excluded-types setting value lists: runs between ",; " separators.
    static std::vector<std::string> splitExcludedTypes(std::string_view value);

protected:
    void doAlignLifelines(IZVTreeNode* sequenceDiagramNode) override;
    bool doSameCompartmentName(IDObject* a, IDObject* b) override;
    void doSetModelObject(IDObject* item, IDObject* element) override;
    bool doIsMergeableGraphic(IDObject* object) override;
    void doGetMessageExecutions(IDObject* message, bool wantSource, IDObject*& sourceExec, IDObject*& targetExec,
                                bool wantTarget, IDObject*& sourceGraphic, IDObject*& targetGraphic) override;
    IDObject* doCloneGraphicIntoMergedChart(const IZVCmpObject& item) override;
    void doDeleteGraphic(IDObject* item) override;
    void doSyncSequenceChartIds(IDObject* first, IDObject* second, IDObject* third) override;
    IDObject* doGetModelObject(IDObject* item) override;
    void doGetGraphicName(std::string& out, IDObject* object) override;
    IDObject* doFindStateChartGraphic(IDObject* statechartDiagram) override;
    void doGetGraphicDescription(std::string& out, IDObject* item) override;
    bool doHaveSameCompareNode(IDObject* a, IDObject* b) override;
    bool doHasNoModelObject(IDObject* object) override;
    bool doIsGraphic(IDObject* object) override;
    bool doIsComparableGraphic(IDObject* object) override;
    bool doIsTransitionGraphic(IDObject* object) override;

private:
    // The excluded names of the open comparison, read from its settings on first use.
    const std::vector<std::string>& excludedTypes();

    MergeLookups m_lookups;
    std::uint64_t m_excludedFor = 0;   // serial of the comparison the list was read for; 0 none
    std::vector<std::string> m_excluded;
};

// The sequence chart of a sequence diagram; null for any other object.
class CGIMscChart;
CGIMscChart* getSequenceChart(IDObject* object);
