// An image list filled on first use: the same images, at the same indexes, as one filled at once.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "gemdi/browser/grid/CSuperGridImageList.h"

namespace {

QImage square(QRgb colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void fillTwoAndAnOverlay(CSuperGridImageList& list)
{
    list.Add(square(0xff2040c0), true);
    list.Add(square(0xff20a020), true);
    list.SetOverlayImage(list.Add(square(0xffc02020), true), 1);
}

QImage drawn(const CSuperGridImageList& list, int image, unsigned overlay)
{
    QImage canvas(16, 16, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    list.Draw(p, image, overlay, QPoint(0, 0));
    p.end();
    return canvas;
}

} // namespace

TEST(GridImageList, ADeferredFillRunsOnceAtFirstUseAndGivesTheSameImages)
{
    CSuperGridImageList now(QSize(16, 16));
    fillTwoAndAnOverlay(now);

    int fills = 0;
    CSuperGridImageList later(QSize(16, 16));
    later.DeferFill([&fills](CSuperGridImageList& list) {
        ++fills;
        fillTwoAndAnOverlay(list);
    });
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(later.GetIconSize(), QSize(16, 16));   // the size needs no images
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(later.GetImageCount(), 3);
    EXPECT_EQ(fills, 1);
    for (int image : {0, 1})
        for (unsigned overlay : {0u, 1u}) EXPECT_EQ(drawn(later, image, overlay), drawn(now, image, overlay));
    EXPECT_EQ(fills, 1);

    // An image added before the first use comes after the deferred ones.
    CSuperGridImageList added(QSize(16, 16));
    added.DeferFill(&fillTwoAndAnOverlay);
    EXPECT_EQ(added.Add(square(0xff000000), true), 3);
    EXPECT_EQ(added.GetImageCount(), 4);
}
