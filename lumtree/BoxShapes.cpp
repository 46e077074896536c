/*
 * Hashes and compares measured shapes by the values behind their pointers, so the store can find
 * an equal shape.
 */
#include "lumtree/BoxShapes.h"

#include <QHashFunctions>

#include <algorithm>

namespace {

bool SameBounds(const CLtCellBounds& a, const CLtCellBounds& b)
{
    // The four-iterator form makes bounds of different lengths unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

std::size_t LtBoxShapeKey::operator()(const CLtBoxShape* shape) const
{
    // Hash only what the equality compares, or equal shapes could hash apart.
    std::size_t seed = qHashMulti(0, shape->width, shape->height, shape->naturalWidth, shape->naturalHeight,
                                  shape->insetX, shape->insetY);
    seed = qHashRange(shape->columnX.begin(), shape->columnX.end(), seed);
    return qHashRange(shape->rowY.begin(), shape->rowY.end(), seed);
}

bool LtBoxShapeKey::operator()(const CLtBoxShape* a, const CLtBoxShape* b) const
{
    return a->width == b->width && a->height == b->height && a->naturalWidth == b->naturalWidth &&
           a->naturalHeight == b->naturalHeight && a->insetX == b->insetX && a->insetY == b->insetY &&
           SameBounds(a->columnX, b->columnX) && SameBounds(a->rowY, b->rowY);
}

// Needs m_values declared before m_empty, as members are initialised in declaration order.
CLtBoxShapes::CLtBoxShapes() : m_empty(m_values.Intern(CLtBoxShape())) {}
