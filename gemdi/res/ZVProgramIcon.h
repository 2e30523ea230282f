#pragma once
// The program's icon, drawn here in the sizes windows and task bars ask for. Needs a running
// QGuiApplication (pixmaps).
#include <QColor>
#include <QIcon>

QIcon ZVProgramIcon();
// The colour the icon's square is filled with (tests find it in window frames).
QColor ZVProgramIconBackground();
