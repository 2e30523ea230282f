#pragma once
// The one QApplication of a GUI test process: offscreen unless QT_QPA_PLATFORM says otherwise,
// Fusion style, a fixed font. Made on the first call, kept to the end of the process.
class QApplication;

QApplication& fxTestApplication();
