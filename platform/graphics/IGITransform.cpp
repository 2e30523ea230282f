/*
 * Maps points and composes transforms of chart coordinates.
 */
#include "platform/graphics/IGITransform.h"

#include <cmath>

GIPoint IGITransform::transformPoint(GIPoint p) const
{
    // lround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return {int(std::lround(m11 * p.x + m12 * p.y + dx)), int(std::lround(m21 * p.x + m22 * p.y + dy))};
}

void IGITransform::concat(const IGITransform& o)
{
    // Built aside because the sums need the old members, also when o is this object.
    IGITransform r;
    r.m11 = m11 * o.m11 + m12 * o.m21;
    r.m12 = m11 * o.m12 + m12 * o.m22;
    r.m21 = m21 * o.m11 + m22 * o.m21;
    r.m22 = m21 * o.m12 + m22 * o.m22;
    r.dx = m11 * o.dx + m12 * o.dy + dx;
    r.dy = m21 * o.dx + m22 * o.dy + dy;
    *this = r;
}

std::unique_ptr<IGITransform> IGIGraphicUtils::createTransform() { return std::make_unique<IGITransform>(); }
