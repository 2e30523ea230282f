/*
 * Keeps pictures of one size and paints them, with an overlay and a half-strength colour on
 * request. Draw checks the image index, composed builds or looks up the mixed picture, and
 * m_blended holds it until Add or SetOverlayImage changes the list. Counting, adding and drawing
 * run the deferred fill first.
 */
#include "gemdi/browser/grid/CSuperGridImageList.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

void CSuperGridImageList::Fill() const
{
    if (!m_fill) return;
    // The callback is taken out and cleared before it runs: it calls Add, which calls Fill again,
    // and a still set m_fill would recurse without end.
    const auto fill = std::move(m_fill);
    m_fill = nullptr;
    fill(const_cast<CSuperGridImageList&>(*this));   // the list is logically full from the start
}

int CSuperGridImageList::Add(const QImage& image, bool whiteTransparent)
{
    Fill();   // the deferred images keep their indexes
    QImage scaled = image.size() == m_size ? image : image.scaled(m_size);
    // ARGB32 gives one QRgb per pixel, which the scan line cast below relies on.
    scaled = scaled.convertToFormat(QImage::Format_ARGB32);
    if (whiteTransparent) {
        for (int y = 0; y < scaled.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(y));
            for (int x = 0; x < scaled.width(); ++x)
                if ((line[x] & 0xFFFFFFu) == 0xFFFFFFu) line[x] = 0;
        }
    }
    m_images.push_back(QPixmap::fromImage(scaled));
    // A cached blend may have been made before the image its overlay index names was added.
    m_blended.clear();
    return int(m_images.size()) - 1;
}

void CSuperGridImageList::SetOverlayImage(int image, unsigned overlay)
{
    if (overlay == 0) return;
    Fill();
    m_overlays.insert(overlay, image);
    m_blended.clear();
}

QPixmap CSuperGridImageList::composed(int image, unsigned overlay, const QColor* blend) const
{
    Fill();
    const int overlayImage = overlay ? m_overlays.value(overlay, -1) : -1;
    const bool hasOverlay = overlayImage >= 0 && overlayImage < GetImageCount();
    if (!blend && !hasOverlay) return m_images[std::size_t(image)];
    // Bit 24 marks a blend, so that black differs from none: image 3, overlay 1 and red give
    // 0x30101FF0000.
    const quint64 key = (quint64(quint32(image)) << 40) ^ (quint64(overlay & 0xFF) << 32) ^
                        (blend ? quint64(blend->rgb() & 0xFFFFFF) | (quint64(1) << 24) : 0);
    auto it = m_blended.constFind(key);
    if (it != m_blended.constEnd()) return *it;
    QImage canvas(m_size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.drawPixmap(0, 0, m_images[std::size_t(image)]);
    if (hasOverlay) p.drawPixmap(0, 0, m_images[std::size_t(overlayImage)]);
    if (blend) {
        // SourceAtop keeps the canvas alpha, so the tint leaves transparent pixels transparent.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        QColor half = *blend;
        half.setAlpha(128);
        p.fillRect(canvas.rect(), half);
    }
    p.end();
    QPixmap result = QPixmap::fromImage(canvas);
    m_blended.insert(key, result);
    return result;
}

void CSuperGridImageList::Draw(QPainter& painter, int image, unsigned overlay, QPoint topLeft, const QColor* blend) const
{
    if (image < 0 || image >= GetImageCount()) return;
    painter.drawPixmap(topLeft, composed(image, overlay, blend));
}
