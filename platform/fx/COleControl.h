#pragma once
// The control base: a QWidget painted through OnDraw, with the class's member table as its dispatch
// interface and type information, events as a signal, the ambient user mode, the modified flag
// and the stock font.
#include <memory>

#include <QPoint>
#include <QRect>
#include <QWidget>

#include "platform/fx/CFxDispatch.h"
#include "platform/fx/COleFont.h"
#include "platform/fx/FxSystemColors.h"

class QPainter;

inline constexpr DISPID DISPID_FONT = -512;
inline constexpr DISPID DISPID_BACKCOLOR = -501;
inline constexpr DISPID DISPID_CAPTION = -518;
inline constexpr DISPID DISPID_CLICK = -600;
inline constexpr DISPID DISPID_DBLCLICK = -601;
inline constexpr unsigned MK_LBUTTON = 0x0001;
inline constexpr unsigned MK_RBUTTON = 0x0002;
inline constexpr unsigned MK_SHIFT = 0x0004;
inline constexpr unsigned MK_CONTROL = 0x0008;
inline constexpr unsigned MK_MBUTTON = 0x0010;

class COleControl : public QWidget, public CFxDispatch {
    Q_OBJECT
public:
    explicit COleControl(QWidget* parent = nullptr);
    ~COleControl() override;

    // Repaints at once.
    void Refresh();
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    bool IsModified() const { return m_modified; }

    bool AmbientUserMode() const { return m_userMode; }
    void SetAmbientUserMode(bool on) { m_userMode = on; }

    COleFont& GetFont() { return *m_font; }
    const std::shared_ptr<COleFont>& GetFontObject() const { return m_font; }

    static uint32_t TranslateColor(OLE_COLOR color) { return ::TranslateColor(color); }

    // Paints with a painter handed in (pictures, prints): the WM_PAINT-with-a-context path.
    void PaintInto(QPainter& painter);

    void FireEvent(DISPID dispid) { emit Event(dispid); }

    // The stock Font member for a derived class's table.
    static SFxMember StockFontMember();
    // The stock BackColor member (a put repaints).
    static SFxMember StockBackColorMember();
    // The stock Caption member: a put is SetText.
    static SFxMember StockCaptionMember();

    OLE_COLOR GetBackColor() const { return m_backColor; }
    void SetBackColor(OLE_COLOR color) { m_backColor = color; }
    // The stock caption text; SetText stores it, repaints and marks the control modified.
    const QString& GetText() const { return m_text; }
    void SetText(const QString& text);

signals:
    void Event(int dispid);

protected:
    // dc is the painter the paint carries, null for an ordinary paint event.
    virtual void OnPaint(QPainter* dc);
    virtual void OnDraw(QPainter& dc, const QRect& bounds, const QRect& invalid) = 0;
    virtual void OnMouseMove(unsigned flags, QPoint point);
    virtual void OnLButtonDown(unsigned flags, QPoint point);
    virtual void OnLButtonDblClk(unsigned flags, QPoint point);

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_modified = false;
    bool m_userMode = true;
    std::shared_ptr<COleFont> m_font;
    OLE_COLOR m_backColor = 0x8000000F; // the system's button face
    QString m_text;
};
