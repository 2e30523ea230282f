/*
 * Edits the bounds and division count of a hosted control, plus the direction of an in/out
 * element. Values go from the control into the fields at construction and again in OnInitDialog,
 * between fields and widgets in DoDataExchange, and back to the control in OnApply. OnApply writes
 * the fields, not the widgets, so UpdateData(true) has to run before it. A table keyed by
 * metaclass supplies the dispids and the real type for reading and writing.
 */
#include "gemdi/panels/CBubbleKnobSettingsPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gemdi/panels/PanelControlMetaclass.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CDataExchange.h"
#include "platform/fx/COleControl.h"
#include "platform/geditor/CAxWindow.h"
#include "platform/graphics/CGIItems.h"
#include "platform/gui/PropertyPageFlag.h"

namespace {
constexpr unsigned kCaption = 42897;
constexpr int16_t kMinDivisions = -1;
constexpr int16_t kMaxDivisions = 10000;

// A control kind needs a row here to be edited: without one ChooseDispids fails, and neither
// loading nor applying touches the control's properties.
struct SDispids {
    EPanelMetaclass metaclass;
    DISPID minimum, maximum, divisions;
    bool doubles;
};
// Compared in this order.
constexpr SDispids kDispids[] = {
    {EPanelMetaclass::Knob, 3, 4, 1, false},
    {EPanelMetaclass::Slider, 3, 4, 1, false},
    {EPanelMetaclass::Meter, 10, 11, 9, true},
    {EPanelMetaclass::Gauge, 9, 10, 5, false},
    {EPanelMetaclass::LevelIndicator, 1, 2, 5, false},
};

QLineEdit* edit(QWidget* parent, int id)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    return e;
}
} // namespace

// A missing item counts as in/out both for the template and for m_inOut. The two conditions must
// agree, because the direction radios exist only in template 447 and DoDataExchange uses them
// whenever m_inOut is set.
CBubbleKnobSettingsPage::CBubbleKnobSettingsPage(CAxWindow* window, CGIControl* item)
    : CPropertyPage(!item || item->IsInOutControl() ? IDD_SETTINGS_INOUT : IDD_SETTINGS,
                    QString::fromUtf8(ZVStringTable::get(kCaption))),
      m_item(item), m_window(window), m_inOut(!item || item->IsInOutControl())
{
    BuildTemplate();
    LoadFromControl();
}

void CBubbleKnobSettingsPage::BuildTemplate()
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Minimum Value:"), this), 0, 0);
    grid->addWidget(edit(this, IDC_MINIMUM), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Maximum Value:"), this), 1, 0);
    grid->addWidget(edit(this, IDC_MAXIMUM), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Number of Divisions:"), this), 2, 0);
    grid->addWidget(edit(this, IDC_DIVISIONS), 2, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    if (GetTemplateId() == IDD_SETTINGS_INOUT) {
        auto* group = new QGroupBox(QStringLiteral("Control Direction"), this);
        auto* row = new QHBoxLayout(group);
        const char* texts[] = {"In", "Out", "InOut"};
        for (int i = 0; i < 3; ++i) {
            auto* radio = new QRadioButton(QString::fromLatin1(texts[i]), group);
            // Yields 5455, 5456 and 5457, so a button's offset from the first id is the direction
            // number kept in m_direction.
            radio->setObjectName(QString::number(IDC_DIRECTION_IN + i));
            row->addWidget(radio);
        }
        row->addStretch(1);
        layout->addWidget(group);
    }
    layout->addStretch(1);
}

bool CBubbleKnobSettingsPage::ChooseDispids()
{
    const EPanelMetaclass metaclass = FindPanelMetaclass(m_item ? m_item->GetMetaClassName() : std::string());
    for (const SDispids& row : kDispids)
        if (row.metaclass == metaclass) {
            m_minId = row.minimum;
            m_maxId = row.maximum;
            m_divId = row.divisions;
            m_doubles = row.doubles;
            return true;
        }
    return false;
}

CFxDispatch* CBubbleKnobSettingsPage::Control() const { return m_window ? m_window->GetControl() : nullptr; }

void CBubbleKnobSettingsPage::LoadFromControl()
{
    // An element without a row keeps all its fields, the direction included.
    if (!ChooseDispids()) return;
    if (CFxDispatch* control = Control()) {
        const VARTYPE real = m_doubles ? VT_R8 : VT_R4;
        COleVariant v;
        // Each value is read by itself: a refused get or failed conversion keeps the field's
        // present value, and the next read still runs.
        if (control->GetProperty(m_minId, v) && v.ChangeType(real)) m_minimum = v.realVal();
        if (control->GetProperty(m_maxId, v) && v.ChangeType(real)) m_maximum = v.realVal();
        if (control->GetProperty(m_divId, v) && v.ChangeType(VT_I2)) m_divisions = static_cast<int16_t>(v.intVal());
    }
    if (m_inOut && m_item) m_direction = m_item->GetDirection();
}

bool CBubbleKnobSettingsPage::OnInitDialog()
{
    LoadFromControl();
    UpdateData(false);
    return true;
}

void CBubbleKnobSettingsPage::DoDataExchange(CDataExchange* dx)
{
    if (m_doubles) {
        DDX_Text(dx, IDC_MINIMUM, m_minimum);
        DDX_Text(dx, IDC_MAXIMUM, m_maximum);
    } else {
        // Float copies make the text exchange work in the precision of the control's VT_R4 bounds.
        float minimum = static_cast<float>(m_minimum), maximum = static_cast<float>(m_maximum);
        DDX_Text(dx, IDC_MINIMUM, minimum);
        DDX_Text(dx, IDC_MAXIMUM, maximum);
        m_minimum = minimum;
        m_maximum = maximum;
    }
    DDX_Text(dx, IDC_DIVISIONS, m_divisions);
    if (m_divisions < kMinDivisions || m_divisions > kMaxDivisions) {
        // The limits are inclusive: -1 and 10000 pass, 10001 does not. The flag is cleared before
        // the range check, so it stands even if that call leaves by an exception.
        bIsPropertyPageOK = false;
        DDV_MinMaxShort(dx, m_divisions, kMinDivisions, kMaxDivisions);
    }
    if (m_inOut) DDX_Radio(dx, IDC_DIRECTION_IN, m_direction);
}

void CBubbleKnobSettingsPage::OnOK()
{
    if (UpdateData(true)) CPropertyPage::OnOK();
    else bIsPropertyPageOK = false;
}

bool CBubbleKnobSettingsPage::OnApply()
{
    CFxDispatch* control = Control();
    if (control && ChooseDispids()) {
        const auto real = [this](double v) { return m_doubles ? COleVariant::R8(v) : COleVariant::R4(static_cast<float>(v)); };
        control->SetProperty(m_minId, real(m_minimum));
        control->SetProperty(m_maxId, real(m_maximum));
        control->SetProperty(m_divId, COleVariant::I2(m_divisions));
    }
    // The direction belongs to the graphic item, so it is stored even when there is no control.
    if (m_inOut && m_item) m_item->SetDirection(m_direction);
    return true;
}
