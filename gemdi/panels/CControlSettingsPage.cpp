/*
 * Gives settings pages their shared plumbing: guarded property access on the hosted control and
 * radio groups addressed by their first control id. UpdateData reaches a derived page through
 * DoDataExchange, which reduces the exchange object to a direction flag for Exchange.
 * AddRadioGroup records each group in m_groups, and CheckedRadio and CheckRadio look it up there,
 * so a group must be added before it is read or set.
 */
#include "gemdi/panels/CControlSettingsPage.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gemdi/res/ZVPanelPictures.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CDataExchange.h"
#include "platform/fx/COleControl.h"
#include "platform/geditor/CAxWindow.h"

CControlSettingsPage::CControlSettingsPage(unsigned templateId, CAxWindow* window, CGIControl* graphicItem)
    : CPropertyPage(templateId, QString::fromUtf8(ZVStringTable::get(42897).data())), m_window(window),
      m_graphicItem(graphicItem)
{
    // AddRadioGroup appends its boxes to this layout, so it has to exist before a derived
    // constructor adds a group.
    setLayout(new QVBoxLayout);
}

void CControlSettingsPage::DoDataExchange(CDataExchange* dx) { Exchange(dx->m_bSaveAndValidate); }

bool CControlSettingsPage::GetShort(DISPID dispid, int& value) const
{
    COleControl* control = m_window ? m_window->GetControl() : nullptr;
    COleVariant v;
    // The conversion works on a local variant, so the caller's value changes only after every step
    // has succeeded.
    if (!control || !control->GetProperty(dispid, v) || !v.ChangeType(VT_I2)) return false;
    value = static_cast<int16_t>(v.intVal());
    return true;
}

bool CControlSettingsPage::GetBool(DISPID dispid, bool& value) const
{
    COleControl* control = m_window ? m_window->GetControl() : nullptr;
    COleVariant v;
    if (!control || !control->GetProperty(dispid, v) || !v.ChangeType(VT_BOOL)) return false;
    value = v.boolVal();
    return true;
}

void CControlSettingsPage::Put(DISPID dispid, const COleVariant& value) const
{
    if (COleControl* control = m_window ? m_window->GetControl() : nullptr) control->SetProperty(dispid, value);
}

QGroupBox* CControlSettingsPage::AddRadioGroup(const QString& title, int firstId, const std::vector<QString>& texts,
                                               const std::vector<int>& pictures)
{
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    auto* group = new QButtonGroup(box);
    for (size_t i = 0; i < texts.size(); ++i) {
        auto* button = new QRadioButton(texts[i], box);
        button->setObjectName(QString::number(firstId + static_cast<int>(i)));
        // The group id is the zero-based index, while the object name holds the control id;
        // CheckedRadio therefore returns an index.
        group->addButton(button, static_cast<int>(i));
        // Five buttons fill a row, each followed by a column for its picture. Index 7 lands in row
        // 1, column 4, with its picture in column 5.
        const int row = static_cast<int>(i) / 5;
        const int column = 2 * (static_cast<int>(i) % 5);
        grid->addWidget(button, row, column);
        if (i < pictures.size()) {
            auto* picture = new QLabel(box);
            picture->setObjectName(QStringLiteral("picture%1").arg(firstId + static_cast<int>(i)));
            picture->setProperty("pictureId", pictures[i]);
            picture->setPixmap(QPixmap::fromImage(ZVPanelPicture(pictures[i])));
            grid->addWidget(picture, row, column + 1);
        }
    }
    m_groups.emplace_back(firstId, group);
    layout()->addWidget(box);
    return box;
}

int CControlSettingsPage::CheckedRadio(int firstId) const
{
    for (const auto& [id, group] : m_groups)
        if (id == firstId) return group->checkedId();
    return -1;
}

void CControlSettingsPage::CheckRadio(int firstId, int index)
{
    for (const auto& [id, group] : m_groups) {
        if (id != firstId) continue;
        if (QAbstractButton* button = group->button(index)) {
            button->setChecked(true);
            return;
        }
        // An index without a button clears the group. An exclusive group does not let its checked
        // button be unchecked, so exclusivity is lifted for the loop and then restored.
        group->setExclusive(false);
        for (QAbstractButton* b : group->buttons()) b->setChecked(false);
        group->setExclusive(true);
    }
}
