#pragma once
// Images of one size for the grid's icons and cell images, with overlay images drawn over them.
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <functional>
#include <vector>

class QPainter;

class CSuperGridImageList {
public:
    explicit CSuperGridImageList(QSize size) : m_size(size) {}

    QSize GetIconSize() const { return m_size; }
    int GetImageCount() const
    {
        Fill();
        return int(m_images.size());
    }
    // fill adds the images (Add, SetOverlayImage) the first time one is counted or drawn: a grid
    // that is never painted (a batch run) never makes its pictures.
    void DeferFill(std::function<void(CSuperGridImageList&)> fill) { m_fill = std::move(fill); }
    // Adds an image (scaled to the list's size); with whiteTransparent its white pixels are not drawn.
    int Add(const QImage& image, bool whiteTransparent);
    // Overlay index (1 and up) drawn as the given image.
    void SetOverlayImage(int image, unsigned overlay);

    // Draws image with its overlay at topLeft; with blend the drawn pixels are mixed half and half with it.
    void Draw(QPainter& painter, int image, unsigned overlay, QPoint topLeft, const QColor* blend = nullptr) const;

private:
    QPixmap composed(int image, unsigned overlay, const QColor* blend) const;
    void Fill() const;

    QSize m_size;
    std::vector<QPixmap> m_images;
    QHash<unsigned, int> m_overlays;
    mutable QHash<quint64, QPixmap> m_blended;   // selected-row images by image, overlay and colour
    mutable std::function<void(CSuperGridImageList&)> m_fill;
};
