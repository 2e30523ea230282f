/*
 * Draws the toolbar icons in code instead of loading image files. A command id is looked up in a
 * table that gives shape, colour and letter, and these go into an icon engine. The engine paints a
 * small pixmap when one is first needed, keeps it, and answers later requests from it.
 */
#include "gemdi/browser/frame/ZVToolbarPictures.h"

#include "gemdi/browser/frame/ZVFrameCommands.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <optional>

namespace {

// First and Last are the Up and Down arrows with a bar at the tip, and Letter is a filled tile
// with one character on it.
enum class Shape { Square, Right, Left, Up, Down, First, Last, Letter, Circle, Bars };

// The letter is read for Shape::Letter only and is 0 in the other rows.
struct Picture {
    unsigned command;
    Shape shape;
    QRgb colour;
    char letter;
};

// Colours are written as 0xAARRGGBB, and the leading ff makes them opaque. The search stops at the
// first row with the command, so a second row for the same command would have no effect.
constexpr Picture kPictures[] = {
    {ID_ZV_START_MERGE, Shape::Letter, 0xff2e7d32, 'M'},
    {ID_ZV_TAKE_FROM_LEFT, Shape::Left, 0xff1565c0, 0},
    {ID_ZV_TAKE_FROM_RIGHT, Shape::Right, 0xffc62828, 0},
    {ID_ZV_SYNCHRONIZED_SCROLLING, Shape::Bars, 0xff6a1b9a, 0},
    {ID_ZV_HIGHLIGHT_DIFFERENCES, Shape::Circle, 0xfff9a825, 0},
    {ID_ZV_FIRST_DIFF, Shape::First, 0xff00838f, 0},
    {ID_ZV_NEXT_DIFF, Shape::Down, 0xff00838f, 0},
    {ID_ZV_PREV_DIFF, Shape::Up, 0xff00838f, 0},
    {ID_ZV_LAST_DIFF, Shape::Last, 0xff00838f, 0},
    {ID_ZV_NEXT_CONFLICT, Shape::Down, 0xffd84315, 0},
    {ID_ZV_PREV_CONFLICT, Shape::Up, 0xffd84315, 0},
    {ID_FILE_PRINT_PREVIEW, Shape::Letter, 0xff455a64, 'V'},
    {ID_ZV_PRINT_ACTIVE, Shape::Letter, 0xff455a64, 'P'},
    {ID_ZV_ZOOM_IN, Shape::Letter, 0xff37474f, '+'},
    {ID_ZV_ZOOM_OUT, Shape::Letter, 0xff37474f, '-'},
    {ID_ZV_ZOOM_TO_SELECTION, Shape::Square, 0xff37474f, 0},
    {ID_ZV_PAN, Shape::Bars, 0xff37474f, 0},
    {ID_ZV_ZOOM_TO_FIT, Shape::Letter, 0xff37474f, 'F'},
    {ID_ZV_UNDO_ZOOM, Shape::Left, 0xff37474f, 0},
    {ID_ZV_ZOOM_LAST, Shape::Letter, 0xff37474f, 'Z'},
    {ID_ZV_UNDO, Shape::Left, 0xff5d4037, 0},
    {ID_ZV_REDO, Shape::Right, 0xff5d4037, 0},
};

QPainterPath triangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

// Works on a 16 by 16 grid, and the coordinates below are pixels of it. It creates a QPixmap,
// which needs a running QGuiApplication.
QIcon paintNow(Shape shape, QColor colour, char letter)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so without this the area around the shape could show
    // garbage.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    switch (shape) {
    case Shape::Square: p.drawRect(3, 3, 10, 10); break;
    case Shape::Right: p.drawPath(triangle({4, 2}, {13, 8}, {4, 14})); break;
    case Shape::Left: p.drawPath(triangle({12, 2}, {3, 8}, {12, 14})); break;
    case Shape::Up: p.drawPath(triangle({2, 12}, {8, 3}, {14, 12})); break;
    case Shape::Down: p.drawPath(triangle({2, 4}, {8, 13}, {14, 4})); break;
    // The bar covers y 2 to 4 and the arrow's tip is at y 6, which leaves a gap of two pixels.
    // Last mirrors this, with the tip at y 10 and the bar from y 12.
    case Shape::First:
        p.drawRect(2, 2, 12, 2);
        p.drawPath(triangle({2, 14}, {8, 6}, {14, 14}));
        break;
    case Shape::Last:
        p.drawRect(2, 12, 12, 2);
        p.drawPath(triangle({2, 2}, {8, 10}, {14, 2}));
        break;
    case Shape::Circle: p.drawEllipse(2, 2, 12, 12); break;
    case Shape::Bars:
        p.drawRect(2, 3, 5, 10);
        p.drawRect(9, 3, 5, 10);
        break;
    case Shape::Letter: {
        p.drawRoundedRect(1, 1, 14, 14, 3, 3);
        // Text is drawn with the pen, which was switched off above for the shapes; without a new
        // one the letter would not show.
        p.setPen(Qt::white);
        QFont font = p.font();
        // A pixel size keeps the letter fitting the 14 pixel tile whatever the screen's dots per
        // inch.
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QChar(letter)));
        break;
    }
    }
    return QIcon(pixmap);
}

// Paints the picture the first time it is asked for: a run that shows no toolbar (a batch run)
// never pays for the pictures, nor for the font database their letters would load.
class LazyPictureEngine : public QIconEngine {
public:
    LazyPictureEngine(Shape shape, QColor colour, char letter) : m_shape(shape), m_colour(colour), m_letter(letter) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Painting goes through the inner QIcon, which also derives the look of modes such as
        // disabled from the one pixmap.
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // QIcon shrinks a pixmap but does not enlarge it, so a request for 32 by 32 is still
        // answered with at most 16 by 16.
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Answered without calling icon(), so a mere null check does not set off the painting.
    bool isNull() override { return false; }
    // The copy takes over a picture that is already painted; a copy made earlier paints its own
    // when needed.
    QIconEngine* clone() const override { return new LazyPictureEngine(*this); }
    QString key() const override { return QStringLiteral("ZVToolbarPicture"); }

private:
    const QIcon& icon()
    {
        // Every size and paint request comes through here, so whichever is first does the
        // painting. Filling m_icon is also why this method is not const.
        if (!m_icon) m_icon = paintNow(m_shape, m_colour, m_letter);
        return *m_icon;
    }

    Shape m_shape;
    QColor m_colour;
    char m_letter;
    std::optional<QIcon> m_icon;
};

// The QIcon takes ownership of the engine and deletes it with its last copy.
QIcon draw(Shape shape, QColor colour, char letter) { return QIcon(new LazyPictureEngine(shape, colour, letter)); }

} // namespace

QIcon ZVToolbarPictures::icon(unsigned command)
{
    for (const Picture& picture : kPictures)
        if (picture.command == command) return draw(picture.shape, QColor::fromRgba(picture.colour), picture.letter);
    // A command without a row still gets an icon, a blue-grey square, so a missing entry shows on
    // the toolbar and not as an empty button.
    return draw(Shape::Square, QColor(0x60, 0x7d, 0x8b), 0);
}

// The same circle as the table's ID_ZV_HIGHLIGHT_DIFFERENCES row, in grey, so only the colour
// tells the two states apart.
QIcon ZVToolbarPictures::highlightOff() { return draw(Shape::Circle, QColor(0x9e, 0x9e, 0x9e), 0); }
