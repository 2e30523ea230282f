#pragma once
// A plane transform of chart coordinates (x' = m11 x + m12 y + dx, y' = m21 x + m22 y + dy),
// made by IGIGraphicUtils::createTransform as the identity.
#include <memory>

#include "platform/graphics/GIGeometry.h"

class IGITransform {
public:
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    // The point mapped, rounded to the nearest unit.
    GIPoint transformPoint(GIPoint p) const;
    // This transform applied after other.
    void concat(const IGITransform& other);
};

namespace IGIGraphicUtils {
// A new identity transform; the caller deletes it after use.
std::unique_ptr<IGITransform> createTransform();
} // namespace IGIGraphicUtils
