/*
 * Turns a control's properties into one line of text and sets them again from such text. An entry
 * is a name and its value, each ended by a semicolon; a font has nine value fields, a picture the
 * mark BITMAP and its encoded file. Both directions list the properties through CGEPropertyHolder,
 * and loading finds them by name. CFieldReader walks strictly forward, so a branch must consume
 * exactly the fields of its entry or the following keys are misread.
 */
#include "gemdi/panels/ControlPropertyString.h"

#include <QFile>
#include <QImage>
#include <QObject>

#include "gemdi/panels/propertybrowser/CGEPropertyHolder.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CFxDispatch.h"
#include "platform/fx/COlePicture.h"
#include "platform/graphics/IGIGraphicUtils.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"

namespace {
constexpr unsigned kNoDispatch = 46735;
constexpr unsigned kNotConvertible = 46736;
constexpr unsigned kNotApplied = 46738;
constexpr unsigned kNoControl = 46739;
constexpr unsigned kFieldUnended = 46740;
constexpr unsigned kValueHoldsSeparator = 46741;
constexpr unsigned kNoTempFolder = 46742;
constexpr unsigned kPictureUnreadable = 48215;
// Part of the text format: writer and reader both loop over it, so a change makes existing font
// entries unreadable.
constexpr int kFontMembers = 9;
const QString kBitmapMark = QStringLiteral("BITMAP");
const QString kBitmapText = QStringLiteral("(Bitmap)");

void say(unsigned id) { notifyUser(ZVStringTable::get(id), 2); }
void say(unsigned id, const QString& arg) { notifyUser(ZVStringTable::format(id, {arg.toStdString()}), 2); }

// The object a font or picture value holds; null when it holds none.
CFxDispatch* objectOf(const COleVariant& value) { return value.vt() == VT_DISPATCH ? value.dispVal().get() : nullptr; }

bool isReal(VARTYPE vt) { return vt == VT_R4 || vt == VT_R8 || vt == VT_CY; }

// Takes the value by copy, since the conversion changes its type in place. A value that does not
// convert gives an empty string.
QString textOf(COleVariant value)
{
    return value.ChangeType(VT_BSTR) ? value.strVal() : QString();
}

// The font entry: name, then its members 0 to 8 (empty where it has none).
QString fontEntry(const QString& name, const CFxDispatch& font)
{
    QString entry = name + u';';
    for (DISPID id = 0; id < kFontMembers; ++id) {
        COleVariant v;
        if (font.GetProperty(id, v)) entry += textOf(v);
        // Added even when the font has no such member, so that the reader finds nine fields in
        // their places.
        entry += u';';
    }
    return entry;
}

// The picture entry, empty when the picture is left out.
QString pictureEntry(const CGEProperty& property, CFxDispatch& object)
{
    auto* picture = dynamic_cast<COlePicture*>(&object);
    // These pictures are left out without a message; a missing temporary folder is reported.
    if (!picture || picture->GetType() != PICTYPE_BITMAP || picture->GetImage().isNull()) return QString();
    if (qlGetTempDir().empty()) {
        say(kNoTempFolder, property.m_name);
        return QString();
    }
    const QString path = GetTempBitmapPath(property.m_name);
    // The picture goes through a file, so the encoded bytes are those of a complete BMP, which
    // readPicture can write out and load again.
    if (!picture->GetImage().save(path, "BMP")) return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty()) return QString();
    std::string encoded;
    if (!IGIGraphicUtils::pTheInstance->EncodeBinaryAsText(bytes.constData(), static_cast<int>(bytes.size()), encoded))
        return QString();
    return property.m_name + u';' + kBitmapMark + u';' + QString::fromLatin1(encoded) + u';';
}

// Reads the text strictly forward, field by field.
class CFieldReader {
public:
    explicit CFieldReader(const QString& text) : m_text(text) {}
    bool AtEnd() const { return m_pos >= m_text.size(); }
    // The next field and the position behind its ";"; false (position kept) when it has none.
    bool Next(QString& field)
    {
        if (!Peek(field)) return false;
        // The extra 1 steps over the semicolon: in "A;BC;" the field A moves the position from 0
        // to 2. An empty field is valid and moves it by 1.
        m_pos += field.size() + 1;
        return true;
    }
    bool Peek(QString& field) const
    {
        const qsizetype end = m_text.indexOf(u';', m_pos);
        if (end < 0) return false;
        field = m_text.mid(m_pos, end - m_pos);
        return true;
    }
    // Says where reading stops.
    void Unended() const { say(kFieldUnended, QString::number(m_pos + 1)); }

private:
    // A reference, so the text must outlive the reader.
    const QString& m_text;
    qsizetype m_pos = 0;
};

