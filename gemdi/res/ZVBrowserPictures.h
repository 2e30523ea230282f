#pragma once
// The browser's own pictures, drawn here: the strip of difference and decision icons and the
// product icon list with its overlay marks. Needs a running QGuiApplication (pixmaps).
#include <memory>

#include <QColor>
#include <QImage>

class CSuperGridImageList;

// The 23 icons of 16 x 16 pixels side by side; white is the transparent colour.
QImage ZVStateImageStrip();
// The colour an icon of the strip is drawn in (its mark's colour).
QColor ZVStateIconColour(int icon);
// The state image list from the strip; defaultDepth keeps the display's colour depth ("UseDefaultDisplayColor").
std::unique_ptr<CSuperGridImageList> ZVMakeStateImageList(bool defaultDepth);
// Bitmap 28013 as the browser and the attribute grid load it: the state image list in the display's
// default colour depth when the General switch "UseDefaultDisplayColor" is on (read once), else 24-bit.
std::unique_ptr<CSuperGridImageList> ZVLoadStateImageList();
// The product element icons (an icon per metaclass, ZVProductIcon) with the overlays 4, 5, 6, 9, 10, 11.
std::unique_ptr<CSuperGridImageList> GetQuillaneIconsList(bool small);
