#pragma once
// Indicator templates: an ordered list of configured indicators, kept in a
// ".vrkt" file and applied to new charts. Applying is the chart's business:
// it walks numIndics()/indicAt() in order and adds a clone of each indicator
// as if the user had added it.

#include "analysis/rv_indicator.h"
#include "core/rv_object.h"

#include <vector>

class wxFileName;
class wxString;

class RvTemplate : public RvObject {
public:
    // Indicators a template file may hold; its texts are bounded as a chart
    // file's (RvChartDocument::kMaxTextLength).
    static constexpr unsigned int kMaxIndicators = 100;

    RvTemplate() = default;
    // Clones (parameters, drawables, inputs) of the other's indicators.
    RvTemplate(const RvTemplate& other);
    // Shares the other's indicators.
    RvTemplate& operator=(const RvTemplate& other);
    ~RvTemplate() override;

    unsigned int numIndics() const { return static_cast<unsigned int>(m_indicators.size()); }
    // Null when out of range.
    const RvIndicator* indicAt(unsigned int index) const;

    // Inserts by reference before `index`, appending when `index` is at or
    // past the end; eInvalidInput for null.
    int addIndicator(RvIndicator* indicator, unsigned int index);
    // Appends each by reference; at a null entry eInvalidInput, keeping the
    // entries appended before it.
    int addIndicators(const std::vector<RvObjectSmartPtr<RvIndicator>>& indicators);
    // eInvalidIndex when out of range.
    int removeAt(unsigned int index);

    // Replaces the indicators with those of a template file (the children of
    // its root, whatever the root is named), ordered by their "Index".
    // eErrorInOpeningTemplateFile when the file is missing, not XML, too
    // large or too deeply nested to be read, or past the limits above,
    // eSyntaxErrorInTemplateFile when
    // its indexes repeat; on an error the template keeps its indicators and
    // *reason (when given) says why. Elements naming unknown indicators are
    // left out.
    int loadFromFile(const wxFileName& name, wxString* reason = nullptr);
    // Writes the template through a temporary file renamed over the target
    // (RvSafeFile), so a failed save leaves an existing file whole.
    // eEmptyIndicatorList (nothing written) when no indicator is stored,
    // eErrorInSavingTemplate when the file cannot be written or would not
    // load again (past the limits above); *reason (when given) then says
    // why, or stays empty for a file the disk refused.
    int saveToFile(const wxFileName& name, wxString* reason = nullptr) const;

    // A new template (count 0) read from the file; empty, with a logged
    // warning, when the file cannot be read. Loads the default template at
    // start-up (installed as RvGlobalVars' template loader).
    static RvTemplate* createDefault(const wxString& fileName);

private:
    std::vector<RvObjectSmartPtr<RvIndicator>> m_indicators;
};