// Applies the nine font fields to the font object; false when the text ends first.
bool readFont(CFieldReader& reader, CFxDispatch& font)
{
    for (DISPID id = 0; id < kFontMembers; ++id) {
        COleVariant current;
        font.GetProperty(id, current);
        // The type the font uses now; the text field is converted back to it before it is set.
        const VARTYPE noted = current.vt();
        COleVariant sample = COleVariant::Str(textOf(current));
        QString field;
        if (!reader.Next(field)) return false;
        // The member's current value as text shows which decimal separator conversions use here.
        FixDecimalSeparator(&sample, noted, field);
        COleVariant value = COleVariant::Str(field);
        value.ChangeType(noted);
        font.SetProperty(id, value);
    }
    return true;
}

void put(CFxDispatch& control, const CGEProperty& property)
{
    bool done = false;
    // Objects such as fonts and pictures are first set by reference; if that fails, or for plain
    // values, they are set by value.
    if (property.m_value.vt() == VT_DISPATCH) done = control.SetPropertyRef(property.m_dispid, property.m_value);
    if (!done) done = control.SetProperty(property.m_dispid, property.m_value);
    if (!done) say(kNotApplied);
}

enum class EStep { Next, Stop };

EStep readPicture(CFieldReader& reader, CGEProperty& property)
{
    QString mark;
    // Peeks, because a field other than the mark has to stay unread for the caller.
    if (!reader.Peek(mark)) {
        reader.Unended();
        return EStep::Stop;
    }
    if (mark != kBitmapMark) return EStep::Next; // the field is the next key
    reader.Next(mark);
    QString encoded;
    if (!reader.Next(encoded)) {
        reader.Unended();
        return EStep::Stop;
    }
    std::vector<std::uint8_t> bytes;
    const QByteArray latin = encoded.toLatin1();
    if (IGIGraphicUtils::pTheInstance->DecodeTextAsBinary(latin.constData(), static_cast<int>(latin.size()), bytes) <= 0) {
        say(kPictureUnreadable);
        return EStep::Stop;
    }
    if (qlGetTempDir().empty()) {
        say(kNoTempFolder, property.m_name);
        // Both picture fields are consumed by now, so loading can go on with the next key and the
        // property keeps its value.
        return EStep::Next;
    }
    const QString path = GetTempBitmapPath(property.m_name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();
    }
    QImage image;
    if (!image.load(path, "BMP")) {
        say(kPictureUnreadable);
        return EStep::Stop;
    }
    property.SetValue(COleVariant::Dispatch(std::make_shared<COlePicture>(PICTYPE_BITMAP, std::move(image))));
    return EStep::Next;
}
} // namespace

// A single blank, so a caller can tell failure from a control with nothing to save, which gives an
// empty text.
const QString kFailedPropertyString = QStringLiteral(" ");

QString GetTempBitmapPath(const QString& name)
{
    // Depends on the name alone, so saving and loading a property of the same name use the same
    // file.
    return QString::fromStdString(qlGetTempDir()) + u'/' + name + QStringLiteral(".bmp");
}

void FixDecimalSeparator(COleVariant* sample, unsigned short type, QString& text)
{
    const QString s = sample ? sample->strVal() : QString();
    if (isReal(type)) {
        // Follows the sample's separator: with "0.5" the text "1,25" becomes "1.25", and with
        // "0,5" the text "1.25" becomes "1,25". A sample without a separator, such as "3", leaves
        // the text alone.
        if (s.contains(u'.') && text.contains(u',')) text.replace(u',', u'.');
        else if (s.contains(u',') && text.contains(u'.')) text.replace(u'.', u',');
    }
    // The sample is used up here; callers cannot read it afterwards.
    if (sample) *sample = COleVariant();
}

