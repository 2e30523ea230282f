/*
 * Runs the setup as the initializer of a local static, so it happens once however often tests ask.
 */
#include "tests/platform/fx/FxTestApp.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <cstdlib>

QApplication& fxTestApplication()
{
    static QApplication* app = [] {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // QApplication keeps using argc and argv after construction, so they are static too.
        static int argc = 1;
        static char name[] = "fxtest";
        static char* argv[] = {name, nullptr};
        auto* made = new QApplication(argc, argv);
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QFont font("DejaVu Sans");
        font.setPixelSize(12);
        font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
        QApplication::setFont(font);
        return made;
    }();
    return *app;
}
