#include "gemdi/browser/CDBChildFrame.h"

#include "gemdi/app/CBrowserDoc.h"

CDBChildFrame::CDBChildFrame() { setObjectName("CDBChildFrame"); }

void CDBChildFrame::OnMDIActivate(bool activate)
{
    if (activate)
        if (auto* doc = dynamic_cast<CBrowserDoc*>(GetActiveDocument())) doc->ActivateManager();
    CMDIChildWnd::OnMDIActivate(activate);
}
