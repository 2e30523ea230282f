#pragma once
// A panel control's settable properties as one text, stored in its graphic item: fields each ended
// by ";": name;value; for plain values, name and the nine values of the font object for a font,
// name;BITMAP;<base64 of a .bmp file>; for a bitmap picture. docs/unit-format.md gives the format.
#include <QString>

class CFxDispatch;
class CGEPropertyHolder;
class COleVariant;
class QObject;

// Empties the holder and fills it from the control's member table.
void CollectControlProperties(QObject* control, CGEPropertyHolder& holder);
// What SaveAXControlProperties gives after a failure: " ".
extern const QString kFailedPropertyString;

// The control's text; empty for a null control or one without properties; kFailedPropertyString
// after a failure.
QString SaveAXControlProperties(QObject* control);
// Applies the text property by property; a null control gets nothing.
void LoadAXControlProperties(QObject* control, const QString& text);
// Makes the field's decimal separator that of the sample (the current value's text) for the
// types VT_R4, VT_R8 and VT_CY; clears the sample.
void FixDecimalSeparator(COleVariant* sample, unsigned short type, QString& text);
// <private temporary folder>/<name>.bmp; "/<name>.bmp" when there is no private folder.
QString GetTempBitmapPath(const QString& name);
