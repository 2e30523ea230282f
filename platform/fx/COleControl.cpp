/*
 * Routes Qt paint and mouse events to the overridable On... handlers and supplies stock property
 * entries for the member tables of derived controls. Both painting paths meet in OnPaint, which
 * calls OnDraw with the full client rectangle. The property entries cast the dispatch object to
 * COleControl, so they belong only in tables of classes derived from it.
 */
#include "platform/fx/COleControl.h"

#include <QMouseEvent>
#include <QPainter>

COleControl::COleControl(QWidget* parent) : QWidget(parent), m_font(std::make_shared<COleFont>()) {}

COleControl::~COleControl() = default;

// repaint runs the paint event synchronously, so calling this from OnDraw can recurse without end.
void COleControl::Refresh() { repaint(); }

void COleControl::PaintInto(QPainter& painter) { OnPaint(&painter); }

void COleControl::OnPaint(QPainter* dc)
{
    if (dc) {
        OnDraw(*dc, rect(), rect());
        return;
    }
    // Qt allows a painter on the widget only during its paint event, so a null dc must come from
    // paintEvent.
    QPainter painter(this);
    OnDraw(painter, rect(), rect());
}

void COleControl::OnMouseMove(unsigned, QPoint) {}
void COleControl::OnLButtonDown(unsigned, QPoint) {}
void COleControl::OnLButtonDblClk(unsigned, QPoint) {}

void COleControl::SetText(const QString& text)
{
    m_text = text;
    // OnDraw may run here, before the modified flag is set. Setting an equal text repaints and
    // marks the control too.
    Refresh();
    SetModifiedFlag(true);
}

void COleControl::paintEvent(QPaintEvent*) { OnPaint(nullptr); }

namespace {
unsigned mouseFlags(const QMouseEvent* e)
{
    // A left press with Shift held gives 0x1 | 0x4 = 0x5.
    unsigned flags = 0;
    if (e->buttons() & Qt::LeftButton) flags |= MK_LBUTTON;
    if (e->buttons() & Qt::RightButton) flags |= MK_RBUTTON;
    if (e->buttons() & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (e->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}
} // namespace

void COleControl::mouseMoveEvent(QMouseEvent* event) { OnMouseMove(mouseFlags(event), event->position().toPoint()); }

void COleControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) OnLButtonDown(mouseFlags(event), event->position().toPoint());
}

// QWidget's own handler would forward to mousePressEvent; here the second press reaches
// OnLButtonDblClk only.
void COleControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) OnLButtonDblClk(mouseFlags(event), event->position().toPoint());
}

SFxMember COleControl::StockBackColorMember()
{
    return {DISPID_BACKCOLOR, "BackColor", VT_UI4, 0,
            [](const CFxDispatch& d) { return COleVariant::UI4(static_cast<const COleControl&>(d).GetBackColor()); },
            [](CFxDispatch& d, const COleVariant& v) { static_cast<COleControl&>(d).SetBackColor(static_cast<OLE_COLOR>(v.intVal())); },
            [](CFxDispatch& d) { static_cast<COleControl&>(d).Refresh(); }};
}

SFxMember COleControl::StockCaptionMember()
{
    // No change callback is given, because SetText repaints already.
    return {DISPID_CAPTION, "Caption", VT_BSTR, 0,
            [](const CFxDispatch& d) { return COleVariant::Str(static_cast<const COleControl&>(d).GetText()); },
            [](CFxDispatch& d, const COleVariant& v) { static_cast<COleControl&>(d).SetText(v.strVal()); }, {}};
}

SFxMember COleControl::StockFontMember()
{
    return {DISPID_FONT, "Font", VT_DISPATCH, 0,
            [](const CFxDispatch& d) {
                return COleVariant::Dispatch(static_cast<const COleControl&>(d).GetFontObject());
            },
            [](CFxDispatch& d, const COleVariant& v) {
                auto* font = dynamic_cast<COleFont*>(v.dispVal().get());
                // Values are copied into the existing font, so its object identity and change sink
                // survive. A value that holds no COleFont leaves the font as it was.
                if (font) static_cast<COleControl&>(d).GetFont() = *font;
            },
            [](CFxDispatch& d) { static_cast<COleControl&>(d).Refresh(); },
            FxFontType()};
}
