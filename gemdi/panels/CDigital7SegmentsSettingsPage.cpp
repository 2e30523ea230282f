/*
 * Offers the display's styles as picture buttons whose index is the style number. The style is
 * read from dispid 2, passed through the radio group by Exchange and put back by OnApply.
 */
#include "gemdi/panels/CDigital7SegmentsSettingsPage.h"

#include <QAbstractButton>

namespace {
constexpr int kStyleGroup = 1230;
}

CDigital7SegmentsSettingsPage::CDigital7SegmentsSettingsPage(CAxWindow* window, CGIControl* graphicItem)
    : CControlSettingsPage(444, window, graphicItem)
{
    AddRadioGroup(QStringLiteral("Style:"), kStyleGroup, std::vector<QString>(5), {437, 438, 439, 440, 441});
    // the first button takes the dialog's values at once
    connect(Item<QAbstractButton>(kStyleGroup), &QAbstractButton::clicked, this, [this] { UpdateData(true); });
    // Reading here as well gives OnApply the control's own style even if OnInitDialog has not run.
    GetShort(2, m_style);
}

bool CDigital7SegmentsSettingsPage::OnInitDialog()
{
    GetShort(2, m_style);
    UpdateData(false);
    return true;
}

void CDigital7SegmentsSettingsPage::Exchange(bool save)
{
    if (save) m_style = CheckedRadio(kStyleGroup);
    else CheckRadio(kStyleGroup, m_style);
}

bool CDigital7SegmentsSettingsPage::OnApply()
{
    if (GetWindow()) Put(2, COleVariant::I2(static_cast<int16_t>(m_style)));
    return true;
}
