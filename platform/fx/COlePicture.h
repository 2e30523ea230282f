#pragma once
// A picture object: type 0 none, 1 bitmap, 2 metafile, 3 icon, 4 enhanced metafile; the image is
// a QImage. Members 3 Type, 4 Width, 5 Height (pixels), read-only.
#include <QImage>

#include "platform/fx/CFxDispatch.h"

inline constexpr int16_t PICTYPE_NONE = 0;
inline constexpr int16_t PICTYPE_BITMAP = 1;
inline constexpr int16_t PICTYPE_METAFILE = 2;
inline constexpr int16_t PICTYPE_ICON = 3;
inline constexpr int16_t PICTYPE_ENHMETAFILE = 4;

class COlePicture : public CFxDispatch {
public:
    COlePicture() = default; // an empty picture
    // A type outside 1..4, or a null image, gives an empty picture.
    COlePicture(int16_t type, QImage image);

    const std::vector<SFxMember>& GetMembers() const override;

    int16_t GetType() const { return m_type; }
    const QImage& GetImage() const { return m_image; }

private:
    int16_t m_type = PICTYPE_NONE;
    QImage m_image;
};
