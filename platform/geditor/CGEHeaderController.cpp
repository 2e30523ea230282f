/*
 * Draws a strip of lifeline names above a diagram view and shares the parent window's height
 * between the two. RecalcLayout makes the strip on first need, copies the view's lifelines into it
 * and sets both geometries. Between layouts, view events just repaint the strip, which works out
 * the boxes' places afresh from the view's current scroll position and zoom.
 */
#include "platform/geditor/CGEHeaderController.h"

#include <QGraphicsView>
#include <QPainter>
#include <QWidget>

#include "platform/fx/CFrameWnd.h"
#include "platform/geditor/CGESceneBuilder.h"
#include "platform/geditor/CGEView.h"

// The strip of lifeline names, drawn at the lifelines' places in the view.
class CGEHeaderBar : public QWidget {
public:
    static constexpr int kHeight = 26;
    CGEHeaderBar(QWidget* parent, CGEView& view) : QWidget(parent), m_view(view)
    {
        setFixedHeight(kHeight);
        setAutoFillBackground(true);
        setObjectName("GEHeaderBar");
    }
    std::vector<CGESceneBuilder::Lifeline> lifelines;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(236, 236, 236));
        painter.setPen(QColor(160, 160, 160));
        painter.drawLine(0, height() - 1, width(), height() - 1);
        QGraphicsView* graphics = m_view.GetGraphicsView();
        // mapFromScene answers in viewport pixels; this adds the viewport's place inside the view.
        // Strip and view both start at x 0 of the client, so the sum is right for the strip too.
        const int offset = graphics->mapTo(&m_view, QPoint(0, 0)).x() + graphics->viewport()->x();
        for (const auto& lifeline : lifelines) {
            const int left = graphics->mapFromScene(QPointF(lifeline.left, 0)).x() + offset;
            const int right = graphics->mapFromScene(QPointF(lifeline.right, 0)).x() + offset;
            // At least 4 pixels wide, so a lifeline stays visible when zoomed far out.
            const QRect box(left, 3, std::max(4, right - left), height() - 7);
            painter.setPen(Qt::black);
            painter.setBrush(QColor(255, 255, 240));
            painter.drawRect(box);
            painter.drawText(box, Qt::AlignCenter, QString::fromStdString(lifeline.name));
        }
    }

private:
    CGEView& m_view;
};

CGEHeaderController::CGEHeaderController(CFrameWnd* frame, CGEView* view) : m_frame(frame), m_view(view)
{
    if (!m_view) return;
    m_ticket = m_view->AddListener([this](CGEView&, GEViewEvent event) {
        if (event == GEViewEvent::Destroyed) {
            // With the pointer cleared, the destructor does not try to remove the listener from a
            // destroyed view, and RecalcLayout does nothing.
            m_view = nullptr;
            return;
        }
        if (m_bar) m_bar->update();
    });
}

CGEHeaderController::~CGEHeaderController()
{
    if (m_view) m_view->RemoveListener(m_ticket);
}

QWidget* CGEHeaderController::GetHeaderWindow() const { return m_bar; }

std::vector<std::string> CGEHeaderController::GetLifelineNames() const
{
    std::vector<std::string> names;
    if (m_bar)
        for (const auto& lifeline : m_bar->lifelines) names.push_back(lifeline.name);
    return names;
}

void CGEHeaderController::RecalcLayout()
{
    if (!m_view) return;
    QWidget* client = m_view->parentWidget();
    if (!client) return;
    // Made here because the strip needs the view's parent, which then owns it as a child widget.
    if (!m_bar) m_bar = new CGEHeaderBar(client, *m_view);
    // The strip holds a copy: changed lifelines show after the next RecalcLayout, not on a
    // repaint.
    m_bar->lifelines = m_view->GetLifelines();
    // Without lifelines the strip is hidden and the view gets the full client height.
    const int barHeight = m_bar->lifelines.empty() ? 0 : CGEHeaderBar::kHeight;
    m_bar->setVisible(barHeight > 0);
    m_bar->setGeometry(0, 0, client->width(), barHeight);
    // A client 300 high leaves the view 274 below the 26 of the strip; one lower than the strip
    // gives the view height 0, not a negative one.
    m_view->setGeometry(0, barHeight, client->width(), std::max(0, client->height() - barHeight));
    m_bar->update();
}
