#pragma once
// The "Settings" page of the scale controls: minimum, maximum and number of divisions of the
// hosted control (dispids by the element's metaclass) and, for in/out elements, the direction.
#include <cstdint>

#include "platform/fx/CFxDispatch.h"
#include "platform/fx/CPropertyPage.h"

class CAxWindow;
class CGIControl;

inline constexpr unsigned IDD_SETTINGS_INOUT = 447;
inline constexpr unsigned IDD_SETTINGS = 453;
inline constexpr int IDC_MINIMUM = 1236;
inline constexpr int IDC_MAXIMUM = 1237;
inline constexpr int IDC_DIVISIONS = 1238;
inline constexpr int IDC_DIRECTION_IN = 5455;
inline constexpr int IDC_DIRECTION_OUT = 5456;
inline constexpr int IDC_DIRECTION_INOUT = 5457;

class CBubbleKnobSettingsPage : public CPropertyPage {
public:
    // Without item or window: the defaults, template 447.
    CBubbleKnobSettingsPage(CAxWindow* window = nullptr, CGIControl* item = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    bool OnApply() override;

    void LoadFromControl();

    // The fields (minimum and maximum are doubles for the meter's double properties).
    double m_minimum = 10.0;
    double m_maximum = 100.0;
    int16_t m_divisions = 10;
    int m_direction = 0;
    bool IsInOut() const { return m_inOut; }
    DISPID MinimumDispid() const { return m_minId; }

private:
    void BuildTemplate();
    CFxDispatch* Control() const;
    bool ChooseDispids();

    CGIControl* m_item;
    CAxWindow* m_window;
    DISPID m_minId = 0, m_maxId = 0, m_divId = 0;
    bool m_doubles = false; // the meter's minimum and maximum are doubles
    bool m_inOut;
};
