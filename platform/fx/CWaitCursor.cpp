/*
 * Counts live wait-cursor objects and pushes one override cursor for each on Qt's cursor stack.
 */
#include "platform/fx/CWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
int& depth()
{
    static int d = 0;
    return d;
}
} // namespace

// Remembered per object, so the destructor pops a cursor only if this constructor pushed one.
CWaitCursor::CWaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    ++depth();
    if (m_shown) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor()
{
    --depth();
    if (m_shown && QCoreApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

bool CWaitCursor::IsActive() { return depth() > 0; }
