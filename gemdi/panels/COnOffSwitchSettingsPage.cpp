/*
 * Lets the user pick the switch's picture pair and, for an in/out element, its direction. Read
 * loads the members from the control and the graphic item, Exchange moves them to or from the
 * radio buttons, and OnApply writes them back. The radio index is itself the stored value, so the
 * order of the buttons must stay as it is.
 */
#include "gemdi/panels/COnOffSwitchSettingsPage.h"

#include "platform/graphics/CGIItems.h"

namespace {
constexpr int kSamples[10] = {340, 341, 350, 351, 352, 353, 354, 355, 356, 335};
constexpr int kStyleGroup = 1220;
constexpr int kDirectionGroup = 5455;

// False for a null item, so m_inOut being true implies that the constructor was given one.
bool inOut(CGIControl* item) { return item && item->IsInOutControl(); }
} // namespace

int COnOffSwitchSettingsPage::SamplePictureId(int iconSet) { return iconSet >= 0 && iconSet <= 9 ? kSamples[iconSet] : 0; }

COnOffSwitchSettingsPage::COnOffSwitchSettingsPage(CAxWindow* window, CGIControl* graphicItem)
    : CControlSettingsPage(inOut(graphicItem) ? 443 : 455, window, graphicItem), m_inOut(inOut(graphicItem))
{
    // Ten empty captions: the buttons are told apart by their sample pictures alone.
    AddRadioGroup(QStringLiteral("Style:"), kStyleGroup, std::vector<QString>(10), std::vector<int>(kSamples, kSamples + 10));
    if (m_inOut)
        AddRadioGroup(QStringLiteral("Control Direction"), kDirectionGroup,
                      {QStringLiteral("In"), QStringLiteral("Out"), QStringLiteral("InOut")});
    Read();
}

void COnOffSwitchSettingsPage::Read()
{
    GetShort(2, m_iconSet);
    if (m_inOut) m_direction = GetGraphicItem()->GetDirection();
}

bool COnOffSwitchSettingsPage::OnInitDialog()
{
    Read();
    // Read has to come first, since this copies the members to the buttons.
    UpdateData(false);
    return true;
}

void COnOffSwitchSettingsPage::Exchange(bool save)
{
    if (save) {
        m_iconSet = CheckedRadio(kStyleGroup);
        if (m_inOut) m_direction = CheckedRadio(kDirectionGroup);
        return;
    }
    CheckRadio(kStyleGroup, m_iconSet);
    if (m_inOut) CheckRadio(kDirectionGroup, m_direction);
}

bool COnOffSwitchSettingsPage::OnApply()
{
    // The pair goes to the control and needs its window; the direction goes to the graphic item
    // and does not.
    if (GetWindow()) Put(2, COleVariant::I2(static_cast<int16_t>(m_iconSet)));
    if (m_inOut) GetGraphicItem()->SetDirection(m_direction);
    return true;
}
