/*
 * Moves values between a page's controls and its variables, in the direction m_bSaveAndValidate
 * gives: loading writes the control, saving reads it. An exchange first prepares its control, so
 * that a failure can put the focus there. Text that cannot be converted shows a message and leaves
 * through Fail, which does not return, so the variable keeps its old value.
 */
#include "platform/fx/CDataExchange.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QLocale>
#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/fx/CPropertyPage.h"
#include "platform/fx/FxTexts.h"
#include "platform/util/QlNotify.h"

QWidget* CDataExchange::PrepareCtrl(int id)
{
    m_idLastControl = id;
    return m_pDlgWnd->GetDlgItem(id);
}

namespace {
template <class T> void exchangeReal(CDataExchange* dx, int id, T& value, int digits)
{
    auto* edit = qobject_cast<QLineEdit*>(dx->PrepareCtrl(id));
    if (!edit) return;
    const QLocale locale;
    if (!dx->m_bSaveAndValidate) {
        // Showing only the digits the type holds reliably makes a float 0.1 appear as 0.1, not as
        // 0.100000001490116.
        edit->setText(locale.toString(double(value), 'g', digits).remove(locale.groupSeparator()));
        return;
    }
    bool ok = false;
    const double v = locale.toDouble(edit->text().trimmed(), &ok);
    // Empty text already fails to parse. The range test matters for float: 1e39 is a valid double
    // but exceeds float's maximum of about 3.4e38.
    if (!ok || !std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<T>::max())) {
        notifyUser(FxText::EnterNumber, 2);
        dx->Fail();
    }
    value = static_cast<T>(v);
}
} // namespace

void DDX_Text(CDataExchange* dx, int id, float& value) { exchangeReal(dx, id, value, FLT_DIG); }
void DDX_Text(CDataExchange* dx, int id, double& value) { exchangeReal(dx, id, value, DBL_DIG); }

void DDX_Text(CDataExchange* dx, int id, int16_t& value)
{
    auto* edit = qobject_cast<QLineEdit*>(dx->PrepareCtrl(id));
    if (!edit) return;
    if (!dx->m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    if (!ok || v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) {
        notifyUser(FxText::EnterInteger, 2);
        dx->Fail();
    }
    value = static_cast<int16_t>(v);
}

void DDX_Radio(CDataExchange* dx, int firstId, int& value)
{
    dx->PrepareCtrl(firstId);
    std::vector<QAbstractButton*> group;
    // The first id without a button ends the group: with buttons 10, 11 and 12 and none at 13,
    // value 1 means button 11. A button added with id 13 would join the group.
    for (int id = firstId;; ++id) {
        auto* button = qobject_cast<QAbstractButton*>(dx->m_pDlgWnd->GetDlgItem(id));
        if (!button) break;
        group.push_back(button);
    }
    if (!dx->m_bSaveAndValidate) {
        for (std::size_t i = 0; i < group.size(); ++i) group[i]->setChecked(int(i) == value);
        return;
    }
    // Stays -1 when no button is checked.
    value = -1;
    for (std::size_t i = 0; i < group.size(); ++i)
        if (group[i]->isChecked()) value = int(i);
}

void DDV_MinMaxShort(CDataExchange* dx, int16_t value, int16_t min, int16_t max)
{
    // Belongs after the DDX_Text of the same control, because Fail focuses the control prepared
    // last.
    if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
    notifyUser(QString::fromUtf8(FxText::IntegerRange).arg(min).arg(max).toStdString(), 2);
    dx->Fail();
}
