/*
 * Edits five LED properties through member fields that sit between the control and the widgets.
 * Read loads the fields from the control, Exchange copies them to or from the widgets according to
 * its flag, and OnApply sends them back. The widgets carry their numeric ids as object names, and
 * the property ids must match those in the LED control's member table.
 */
#include "gemdi/panels/CBitmapLEDSettingsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>

#include "gemdi/res/ZVStringTable.h"

namespace {
constexpr int kColourList = 1211;
constexpr int kStyleGroup = 1212;
constexpr int kBlackCheck = 1218;
constexpr int kStateCheck = 1219;
constexpr int kBlinkingCheck = 1235;

QString text(unsigned id) { return QString::fromUtf8(ZVStringTable::get(id).data()); }
} // namespace

CBitmapLEDSettingsPage::CBitmapLEDSettingsPage(CAxWindow* window, CGIControl* graphicItem)
    : CControlSettingsPage(442, window, graphicItem)
{
    auto* colours = new QComboBox(this);
    colours->setObjectName(QString::number(kColourList));
    layout()->addWidget(colours);
    // Six buttons without captions, one per style; the numbers are the LED's lit green picture ids
    // in style order.
    AddRadioGroup(QStringLiteral("Style"), kStyleGroup, std::vector<QString>(6), {387, 394, 401, 408, 415, 423});
    const struct {
        int id;
        const char* text;
    } checks[] = {{kBlackCheck, "Completely black when off"}, {kStateCheck, "On"}, {kBlinkingCheck, "Blinking"}};
    for (const auto& c : checks) {
        auto* box = new QCheckBox(QString::fromLatin1(c.text), this);
        box->setObjectName(QString::number(c.id));
        layout()->addWidget(box);
    }
    Read();
}

void CBitmapLEDSettingsPage::Read()
{
    GetShort(4, m_colour);
    GetBool(3, m_blackWhenOff);
    GetShort(2, m_style);
    GetBool(1, m_state);
    GetBool(5, m_blinking);
}

bool CBitmapLEDSettingsPage::OnInitDialog()
{
    Read();
    auto* colours = Item<QComboBox>(kColourList);
    // Emptied first so that a second initialisation doesn't double the entries. The list must be
    // filled before UpdateData, as Exchange checks the colour against its count.
    colours->clear();
    for (unsigned id : {49071u, 49072u, 49073u}) colours->addItem(text(id));
    colours->setCurrentIndex(0);
    UpdateData(false);
    return true;
}

void CBitmapLEDSettingsPage::Exchange(bool save)
{
    auto* colours = Item<QComboBox>(kColourList);
    auto* black = Item<QCheckBox>(kBlackCheck);
    auto* state = Item<QCheckBox>(kStateCheck);
    auto* blinking = Item<QCheckBox>(kBlinkingCheck);
    if (save) {
        m_colour = colours->currentIndex();
        m_blackWhenOff = black->isChecked();
        m_style = CheckedRadio(kStyleGroup);
        m_state = state->isChecked();
        m_blinking = blinking->isChecked();
        return;
    }
    // A colour past the end, such as 3 with three entries, selects nothing.
    colours->setCurrentIndex(m_colour < colours->count() ? m_colour : -1);
    black->setChecked(m_blackWhenOff);
    CheckRadio(kStyleGroup, m_style);
    state->setChecked(m_state);
    blinking->setChecked(m_blinking);
}

bool CBitmapLEDSettingsPage::OnApply()
{
    // Sends the fields, not the widgets, so edits count only once Exchange(true) has stored them.
    if (!GetWindow()) return true;
    Put(4, COleVariant::I2(static_cast<int16_t>(m_colour)));
    Put(3, COleVariant::Bool(m_blackWhenOff));
    Put(2, COleVariant::I2(static_cast<int16_t>(m_style)));
    Put(1, COleVariant::Bool(m_state));
    Put(5, COleVariant::Bool(m_blinking));
    return true;
}
