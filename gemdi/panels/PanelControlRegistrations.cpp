/*
 * Holds the panel controls' identities as one constant table, built on the first call and shared
 * by later callers.
 */
#include "gemdi/panels/PanelControlRegistrations.h"

// The reference stays valid until program exit, and the views in the rows point at string
// literals, so callers may keep either without copying.
const std::vector<SPanelControlRegistration>& PanelControlRegistrations()
{
    // The class name differs in each row and can serve as a key. The class id cannot: the first
    // two rows share it, so a search by id would stop at the first.
    static const std::vector<SPanelControlRegistration> rows = {
        {"CGEAXCtrl", "{65D2E185-CACA-11D3-80FB-00C00C02203E}", "GEAXCtrl"},
        {"CMatrixDigitalDisplayCtrl", "{65D2E185-CACA-11D3-80FB-00C00C02203E}", "MatrixDigitalDisplayCtrl"},
        {"CDigital7SegmentsDisplayCtrl", "{324B9029-CA00-11D3-80FB-00C00C02203E}", "Digital7SegmentsDisplayCtrl"},
        {"CDigital7SegmentsDisplayPropPage", "{324B902A-CA00-11D3-80FB-00C00C02203E}",
         "DIGITAL7SEGMENTSDISPLAY.Digital7SegmentsDisplayPropPage.1"},
        {"COnOffSwitchCtrl", "{FD7A67A5-C3B9-11D3-80FB-00C00C02203E}", "OnOffSwitchCtrl"},
        {"COnOffSwitchPropPage", "{FD7A67A6-C3B9-11D3-80FB-00C00C02203E}", "OnOffSwitchPropPage.1"},
        {"CBitmapLEDCtrl", "{1C17CBBE-C5CF-11D3-80FB-00C00C02203E}", "CBitmapLEDCtrl"},
        {"CBitmapLEDPropPage", "{1C17CBBF-C5CF-11D3-80FB-00C00C02203E}", "BitmapLEDPropPage.1"},
        {"CLevelIndicatorCtrl", "{73B9B5C5-EFA1-11D3-80FB-00C00C02203E}", "LevelIndicatorCtrl"},
        {"CAnalogMeterHQCtrl", "{FB1DCC27-C361-11D3-8946-0040055BBDE2}", "AnalogMeterHQCtrl"},
        {"CRoundGaugeCtrl", "{3C70A365-C393-11D3-80FB-00C00C02203E}", "RoundGaugeCtrl"},
        {"CBubbleKnobCtrl", "{534EE346-073F-11D4-80FB-00C00C02203E}", "BubbleKnobCtrl"},
    };
    return rows;
}
