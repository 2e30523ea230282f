#pragma once
// The QApplication of the window benchmarks: offscreen, Fusion style, for the command's run.
#include <QApplication>
#include <QStyleFactory>

class BenchGuiApp {
public:
    // The platform is chosen before the application reads it.
    BenchGuiApp() : m_app((qputenv("QT_QPA_PLATFORM", "offscreen"), s_argc), s_argv)
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

private:
    static inline int s_argc = 1;
    static inline char s_name[] = "zv_bench";
    static inline char* s_argv[] = {s_name, nullptr};
    QApplication m_app;
};
