#pragma once
// The switch's "Settings": its picture pair and, for an in/out element, the data-flow direction.
#include "gemdi/panels/CControlSettingsPage.h"

class COnOffSwitchSettingsPage : public CControlSettingsPage {
public:
    COnOffSwitchSettingsPage(CAxWindow* window, CGIControl* graphicItem);

    bool OnInitDialog() override;
    bool OnApply() override;

    // The sample beside each pair's radio button: the pair's own picture.
    static int SamplePictureId(int iconSet);

    int m_iconSet = -1;
    int m_direction = 0;
    bool m_inOut = false;

protected:
    void Exchange(bool saveAndValidate) override;

private:
    void Read();
};
