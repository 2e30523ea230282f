/*
 * Hosts one owned control and keeps it as large as the window through every resize.
 */
#include "platform/geditor/CAxWindow.h"

#include "platform/fx/COleControl.h"

CAxWindow::CAxWindow(QWidget* parent) : QWidget(parent) {}

CAxWindow::~CAxWindow() = default;

void CAxWindow::AttachControl(COleControl* control)
{
    // A previous control is deleted here; passing null leaves the window empty.
    delete m_control;
    m_control = control;
    if (!control) return;
    control->setParent(this);
    control->setGeometry(rect());
    control->show();
}

void CAxWindow::resizeEvent(QResizeEvent*)
{
    if (m_control) m_control->setGeometry(rect());
}
