#pragma once
// The dot-matrix display's "Settings": colour scheme and pixel size, stored as size x 9 + colour.
#include "gemdi/panels/CControlSettingsPage.h"

class CMatrixDigitalSettingsPage : public CControlSettingsPage {
public:
    CMatrixDigitalSettingsPage(CAxWindow* window, CGIControl* graphicItem);

    bool OnInitDialog() override;
    bool OnApply() override;

    int m_colour = 0;
    int m_size = 0;

protected:
    void Exchange(bool saveAndValidate) override;

private:
    void Read();
};
