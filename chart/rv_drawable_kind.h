#pragma once
// The part every drawable kind has in common: it clones itself, and its name
// (registry key and XML element name) and display text are constants of the
// class, `Self::kName` and `Self::kText`.

#include "analysis/rv_drawable.h"

#include <wx/intl.h>
#include <wx/string.h>

template <class Self, class Base = RvDrawable>
class RvDrawableKind : public Base {
public:
    using Base::Base;

    RvDrawable* clone() const override { return new Self(static_cast<const Self&>(*this)); }
    RvAtom getName() const override
    {
        static const RvAtom name(Self::kName);
        return name;
    }
    const wxString& getDisplayText() const override
    {
        static const wxString text = wxGetTranslation(Self::kText);
        return text;
    }
};