void CollectControlProperties(QObject* control, CGEPropertyHolder& holder)
{
    // Cleared first, so a null or unsuitable control leaves an empty holder, not the entries of an
    // earlier one.
    holder.Clear();
    if (!control) return;
    auto* dispatch = dynamic_cast<CFxDispatch*>(control);
    if (!dispatch) {
        notifyUserAndAsk(ZVStringTable::get(kNoControl), QlMB::IconError, 0, 2);
        return;
    }
    holder.Load(dispatch);
}

QString SaveAXControlProperties(QObject* control)
{
    CGEPropertyHolder holder;
    CollectControlProperties(control, holder);
    QString text;
    for (int i = 0; i < holder.GetCount(); ++i) {
        const CGEProperty& property = *holder.GetAt(i);
        QString entry;
        if (property.m_kind == GEPropertyKind::Font) {
            CFxDispatch* font = objectOf(property.m_value);
            if (!font) {
                say(kNoDispatch);
                // A missing object or a failed conversion gives up the whole text, while a value
                // containing the separator loses just its own entry.
                return kFailedPropertyString;
            }
            entry = fontEntry(property.m_name, *font);
            // The name and nine members make ten semicolons. More of them mean that a semicolon
            // lies inside a value, which would shift the fields for the reader.
            if (entry.count(u';') != kFontMembers + 1) {
                say(kValueHoldsSeparator, property.m_name);
                continue;
            }
        } else if (property.m_kind == GEPropertyKind::Picture) {
            if (property.m_displayText != kBitmapText) continue;
            CFxDispatch* picture = objectOf(property.m_value);
            if (!picture) {
                say(kNoDispatch);
                return kFailedPropertyString;
            }
            entry = pictureEntry(property, *picture);
        } else {
            // Converted as a copy, so the holder's value keeps its type.
            COleVariant copy = property.m_value;
            if (!copy.ChangeType(VT_BSTR)) {
                say(kNotConvertible, property.m_name);
                return kFailedPropertyString;
            }
            if (copy.strVal().contains(u';')) {
                say(kValueHoldsSeparator, property.m_name);
                continue;
            }
            entry = property.m_name + u';' + copy.strVal() + u';';
        }
        text += entry;
    }
    return text;
}

void LoadAXControlProperties(QObject* control, const QString& text)
{
    // Tested before the properties are collected, so a null control is ignored without a message.
    if (!control) return;
    CGEPropertyHolder holder;
    CollectControlProperties(control, holder);
    auto* dispatch = dynamic_cast<CFxDispatch*>(control);
    if (!dispatch) {
        say(kNoDispatch);
        return;
    }
    CFieldReader reader(text);
    while (!reader.AtEnd()) {
        QString key;
        if (!reader.Next(key)) {
            reader.Unended();
            return;
        }
        // Text with this spelling of the key is applied to the property named LiquidColor.
        if (key == QLatin1String("LiquidColour")) key = QStringLiteral("LiquidColor");
        CGEProperty* property = nullptr;
        for (int i = 0; i < holder.GetCount() && !property; ++i)
            if (holder.GetAt(i)->m_name == key) property = holder.GetAt(i);
        // For an unknown key one value field is skipped: "Foo;1;Bar;2;" goes on at Bar.
        if (!property) {
            QString skipped;
            if (!reader.Next(skipped)) {
                reader.Unended();
                return;
            }
            continue;
        }
        if (property->m_kind == GEPropertyKind::Font) {
            CFxDispatch* font = objectOf(property->m_value);
            if (!font) {
                say(kNoDispatch);
                return;
            }
            if (!readFont(reader, *font)) {
                reader.Unended();
                put(*dispatch, *property); // the font members read so far stay
                return;
            }
        } else if (property->m_kind == GEPropertyKind::Picture) {
            if (readPicture(reader, *property) == EStep::Stop) return;
        } else {
            COleVariant sample = property->m_value;
            if (!sample.ChangeType(VT_BSTR)) say(kNotConvertible, key);
            QString field;
            if (!reader.Next(field)) {
                reader.Unended();
                return;
            }
            // The property's own type decides how the text is read, so it is taken before the
            // value is replaced.
            const VARTYPE type = property->m_value.vt();
            FixDecimalSeparator(&sample, type, field);
            COleVariant value = COleVariant::Str(field);
            if (!value.ChangeType(type)) say(kNotConvertible, key);
            property->m_value = value;
        }
        // Also reached when readPicture left the picture as it was; the control then gets back the
        // value it already had.
        put(*dispatch, *property);
    }
}
