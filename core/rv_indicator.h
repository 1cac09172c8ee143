#pragma once
// The indicator interface: a named computation from input series to output
// series under typed parameters, owning the drawables that show its outputs.
// The concrete indicators (catalogue adapter, price, volume) live in analysis/.

#include "core/rv_atom.h"
#include "core/rv_object.h"

#include <cstdint>
#include <vector>
#include <wx/string.h>

class RvCalculator;
class RvDrawable;
class RvSeries;
class wxXmlNode;

// A tagged number; indicators use tag 0 (integer) and tag 5 (real).
struct RvDataValue {
    enum Tag : unsigned int {
        eInt32 = 0,
        eUInt32 = 1,
        eInt64 = 2,
        eUInt64 = 3,
        eFloat = 4,
        eDouble = 5,
    };

    unsigned int tag = eInt32;
    // Read at the tag's width.
    union {
        int32_t i32;
        uint32_t u32;
        int64_t i64;
        uint64_t u64;
        float f;
        double d;
    } payload{};
};

// One optional parameter of an indicator: its default (in getParamInfos) or
// its current value (in getParams).
struct RvParamInfo {
    RvAtom name;
    wxString description;
    RvDataValue value;
};

typedef std::vector<RvObjectSmartPtr<RvDrawable>> RvDrawableList;

class RvIndicator : public RvObject {
public:
    // Flags of clone().
    enum CloneFlags {
        eCloneParams = 1,
        eCloneDrawables = 2,
        eCloneInputs = 4,
    };

    ~RvIndicator() override;

    // A new indicator of the same kind (count 0).
    virtual RvIndicator* clone(int flags) const = 0;
    // Registry key and XML element name.
    virtual RvAtom getName() const = 0;
    virtual RvAtom getGroup() const = 0;
    virtual const wxString& getDisplayText() const = 0;
    // 1 price zone, 2 volume zone, 3 a zone of its own.
    virtual int getDefaultZoneType() const = 0;
    // One series type per input: a price-field bit (0x100 to 0x2000) or
    // 0x4000 for a real input any series may feed.
    virtual const std::vector<unsigned int>& getInputTypes() const = 0;
    virtual const std::vector<RvParamInfo>& getParamInfos() const = 0;
    virtual const std::vector<RvParamInfo>& getParams() const = 0;
    // 0, eInvalidIndex or eTypeMismatch.
    virtual int setParam(unsigned int index, const RvDataValue& value) = 0;
    virtual const std::vector<RvAtom>& getOutputNames() const = 0;
    virtual int calculate(const std::vector<RvSeries>& inputs, std::vector<RvSeries>& outputs) = 0;
    virtual RvDrawableList createDefaultDrawables() const = 0;
    virtual RvDrawableList& getDrawables(bool createDefaults) = 0;
    virtual int setDrawables(const RvDrawableList& drawables) = 0;
    // Null when the indicator is not stored.
    virtual wxXmlNode* toXml(wxXmlNode* parent, int flags) const = 0;
    virtual int fromXml(const wxXmlNode* node) = 0;
    // pages: bit 1 parameters, bit 2 graphics.
    virtual bool configure(int pages);

protected:
    RvIndicator() = default;
    RvIndicator(const RvIndicator& other) = default;
    RvIndicator& operator=(const RvIndicator& other) = default;
};
