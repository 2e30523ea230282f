// The grid's font and picture editors.
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "gemdi/panels/propertybrowser/CGEPropBrowseWnd.h"
#include "gemdi/panels/propertybrowser/CGEProperty.h"
#include "gemdi/panels/propertybrowser/GEEditorDialogs.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/COleFont.h"
#include "platform/fx/COlePicture.h"
#include "platform/util/QlNotify.h"

namespace {
constexpr unsigned kIconUnreadable = 46527;
constexpr unsigned kPictureNotMade = 46528;
constexpr unsigned kPictureUnreadable = 48215;
constexpr unsigned kPictureFilter = 47311;

void say(unsigned id) { notifyUser(ZVStringTable::get(id), 2); }

// The filter's "name|patterns|..." pairs in Qt's form, without the enhanced metafiles this platform
// has no reader for.
QString qtFilter()
{
    const QStringList parts = QString::fromUtf8(ZVStringTable::get(kPictureFilter)).split(u'|', Qt::SkipEmptyParts);
    QStringList filters;
    // Takes the parts in pairs, so a last name without patterns is dropped. "Pictures
    // (*.bmp;*.emf)|*.bmp;*.emf" becomes "Pictures (*.bmp)": the name is cut at its bracket and
    // the remaining patterns are put in a new one.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';');
        patterns.removeIf([](const QString& p) { return p.endsWith(QLatin1String(".emf"), Qt::CaseInsensitive); });
        // A pair that held nothing but .emf patterns disappears from the dialog.
        if (patterns.isEmpty()) continue;
        QString name = parts[i];
        name.replace(QLatin1String(";*.emf"), QString());
        name.replace(u';', u' ');
        filters << name.section(u'(', 0, 0) + u'(' + patterns.join(u' ') + u')';
    }
    return filters.join(QLatin1String(";;"));
}

int store(CGEProperty* property, std::shared_ptr<CFxDispatch> object)
{
    // The property is marked only if it accepts the object.
    if (property->SetValue(COleVariant::Dispatch(std::move(object)))) property->m_modified = 1;
    return 0;
}
} // namespace

// Starts the dialog from the stored font when the value holds a COleFont, otherwise from the
// default QFont. The choice goes into a new COleFont, so other holders of the old object see no
// change. Cancelling gives 1, for which OnOpenEditor announces nothing.
int CGEPropBrowseWnd::EditFont(CGEProperty* property)
{
    if (!property) return E_POINTER;
    QFont start;
    if (const auto* font = property->m_value.vt() == VT_DISPATCH ? dynamic_cast<const COleFont*>(property->m_value.dispVal().get()) : nullptr) {
        start = QFont(font->m_name);
        start.setPointSizeF(font->m_size > 0 ? font->m_size : 8.0);
        // QFont takes weights from 1 to 1000; a stored 0 becomes 1 and 1200 becomes 1000.
        start.setWeight(static_cast<QFont::Weight>(std::clamp<int>(font->m_weight, 1, 1000)));
        start.setItalic(font->m_italic);
        start.setUnderline(font->m_underline);
        start.setStrikeOut(font->m_strikethrough);
    }
    const std::optional<QFont> chosen = GEEditorDialogs::ChooseFont(start, parentWidget());
    if (!chosen) return 1;
    auto font = std::make_shared<COleFont>(chosen->family(), chosen->pointSizeF(), static_cast<int16_t>(chosen->weight()));
    font->m_italic = chosen->italic();
    font->m_underline = chosen->underline();
    font->m_strikethrough = chosen->strikeOut();
    return store(property, std::move(font));
}

// The file's suffix alone, in either case, picks the loader: "a.Bmp" goes to LoadBitmapPicture. An
// unknown suffix ends like a cancelled dialog, with 1 and no message.
int CGEPropBrowseWnd::EditPicture(CGEProperty* property)
{
    if (!property) return E_POINTER;
    const QString path = GEEditorDialogs::ChoosePictureFile(qtFilter(), this);
    if (path.isEmpty()) return 1;
    const QString ext = QFileInfo(path).suffix();
    if (ext.compare(QLatin1String("ICO"), Qt::CaseInsensitive) == 0) return LoadIconPicture(property, path);
    if (ext.compare(QLatin1String("BMP"), Qt::CaseInsensitive) == 0) return LoadBitmapPicture(property, path);
    // Still handled although qtFilter offers no such pattern, so that a path with this suffix gets
    // a message.
    if (ext.compare(QLatin1String("EMF"), Qt::CaseInsensitive) == 0) return LoadMetafilePicture(property, path);
    return 1;
}

int CGEPropBrowseWnd::LoadIconPicture(CGEProperty* property, const QString& path)
{
    QImageReader reader(path, "ICO");
    // Reads a single image, even from an icon file that holds several sizes.
    const QImage icon = reader.read();
    if (icon.isNull()) {
        say(kIconUnreadable);
        // The user has been told by now, so callers need only see a result other than 0; the
        // property keeps its old value.
        return E_FAIL;
    }
    return store(property, std::make_shared<COlePicture>(PICTYPE_ICON, icon));
}

int CGEPropBrowseWnd::LoadBitmapPicture(CGEProperty* property, const QString& path)
{
    QImage bitmap;
    if (!bitmap.load(path, "BMP")) {
        say(kPictureUnreadable);
        return E_FAIL;
    }
    // The image is moved into the picture, so bitmap must not be used after this.
    return store(property, std::make_shared<COlePicture>(PICTYPE_BITMAP, std::move(bitmap)));
}

int CGEPropBrowseWnd::LoadMetafilePicture(CGEProperty*, const QString&)
{
    // no reader of enhanced metafiles here: no picture can be made of one
    say(kPictureNotMade);
    // Fails without touching the property, which is why neither parameter is named.
    return E_FAIL;
}
