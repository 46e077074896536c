#pragma once

#include "lumtree/BoxMeasurer.h"
#include "lumtree/SharedValues.h"

#include <cstddef>
#include <vector>

// A measured shape compared and hashed by its sizes and cell bounds.
struct LtBoxShapeKey
{
    std::size_t operator()(const CLtBoxShape* shape) const;
    bool operator()(const CLtBoxShape* a, const CLtBoxShape* b) const;
};

// The measured shape of every slot. Boxes of one style with texts of one
// width measure alike, so each distinct shape is kept once and a slot
// holds a pointer to it: a large chart holds a few hundred shapes, not one
// a box. A shape read stays where it is until the chart goes.
class CLtBoxShapes
{
public:
    CLtBoxShapes();

    // New slots take the empty shape.
    void resize(std::size_t slots) { m_slots.resize(slots, m_empty); }
    std::size_t size() const { return m_slots.size(); }
    const CLtBoxShape& operator[](std::size_t slot) const { return *m_slots[slot]; }
    const CLtBoxShape* Shared(std::size_t slot) const { return m_slots[slot]; }

    void Set(std::size_t slot, const CLtBoxShape& shape) { m_slots[slot] = m_values.Intern(shape); }
    // A shape this store gave out (Shared).
    void Set(std::size_t slot, const CLtBoxShape* shared) { m_slots[slot] = shared; }

private:
    CLtSharedValues<CLtBoxShape, LtBoxShapeKey> m_values;
    const CLtBoxShape* m_empty;
    std::vector<const CLtBoxShape*> m_slots;
};
