#pragma once
// The indicator interface: a named computation from input series to output
// series under typed parameters, owning the drawables that show its outputs.
// The concrete indicators (catalogue adapter, price, volume) live in analysis/.

#include "analysis/rv_series.h"
#include "core/rv_atom.h"
#include "core/rv_object.h"

#include <cstdint>
#include <map>
#include <vector>
#include <wx/string.h>

class RvCalculator;
class RvDrawable;
class wxXmlNode;

// A tagged number; indicators use eInt32 (integer) and eDouble (real).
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

    static RvDataValue fromInt(int32_t v);
    static RvDataValue fromUInt(uint32_t v);
    static RvDataValue fromInt64(int64_t v);
    static RvDataValue fromUInt64(uint64_t v);
    static RvDataValue fromFloat(float v);
    static RvDataValue fromDouble(double v);

    // Conversions of any tag; 0 for an unknown tag. Integer tags give their
    // low 32 bits to toInt/toUInt; reals are truncated toward zero (toInt
    // saturates at the 32-bit limits, toUInt keeps the low 32 bits of the
    // 64-bit truncation; NaN gives 0).
    double toDouble() const;
    float toFloat() const;
    int toInt() const;
    unsigned int toUInt() const;
    int64_t toInt64() const;
    // The value under another tag (tags 1 and 3 both give tag 1); an unknown
    // tag gives tag 0 with 0.
    RvDataValue convertTo(unsigned int tag) const;

    // Different tags differ; an unknown tag differs from everything.
    bool operator!=(const RvDataValue& other) const;
    bool operator==(const RvDataValue& other) const { return !(*this != other); }

    // Stored form, C locale: reals as "2.000000D", the rest as "14L".
    wxString toText() const;
    // A real with `decimals` decimals and a point, whatever the process's
    // numeric locale (wxString::FromCDouble follows a locale set outside wx).
    static wxString cText(double v, int decimals);
    // Reads a decimal number and an optional suffix: "L"/"l" gives tag 0
    // rounded half up ("-2.7L" gives -2), anything else tag 5. False, with the
    // value unchanged, when no number can be read or an integer would not fit.
    static bool fromText(const wxString& text, RvDataValue& value);
};

// One optional parameter of an indicator: its default (in getParamInfos) or
// its current value (in getParams).
struct RvParamInfo {
    RvAtom name;
    wxString description;
    RvDataValue value;

    // Tag 0 as "14", tag 5 as "2.50" (in the user's locale: labels are
    // shown, never stored), any other tag empty.
    wxString getValueText() const;
};

typedef std::vector<RvObjectSmartPtr<RvDrawable>> RvDrawableList;

class RvIndicator : public RvObject {
public:
    // Flags of clone() (and of isEqual and toXml where they apply).
    enum CloneFlags {
        eCloneParams = 1,
        eCloneDrawables = 2,
        eCloneInputs = 4,
    };
    // The pages of the configuration dialog that configure() asks for. The
    // inputs have no page of their own; the chart's commands pass every page,
    // the condition editor leaves the graphics out.
    enum ConfigPages : int {
        ePagesParameters = 1,
        ePagesGraphics = 2,
        ePagesInputs = 4,
        ePagesAll = ePagesParameters | ePagesGraphics | ePagesInputs,
        ePagesWithoutGraphics = ePagesParameters | ePagesInputs,
    };
    // Zone types of getDefaultZoneType().
    enum ZoneType {
        ePriceZone = 1,
        eVolumeZone = 2,
        eOwnZone = 3,
    };

    // Drawables one indicator holds at most when read, far above any real chart's.
    static constexpr unsigned int kMaxDrawables = 64;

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
    // The drawables a new indicator of this kind shows; none by default.
    virtual RvDrawableList createDefaultDrawables() const;
    virtual RvDrawableList& getDrawables(bool createDefaults) = 0;
    virtual int setDrawables(const RvDrawableList& drawables) = 0;
    // Null when the indicator is not stored. Flags of CloneFlags: the
    // parameters, the drawables.
    virtual wxXmlNode* toXml(wxXmlNode* parent, int flags) const = 0;
    virtual int fromXml(const wxXmlNode* node) = 0;
    // pages: ConfigPages flags. Opens the configuration
    // dialog through the installed handler; false (as a cancelled dialog)
    // when none is installed.
    virtual bool configure(int pages);

    // The configuration dialogs live in the user interface, which installs
    // the handler at start-up (null removes it).
    typedef bool (*ConfigureHandler)(RvIndicator& indicator, int pages);
    static void setConfigureHandler(ConfigureHandler handler);
    static ConfigureHandler configureHandler();

    // Replaces the drawables (setDrawables) while holding the indicator, so
    // that releasing old drawables that held its last references cannot
    // delete it; afterwards its count is what it was (possibly 0).
    int replaceDrawables(const RvDrawableList& drawables);

    // Name, "(" parameter values ")" and "[" the first bound real input "]".
    wxString getLabel() const;
    // Flags 1 parameter values, 4 the first real input; always the name.
    bool isEqual(const RvIndicator* other, int flags) const;
    // Sets up the drawables (filling the defaults first); eInvalidInputObject
    // for a null calculator.
    int setup(RvCalculator* calculator);
    // eInvalidIndex, or eInvalidInput for a series without indicator or one
    // that depends on this indicator; else binds it, 0.
    int setInput(unsigned int index, const RvSeriesId& series);
    // The series bound to an input; the null identifier when unbound.
    const RvSeriesId& getInput(unsigned int index) const;
    // The label, and "." with the output's name when there are several.
    bool getOutputText(unsigned int outputIndex, wxString& text) const;

    // A clone (flag 1) of the registered prototype that the element names,
    // read from the element; null for an unregistered name. Count 0.
    static RvIndicator* createFromXml(const wxXmlNode* node);
    // Writes the list in order, each element with its "Index"; 0.
    static int saveListToXml(wxXmlNode* parent, const std::vector<RvObjectSmartPtr<RvIndicator>>& list);
    // Appends the indicators in "Index" order; eInconsistentData, adding
    // nothing, when an index repeats.
    static int loadListFromXml(const wxXmlNode* parent, std::vector<RvObjectSmartPtr<RvIndicator>>& list);
    // 0 when the indicator element's "Drawables" hold at most kMaxDrawables
    // elements; else eDataOutOfRange, and *reason (when given) says so.
    static int checkDrawablesLimit(const wxXmlNode* element, wxString* reason);

protected:
    RvIndicator() = default;
    // Copies neither inputs nor anything else: a new indicator starts unbound.
    RvIndicator(const RvIndicator& other);
    RvIndicator& operator=(const RvIndicator& other) = delete;

    // Breaks the cycle with the drawables that bind this indicator's outputs.
    void teardown() const override;

    // Writes the parameters (flag 1) and drawables (flag 2) below element.
    void writeXmlBody(wxXmlNode* element, int flags) const;
    // Reads "OptionalParameters" and "Drawables" of an indicator element.
    void readXmlBody(const wxXmlNode* node);

private:
    void readXmlParams(const wxXmlNode* params);
    // Replaces the drawables only when at least one could be read, and
    // none when there are more than kMaxDrawables (a warning says so).
    void readXmlDrawables(const wxXmlNode* drawablesNode);

private:
    // Bound inputs by index; only 0x4000 inputs are ever bound.
    std::map<unsigned int, RvSeriesId> m_inputs;
};
