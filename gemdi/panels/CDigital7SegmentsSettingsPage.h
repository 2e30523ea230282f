/*
 * Declares a page whose single field moves between the radio group and the control's style
 * property.
 */
#pragma once
// The seven-segment display's "Settings": styles 0 to 4.
#include "gemdi/panels/CControlSettingsPage.h"

class CDigital7SegmentsSettingsPage : public CControlSettingsPage {
public:
    CDigital7SegmentsSettingsPage(CAxWindow* window, CGIControl* graphicItem);

    bool OnInitDialog() override;
    bool OnApply() override;

    // Stays -1, meaning no button, until the property is read.
    int m_style = -1;

protected:
    void Exchange(bool saveAndValidate) override;
};
