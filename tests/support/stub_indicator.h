/*
 * Keeps the constructor arguments as plain members and hands them back through the getters, so
 * whatever holds or shows an indicator sees stable metadata with no calculation behind it. Setting
 * a parameter and calculating return error codes, which leaves the drawables as the only state
 * that changes after construction. Cloning builds a new object from the same stored arguments, and
 * the derived class overrides it to keep its own type.
 */
#pragma once
// Indicators that compute nothing, for tests of what holds or shows
// indicators: a chosen name, display text, outputs (prefix + index), input
// types and zone type.

#include "analysis/rv_drawable.h"
#include "analysis/rv_indicator.h"
#include "core/rv_error.h"

#include <string>
#include <vector>

namespace qtest {

class StubIndicator : public RvIndicator {
public:
    StubIndicator(const char* name, const char* text, unsigned int outputs, const char* outputPrefix = "OUT",
                  std::vector<unsigned int> inputs = {}, int zoneType = eOwnZone)
        : m_name(name),
          m_text(text),
          m_prefix(outputPrefix),
          m_zoneType(zoneType),
          m_types(std::move(inputs))
    {
        // With 3 outputs and the prefix "OUT" this yields OUT0, OUT1 and OUT2; with 0 outputs the
        // list stays empty.
        for (unsigned int i = 0; i < outputs; ++i)
            m_outputs.push_back(RvAtom(wxString::Format("%s%u", m_prefix.c_str(), i)));
    }
    RvIndicator* clone(int) const override
    {
        // Only constructor arguments reach the copy: the output names are rebuilt from count and
        // prefix, and drawables set on this object are left behind.
        return new StubIndicator(m_name.c_str(), m_text.c_str(), numOutputs(), m_prefix.c_str(), m_types, m_zoneType);
    }
    RvAtom getName() const override { return RvAtom(m_name.c_str()); }
    RvAtom getGroup() const override { return RvAtom("Test"); }
    const wxString& getDisplayText() const override { return m_displayText; }
    int getDefaultZoneType() const override { return m_zoneType; }
    const std::vector<unsigned int>& getInputTypes() const override { return m_types; }
    const std::vector<RvParamInfo>& getParamInfos() const override { return m_params; }
    const std::vector<RvParamInfo>& getParams() const override { return m_params; }
    // The parameter lists stay empty, so no index can be valid.
    int setParam(unsigned int, const RvDataValue&) override { return Rv::eInvalidIndex; }
    const std::vector<RvAtom>& getOutputNames() const override { return m_outputs; }
    int calculate(const std::vector<RvSeries>&, std::vector<RvSeries>&) override { return Rv::eNotImplemented; }
    // Hands out the member itself, so a caller's edits to the list stay in the stub.
    RvDrawableList& getDrawables(bool) override { return m_drawables; }
    int setDrawables(const RvDrawableList& drawables) override
    {
        m_drawables = drawables;
        return 0;
    }
    wxXmlNode* toXml(wxXmlNode*, int) const override { return nullptr; }
    int fromXml(const wxXmlNode*) override { return 0; }

protected:
    unsigned int numOutputs() const { return static_cast<unsigned int>(m_outputs.size()); }

private:
    std::string m_name;
    std::string m_text;
    std::string m_prefix;
    int m_zoneType;
    // Members are initialised in declaration order, so this line must stay below m_text, which it
    // reads.
    wxString m_displayText = wxString::FromUTF8(m_text.c_str());
    std::vector<unsigned int> m_types;
    std::vector<RvParamInfo> m_params;
    std::vector<RvAtom> m_outputs;
    RvDrawableList m_drawables;
};

// "OUTPUTS" with outputs OUT0, OUT1, ... in a zone of its own.
class OutputsIndicator : public StubIndicator {
public:
    explicit OutputsIndicator(unsigned int outputs) : StubIndicator("OUTPUTS", "Outputs", outputs) {}
    // Without this override a clone would be a plain StubIndicator.
    RvIndicator* clone(int) const override { return new OutputsIndicator(numOutputs()); }
};

}  // namespace qtest
