#pragma once
// Helpers of the main-window tests over the program started on the shop example: the menu bar's
// actions as the user finds them, and a modal window handled once it is up.
#include <algorithm>
#include <functional>

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "tests/diagrams/marker/ProgramFixture.h"

namespace mainwindowtest {

// The action of the menu bar's popup of that text, after its update handlers ran.
inline QAction* menuAction(QMainWindow& window, const QString& popup, const QString& text)
{
    const QList<QAction*> tops = window.menuBar()->actions();
    const auto top = std::find_if(tops.begin(), tops.end(), [&popup](QAction* a) { return a->menu() && a->text() == popup; });
    if (top == tops.end()) return nullptr;
    QMenu* menu = (*top)->menu();
    emit menu->aboutToShow();
    const QList<QAction*> items = menu->actions();
    const auto item = std::find_if(items.begin(), items.end(), [&text](QAction* a) { return a->text() == text; });
    return item == items.end() ? nullptr : *item;
}

// Runs handle on the modal window of type W once it is shown (polled while trigger runs); answers
// whether one was seen. handle closes it.
template <class W>
bool whileModal(const std::function<void()>& trigger, const std::function<void(W&)>& handle)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* modal = dynamic_cast<W*>(QApplication::activeModalWidget()); modal && !seen) {
            seen = true;
            handle(*modal);
        }
    });
    poll.start();
    trigger();
    // A command may arrive queued.
    for (int i = 0; i < 100 && !seen; ++i) QTest::qWait(20);
    poll.stop();
    return seen;
}

} // namespace mainwindowtest
