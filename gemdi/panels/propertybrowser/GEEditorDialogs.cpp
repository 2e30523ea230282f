/*
 * Opens the font, file and colour dialogs for the grid's editors. Each Choose function calls the
 * replacement installed by its setter if there is one and runs the Qt dialog otherwise.
 */
#include "gemdi/panels/propertybrowser/GEEditorDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

namespace GEEditorDialogs {
namespace {
FontDialog& fontDialog()
{
    // A function-local static is built on first use, so a setter works even when called during the
    // initialisation of other statics.
    static FontDialog d;
    return d;
}
FileDialog& fileDialog()
{
    static FileDialog d;
    return d;
}
ColorDialog& colorDialog()
{
    static ColorDialog d;
    return d;
}
} // namespace

void SetFontDialog(FontDialog dialog) { fontDialog() = std::move(dialog); }
void SetFileDialog(FileDialog dialog) { fileDialog() = std::move(dialog); }
void SetColorDialog(ColorDialog dialog) { colorDialog() = std::move(dialog); }

std::optional<QFont> ChooseFont(const QFont& start, QWidget* owner)
{
    if (fontDialog()) return fontDialog()(start, owner);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, start, owner);
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

QString ChoosePictureFile(const QString& filter, QWidget* owner)
{
    if (fileDialog()) return fileDialog()(filter, owner);
    return QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
}

std::optional<QColor> ChooseColor(const QColor& start, std::array<QColor, 16>& custom, QWidget* owner)
{
    if (colorDialog()) return colorDialog()(start, custom, owner);
    // Qt keeps the custom colours globally, so the caller's 16 are loaded before the dialog opens
    // and read back afterwards, even when it is cancelled.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, custom[std::size_t(i)]);
    const QColor chosen = QColorDialog::getColor(start, owner);
    for (int i = 0; i < 16; ++i) custom[std::size_t(i)] = QColorDialog::customColor(i);
    // Qt reports a cancelled dialog as an invalid colour.
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}
} // namespace GEEditorDialogs
