/*
 * Keeps what a pane dialog needs to be reused: its first size and the enabled state of its
 * controls. Controls are found by searching the child widgets for the "controlId" property, so
 * saving, restoring, disabling and lookup by id all rest on ControlId. SaveControlStates has to
 * run before RestoreControlStates has anything to put back.
 */
#include "gemdi/browser/attrgrid/CDBModelessDialogWrapper.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

#include "gemdi/browser/attrgrid/CMainZVDialogView.h"

CDBModelessDialogWrapper::CDBModelessDialogWrapper(unsigned templateId, QWidget* parent)
    : QWidget(parent), m_templateId(templateId)
{
}

void CDBModelessDialogWrapper::SetControlId(QWidget* control, int id)
{
    control->setProperty("controlId", id);
}

int CDBModelessDialogWrapper::ControlId(const QWidget* control)
{
    bool ok = false;
    const int id = control->property("controlId").toInt(&ok);
    // A missing or non-numeric property gives 0, which the callers treat as not a control.
    return ok ? id : 0;
}

bool CDBModelessDialogWrapper::CreateInView(CMainZVDialogView*)
{
    return false;
}

void CDBModelessDialogWrapper::DisableControls(bool on)
{
    // Passing false changes nothing; controls are enabled again through RestoreControlStates.
    if (!on) return;
    for (QWidget* child : findChildren<QWidget*>())
        if (ControlId(child) > 0) child->setEnabled(false);
}

void CDBModelessDialogWrapper::OnOK()
{
    if (UpdateData()) emit Confirmed();
}

void CDBModelessDialogWrapper::GetInitialSize(int& width, int& height)
{
    // Taken once, since the pane later stretches the dialog and its current width would no longer
    // be the designed one.
    if (m_initialWidth == 0 && m_initialHeight == 0) {
        m_initialWidth = this->width();
        m_initialHeight = this->height();
    }
    width = m_initialWidth;
    height = m_initialHeight;
}

void CDBModelessDialogWrapper::SaveControlStates()
{
    m_controlStates.clear();
    // isEnabled() also reflects the parents, so saving under a disabled parent would record its
    // controls as disabled.
    for (QWidget* child : findChildren<QWidget*>())
        if (const int id = ControlId(child); id > 0) m_controlStates[id] = child->isEnabled();
}

void CDBModelessDialogWrapper::RestoreControlStates()
{
    setEnabled(true);
    for (QWidget* child : findChildren<QWidget*>()) {
        const int id = ControlId(child);
        if (id <= 0) continue;
        auto found = m_controlStates.find(id);
        if (found != m_controlStates.end()) child->setEnabled(found->second);
    }
}

QWidget* CDBModelessDialogWrapper::Control(int id) const
{
    for (QWidget* child : findChildren<QWidget*>())
        if (ControlId(child) == id) return child;
    return nullptr;
}

void CDBModelessDialogWrapper::SetControlReadOnly(int id, bool readOnly)
{
    // Id 0 would match the first child without an id, because ControlId returns 0 for it.
    if (id == 0) return;
    QWidget* control = Control(id);
    if (!control) return;
    if (readOnly) control->setEnabled(true);
    if (auto* line = qobject_cast<QLineEdit*>(control)) line->setReadOnly(readOnly);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->setReadOnly(readOnly);
    else if (auto* rich = qobject_cast<QTextEdit*>(control)) rich->setReadOnly(readOnly);
}

bool CDBNullDialog::CreateInView(CMainZVDialogView* view)
{
    setParent(view->Container());
    resize(200, 100);
    return true;
}
