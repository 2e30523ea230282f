/*
 * Paints the splash picture for a tool locale instead of loading one. The locale name selects a
 * table row, whose colour fills the image and whose label, if it has one, goes in the lower left
 * corner; the leaves and the texts are the same for each row. Both public functions use the same
 * lookup, so the colour reported is the colour painted.
 */
#include "gemdi/res/ZVSplashPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace {

struct LocalePicture {
    std::string_view locale;
    QRgb background;
    const char* edition;
};

// Exact comparison of the locale name; the last row serves every other locale.
constexpr LocalePicture kPictures[] = {
    {"KO", 0x2E5A3C, "KO"},
    {"TW", 0x5A2E46, "TW"},
    {"CN", 0x5A452E, "CN"},
    {{}, 0x23395B, ""},
};

const LocalePicture& pictureOf(std::string_view locale)
{
    for (const LocalePicture& p : kPictures)
        if (!p.locale.empty() && p.locale == locale) return p;
    // An unknown name, or one in another case such as "ko", ends here, so the fallback row must
    // stay last.
    return kPictures[std::size(kPictures) - 1];
}

} // namespace

QColor ZVSplashBackground(std::string_view toolLocaleName) { return QColor(pictureOf(toolLocaleName).background); }

QImage ZVSplashImage(std::string_view toolLocaleName)
{
    const LocalePicture& picture = pictureOf(toolLocaleName);
    QImage image(kZVSplashWidth, kZVSplashHeight, QImage::Format_RGB32);
    const QColor background(picture.background);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Two vine leaves over a band that fades to white.
    QLinearGradient band(0, 300, 0, kZVSplashHeight);
    band.setColorAt(0, background);
    band.setColorAt(1, background.lighter(160));
    // The band begins in the plain background colour, so it shows no upper edge, and is 503 - 300
    // = 203 pixels high, ending where the gradient ends.
    p.fillRect(0, 300, kZVSplashWidth, kZVSplashHeight - 300, band);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8CC63F));
    p.drawEllipse(QRectF(60, 70, 120, 60));
    p.setBrush(QColor(0x5FA030));
    p.drawEllipse(QRectF(110, 120, 100, 50));
    // Text is drawn with the pen, which was switched off for the leaves.
    p.setPen(Qt::white);
    QFont title;
    title.setPixelSize(64);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 180, kZVSplashWidth, 90), Qt::AlignCenter, QStringLiteral("ZeltaVine"));
    QFont small;
    small.setPixelSize(18);
    p.setFont(small);
    p.drawText(QRect(0, 270, kZVSplashWidth, 30), Qt::AlignCenter,
               QStringLiteral("Model comparison and merge"));
    if (*picture.edition) p.drawText(QRect(20, kZVSplashHeight - 40, 100, 30), Qt::AlignLeft, picture.edition);
    return image;
}
