/*
 * The colour is held in m_color and the button only shows it as a painted swatch. Code and user
 * both change it through SetColor, which repaints, but only a pick that really changes the colour
 * goes on to NotifyChanged.
 */
#include "platform/gui/COptionTreeItemColor.h"

#include <QColorDialog>
#include <QPixmap>
#include <QToolButton>

namespace {

COptionTreeItemColor::Picker& picker()
{
    static COptionTreeItemColor::Picker p;
    return p;
}

// Red is the low byte: 0x00FF8000 becomes red 0, green 128, blue 255.
QColor toQColor(std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
std::uint32_t fromQColor(const QColor& c)
{
    return (std::uint32_t(c.blue()) << 16) | (std::uint32_t(c.green()) << 8) | std::uint32_t(c.red());
}

bool pickWithDialog(QWidget* parent, std::uint32_t& color)
{
    const QColor chosen = QColorDialog::getColor(toQColor(color), parent);
    // The dialog reports cancelling as an invalid colour.
    if (!chosen.isValid()) return false;
    color = fromQColor(chosen);
    return true;
}

constexpr int kSwatchWidth = 40;
constexpr int kSwatchHeight = 12;

} // namespace

void COptionTreeItemColor::SetPicker(Picker p) { picker() = std::move(p); }

void COptionTreeItemColor::SetColor(std::uint32_t color)
{
    // The top byte is dropped here, so OnPick can compare colours by their lower 24 bits.
    m_color = color & 0x00FFFFFFu;
    Paint();
}

void COptionTreeItemColor::OnPick()
{
    // The picker works on a copy, so cancelling leaves m_color as it was.
    std::uint32_t color = m_color;
    const bool chosen = picker() ? picker()(Editor(), color) : pickWithDialog(Editor(), color);
    if (!chosen || (color & 0x00FFFFFFu) == m_color) return;
    SetColor(color);
    NotifyChanged();
}

QWidget* COptionTreeItemColor::CreateEditor(QWidget* parent)
{
    m_button = new QToolButton(parent);
    m_button->setIconSize(QSize(kSwatchWidth, kSwatchHeight));
    m_button->setAutoRaise(true);
    connect(m_button, &QToolButton::clicked, this, [this] { OnPick(); });
    Paint();
    return m_button;
}

void COptionTreeItemColor::Paint()
{
    // Before the editor exists there is nothing to paint; CreateEditor paints the stored colour
    // later.
    if (!m_button) return;
    QPixmap swatch(kSwatchWidth, kSwatchHeight);
    swatch.fill(toQColor(m_color));
    m_button->setIcon(QIcon(swatch));
}
