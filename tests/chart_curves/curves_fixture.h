#pragma once
// Shared by the curve tests: drawables whose DATA series the test sets
// directly, and an indicator with outputs that computes nothing.

#include "chart/rv_curve.h"
#include "chart/rv_histogram.h"
#include "chart/rv_hline.h"
#include "chart/rv_marks.h"
#include "core/rv_error.h"
#include "analysis/rv_indicator.h"

#include <vector>

namespace qcurves {

// A drawable with a settable DATA series.
template <class T>
class Resolved : public T {
public:
    using RvDrawable::setDataSeries;
    RvDrawable* clone() const override { return new Resolved(*this); }
};

// A view over exactly `values` (bars begin .. begin + size - 1), so that a
// read outside the series trips the address sanitizer.
inline RvSeries view(std::vector<double>& values, int begin)
{
    RvSeries s;
    s.begin = begin;
    s.end = begin + static_cast<int>(values.size()) - 1;
    s.offset = begin;
    s.data = values.data();
    return s;
}

class OutputsIndicator : public RvIndicator {
public:
    explicit OutputsIndicator(unsigned int outputs)
    {
        for (unsigned int i = 0; i < outputs; ++i)
            m_outputs.push_back(RvAtom(wxString::Format("OUT%u", i)));
    }
    RvIndicator* clone(int) const override { return new OutputsIndicator(static_cast<unsigned int>(m_outputs.size())); }
    RvAtom getName() const override { return RvAtom("OUTPUTS"); }
    RvAtom getGroup() const override { return RvAtom("Test"); }
    const wxString& getDisplayText() const override { return m_text; }
    int getDefaultZoneType() const override { return eOwnZone; }
    const std::vector<unsigned int>& getInputTypes() const override { return m_types; }
    const std::vector<RvParamInfo>& getParamInfos() const override { return m_params; }
    const std::vector<RvParamInfo>& getParams() const override { return m_params; }
    int setParam(unsigned int, const RvDataValue&) override { return Rv::eInvalidIndex; }
    const std::vector<RvAtom>& getOutputNames() const override { return m_outputs; }
    int calculate(const std::vector<RvSeries>&, std::vector<RvSeries>&) override { return Rv::eNotImplemented; }
    RvDrawableList& getDrawables(bool) override { return m_drawables; }
    int setDrawables(const RvDrawableList& drawables) override
    {
        m_drawables = drawables;
        return 0;
    }
    wxXmlNode* toXml(wxXmlNode*, int) const override { return nullptr; }
    int fromXml(const wxXmlNode*) override { return 0; }

private:
    wxString m_text = "Outputs";
    std::vector<unsigned int> m_types;
    std::vector<RvParamInfo> m_params;
    std::vector<RvAtom> m_outputs;
    RvDrawableList m_drawables;
};

}  // namespace qcurves
