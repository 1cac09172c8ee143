#pragma once
// The part every kind of a family of model objects (drawables, patterns) has
// in common: it clones itself, and its name (registry key and XML element
// name) is a constant of the class, `Self::kName`.

#include "core/rv_atom.h"

#include <utility>

template <class Self, class Base>
class RvNamedKind : public Base {
public:
    using Base::Base;

    decltype(std::declval<const Base&>().clone()) clone() const override
    {
        return new Self(static_cast<const Self&>(*this));
    }
    RvAtom getName() const override
    {
        static const RvAtom name(Self::kName);
        return name;
    }
};
