#pragma once
// The workbook's plain child frame: one tab of the main frame's area holding one view.
#include "platform/fx/CMDIChildWnd.h"

class SECWorksheetWnd : public CMDIChildWnd {
    FX_DECLARE_DYNCREATE(SECWorksheetWnd)
};
