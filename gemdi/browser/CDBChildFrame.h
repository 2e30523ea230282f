#pragma once
// The child frame of a comparison document: one tab of the main frame with its browser view.
#include "platform/fx/CMDIChildWnd.h"

class CDBChildFrame : public CMDIChildWnd {
    FX_DECLARE_DYNCREATE(CDBChildFrame)
public:
    CDBChildFrame();

    // The frame became the active tab: its document's comparison is the current one.
    void OnMDIActivate(bool activate) override;
};
