#pragma once
// One exchange between a page's fields and its controls (found by their ids as object names).
// A failed save shows its message, puts the focus on the control and fails the exchange.
#include <cstdint>

class CPropertyPage;
class QWidget;

class CDataExchange {
public:
    CDataExchange(CPropertyPage& page, bool saveAndValidate) : m_pDlgWnd(&page), m_bSaveAndValidate(saveAndValidate) {}

    // The control of the id (null when the page has none), remembered for Fail.
    QWidget* PrepareCtrl(int id);
    // Focuses the last prepared control and ends the exchange (throws; UpdateData catches it).
    [[noreturn]] void Fail();

    CPropertyPage* m_pDlgWnd;
    bool m_bSaveAndValidate;
    int m_idLastControl = 0;
};

// Text edits holding numbers; a text that is no number fails a save with its message.
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, int16_t& value);
// A group of radio buttons with consecutive ids from firstId: the index of the checked one.
void DDX_Radio(CDataExchange* dx, int firstId, int& value);
// The integer-range message for min to max, shown when a save finds the value outside.
void DDV_MinMaxShort(CDataExchange* dx, int16_t value, int16_t min, int16_t max);
