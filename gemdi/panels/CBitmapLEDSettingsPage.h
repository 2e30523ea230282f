#pragma once
// The LED's "Settings": colour, shape, black when off, state and blinking.
#include "gemdi/panels/CControlSettingsPage.h"

class CBitmapLEDSettingsPage : public CControlSettingsPage {
public:
    CBitmapLEDSettingsPage(CAxWindow* window, CGIControl* graphicItem);

    bool OnInitDialog() override;
    // Writes all five properties.
    bool OnApply() override;

    int m_colour = 1;
    bool m_blackWhenOff = false;
    int m_style = 1;
    bool m_state = false;
    bool m_blinking = false;

protected:
    void Exchange(bool saveAndValidate) override;

private:
    void Read();
};
