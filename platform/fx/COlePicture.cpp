/*
 * Pairs an image with its type code and exposes both through a read-only table whose entries have
 * empty setters.
 */
#include "platform/fx/COlePicture.h"

COlePicture::COlePicture(int16_t type, QImage image)
{
    // Type and image are set together or not at all, so an empty picture reports type 0 and, from
    // its null image, size 0 by 0.
    if (type >= PICTYPE_BITMAP && type <= PICTYPE_ENHMETAFILE && !image.isNull()) {
        m_type = type;
        m_image = std::move(image);
    }
}

namespace {
const COlePicture& P(const CFxDispatch& d) { return static_cast<const COlePicture&>(d); }
} // namespace

const std::vector<SFxMember>& COlePicture::GetMembers() const
{
    static const std::vector<SFxMember> members = {
        {3, "Type", VT_I2, 0, [](const CFxDispatch& d) { return COleVariant::I2(P(d).GetType()); }, {}, {}},
        {4, "Width", VT_I4, 0, [](const CFxDispatch& d) { return COleVariant::I4(P(d).GetImage().width()); }, {}, {}},
        {5, "Height", VT_I4, 0, [](const CFxDispatch& d) { return COleVariant::I4(P(d).GetImage().height()); }, {}, {}},
    };
    return members;
}
