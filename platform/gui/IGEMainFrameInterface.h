#pragma once
// The main window as the graphic editor reaches it: diagram windows, the view-name registry, the
// editor's context-menu items and selection changes. Constructing an implementation registers it.
#include <string>

#include "platform/gui/CPopUpItem.h"

class CGIChart;
class CObject;

class IGEMainFrameInterface {
public:
    // The registered main frame of the graphic editor, or null.
    inline static IGEMainFrameInterface* m_instance = nullptr;

    // The editor's kinds of diagram.
    enum DiagramType {
        NoDiagram = 0,
        Activity = 1,
        Collaboration = 3,
        Component = 4,
        Deployment = 5,
        ObjectModel = 6,
        Sequence = 7,
        StateChart = 8,
        Structure = 9,
        UseCase = 10,
        Panel = 11,
        Timing = 12,
    };

    IGEMainFrameInterface() { m_instance = this; }
    virtual ~IGEMainFrameInterface()
    {
        if (m_instance == this) m_instance = nullptr;
    }
    IGEMainFrameInterface(const IGEMainFrameInterface&) = delete;
    IGEMainFrameInterface& operator=(const IGEMainFrameInterface&) = delete;

    // Before a diagram view's context menu is shown: the frame appends its entries to the list;
    // after it was built: the frame takes them out again.
    virtual void AddDiagramPopupItems(CPopUpItemList& popup) = 0;
    virtual void RemoveDiagramPopupItems(CPopUpItemList& popup) = 0;
    virtual void RequestHideFeaturesView() = 0;
    virtual int OpenDiagramView(CGIChart* chart, const std::string& name) = 0;
    virtual int OpenDiagramViewAsMerged(CGIChart* chart, const std::string& name) = 0;
    virtual void AddViewName(const void* key, const std::string& name, CObject* object) = 0;
    virtual void RemoveViewName(const void* key, const std::string& name) = 0;
    virtual void OnSelectionChanged() = 0;
};
