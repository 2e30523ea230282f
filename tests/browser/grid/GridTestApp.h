#pragma once
// The application the widget tests run in: offscreen, Fusion style, DejaVu Sans 9.
#include <QImage>
#include <QString>

namespace gridtest {

// Where screenshots go (the build folder of these tests).
QString shotPath(const QString& name);
// A 16 x 16 image: a frame of colour around white, or filled.
QImage square(unsigned rgb, bool filled);

} // namespace gridtest
