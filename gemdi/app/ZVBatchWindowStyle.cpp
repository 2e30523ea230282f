/*
 * Wraps Fusion and answers every standard icon with an empty one; QApplication::setStyle takes
 * ownership of the style.
 */
#include "gemdi/app/ZVBatchWindowStyle.h"

#include <QApplication>
#include <QIcon>

ZVBatchWindowStyle::ZVBatchWindowStyle() : QProxyStyle("Fusion") {}

QIcon ZVBatchWindowStyle::standardIcon(StandardPixmap, const QStyleOption*, const QWidget*) const { return {}; }

void ZVBatchWindowStyle::install() { QApplication::setStyle(new ZVBatchWindowStyle); }
