#pragma once
// The part every drawable kind has in common: it clones itself, and its name
// (registry key and XML element name) and display text are constants of the
// class, `Self::kName` and `Self::kText`.

#include "analysis/rv_drawable.h"
#include "core/rv_named_kind.h"

#include <wx/intl.h>
#include <wx/string.h>

template <class Self, class Base = RvDrawable>
class RvDrawableKind : public RvNamedKind<Self, Base> {
public:
    using RvNamedKind<Self, Base>::RvNamedKind;

    const wxString& getDisplayText() const override
    {
        static const wxString text = wxGetTranslation(Self::kText);
        return text;
    }
};
