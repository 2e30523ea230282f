#pragma once
// The label text of a scale value from a stored format. A stored format is trusted only when it is
// literal text with "%%" and exactly one floating conversion (f F e E g G, optional flags "-+ #0",
// width and precision of at most two digits, an optional "l"); any other format gives "%.0f".
#include <QString>

bool IsSafeScaleValueFormat(const QString& format);
QString FormatScaleValue(const QString& format, double value);
