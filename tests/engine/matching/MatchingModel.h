#pragma once
// Small models for the matching tests: elements with fixed ids, so that a side can carry
// "the same" element as another side.
#include <memory>
#include <string>

#include "platform/repository/Metaclasses.h"

namespace matching_test {

inline QlId idOf(std::uint64_t n) { return QlId(0x1000, n); }

template <class T> T* add(IDObject* owner, const std::string& name, std::uint64_t id)
{
    auto* e = static_cast<T*>(owner->addAggregate(std::make_unique<T>()));
    if (!name.empty()) e->setName(name);
    e->qlxSetId(idOf(id));
    return e;
}

// An operation with arguments of the given type names.
inline IOperation* addOperation(IDObject* owner, const std::string& name, std::uint64_t id,
                                std::initializer_list<const char*> argTypes)
{
    auto* op = add<IOperation>(owner, name, id);
    std::uint64_t n = 0;
    for (const char* t : argTypes) {
        ++n;
        auto* arg = add<IArgument>(op, "a" + std::to_string(n), id * 100 + n);
        arg->setAttr("typeName", t);
    }
    return op;
}

} // namespace matching_test
