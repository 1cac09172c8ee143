#pragma once
// An indicator over one function of the technical-analysis catalogue:
// everything it knows of its function comes from the catalogue's abstract
// interface, and it computes through TA_CallFunc.

#include "analysis/rv_indicator.h"

#include "ta_libc.h"

#include <vector>
#include <wx/colour.h>

class TaLibIndicator : public RvIndicator {
public:
    // Reads the function's record; the three per-function lists are built
    // here (so at registration), never later on another thread.
    explicit TaLibIndicator(const TA_FuncHandle* handle);
    ~TaLibIndicator() override;

    // Registers one prototype per catalogue function with the application,
    // leaving out four groups and thirteen functions (59 indicators).
    static void registerAll();

    RvIndicator* clone(int flags) const override;
    RvAtom getName() const override { return m_name; }
    RvAtom getGroup() const override { return m_group; }
    const wxString& getDisplayText() const override { return m_displayText; }
    int getDefaultZoneType() const override;
    const std::vector<unsigned int>& getInputTypes() const override;
    const std::vector<RvParamInfo>& getParamInfos() const override;
    // The defaults until a value is set; never writes, so prototypes can be
    // read from two threads.
    const std::vector<RvParamInfo>& getParams() const override;
    int setParam(unsigned int index, const RvDataValue& value) override;
    const std::vector<RvAtom>& getOutputNames() const override;
    int calculate(const std::vector<RvSeries>& inputs, std::vector<RvSeries>& outputs) override;
    // The drawables of defaultDrawables(), bound to this indicator; a kind
    // without registered prototype is left out.
    RvDrawableList createDefaultDrawables() const override;
    RvDrawableList& getDrawables(bool createDefaults) override;
    int setDrawables(const RvDrawableList& drawables) override;
    wxXmlNode* toXml(wxXmlNode* parent, int flags) const override;
    int fromXml(const wxXmlNode* node) override;
    // An indicator with neither parameters nor outputs has nothing to set:
    // true without a dialog; otherwise the installed dialog.
    bool configure(int pages) override;

    // The catalogue's records of the optional parameters, in its order (the
    // dialog builds its editors from their types, ranges and lists).
    std::vector<const TA_OptInputParameterInfo*> optInputInfos() const;

    // One drawable parameter's series: an output of the indicator or a constant.
    struct Binding {
        wxString parameter;  // "DATA", "LOWER_CLIFF", "BASE", ...
        int output = -1;     // the output index, or -1 for the constant
        double constant = 0;
        // RvSeriesId(indicator, output), or the constant. The drawables that
        // get it hold the indicator, so pass one that is held.
        RvSeriesId series(RvIndicator* indicator) const;
    };
    // What a new indicator of this function shows: the plan from which
    // createDefaultDrawables builds the chart's drawables once they exist.
    struct DefaultDrawable {
        wxString kind;  // drawable type name: "SOLIDLINE", "MOUNTAINBAND", ...
        std::vector<Binding> bindings;
        wxColour colour;         // the COLOR of its own RvUniColorScheme
        bool sarScheme = false;  // instead: an RvSarColorScheme with SAR = output 0
    };
    // The plan takes no reference to this indicator (outputs go by index), so
    // it is safe on a fresh clone that nobody holds yet.
    std::vector<DefaultDrawable> defaultDrawables() const;

    // The catalogue's record; null when the handle was unknown.
    const TA_FuncInfo* getFuncInfo() const { return m_funcInfo; }

    // The lists shared by every indicator of one function.
    struct FunctionLists {
        std::vector<unsigned int> inputTypes;
        std::vector<RvParamInfo> paramInfos;
        std::vector<RvAtom> outputNames;
    };

protected:
    // Name, group, text and record; parameters, drawables and inputs start empty.
    TaLibIndicator(const TaLibIndicator& other);

private:
    static const FunctionLists& listsFor(const TA_FuncInfo* info, RvAtom name);
    bool isAdx() const;

    RvAtom m_name;
    RvAtom m_group;
    wxString m_displayText;
    const TA_FuncInfo* m_funcInfo = nullptr;
    std::vector<RvParamInfo> m_params;
    RvDrawableList m_drawables;
    bool m_paramsSet = false;
    const FunctionLists* m_lists = nullptr;
};
