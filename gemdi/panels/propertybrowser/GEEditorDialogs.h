#pragma once
// The standard dialogs the grid's editors open. Each is a replaceable function, so that tests answer
// them without a modal box; the defaults run the Qt dialogs.
#include <array>
#include <functional>
#include <optional>

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace GEEditorDialogs {
// The font chosen, starting at start; nothing when cancelled.
using FontDialog = std::function<std::optional<QFont>(const QFont& start, QWidget* owner)>;
// The file chosen with the filter (Qt's form); empty when cancelled.
using FileDialog = std::function<QString(const QString& filter, QWidget* owner)>;
// The colour chosen, starting at start, with the 16 custom colours edited in place; nothing when
// cancelled.
using ColorDialog = std::function<std::optional<QColor>(const QColor& start, std::array<QColor, 16>& custom, QWidget* owner)>;

void SetFontDialog(FontDialog dialog);   // empty: the default
void SetFileDialog(FileDialog dialog);
void SetColorDialog(ColorDialog dialog);

std::optional<QFont> ChooseFont(const QFont& start, QWidget* owner);
QString ChoosePictureFile(const QString& filter, QWidget* owner);
std::optional<QColor> ChooseColor(const QColor& start, std::array<QColor, 16>& custom, QWidget* owner);
} // namespace GEEditorDialogs
