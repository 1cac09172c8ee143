/*
 * Keeps an ordered list of indicators and moves it to and from an XML file. Loading and saving
 * apply the same limits: a file is checked before indicators are built from it, and a document
 * before it is written. A failed load leaves the list as it was. Errors come back as codes, with a
 * readable reason for callers that pass a place for it.
 */
#include "chart/rv_template.h"

#include "chart/rv_chart_document.h"
#include "core/rv_error.h"
#include "core/rv_global_vars.h"
#include "core/rv_safe_file.h"
#include "core/rv_xml_load.h"
#include "core/rv_xml_utils.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

namespace {

const char* const kRootName = "QuarvelTemplate";

// 0 when a template document keeps within the limits, else
// eDataOutOfRange with *reason saying which it passes.
int checkLimits(const wxXmlNode* root, wxString* reason)
{
    // Each element directly below the root counts as one indicator, whatever its name.
    const size_t count = countElementChildren(root);
    if (count > RvTemplate::kMaxIndicators) {
        *reason = wxString::Format(wxGetTranslation("The template has %zu indicators; a template holds at most %u."),
                                   count, RvTemplate::kMaxIndicators);
        return Rv::eDataOutOfRange;
    }
    // Nodes that are not elements, such as comments, are skipped; a null root has nothing to walk.
    for (const wxXmlNode* indicator = root ? root->GetChildren() : nullptr; indicator; indicator = indicator->GetNext())
        if (indicator->GetType() == wxXML_ELEMENT_NODE &&
            RvIndicator::checkDrawablesLimit(indicator, reason) != Rv::eNoError)
            return Rv::eDataOutOfRange;
    const size_t text = RvChartDocument::longestText(root);
    if (text > RvChartDocument::kMaxTextLength) {
        *reason = wxString::Format(
            wxGetTranslation("A text of the template is %zu characters long; a template holds texts of at most %u."),
            text, RvChartDocument::kMaxTextLength);
        return Rv::eDataOutOfRange;
    }
    return Rv::eNoError;
}

}  // namespace

RvTemplate::RvTemplate(const RvTemplate& other) : RvObject(other)
{
    m_indicators.reserve(other.m_indicators.size());
    for (const auto& indicator : other.m_indicators) {
        // Parameters, drawables and inputs are cloned along, so the new template has indicator
        // objects of its own. An indicator whose clone is null is left out, which can make the
        // copy shorter than its source.
        RvObjectSmartPtr<RvIndicator> copy(
            indicator->clone(RvIndicator::eCloneParams | RvIndicator::eCloneDrawables | RvIndicator::eCloneInputs));
        if (copy)
            m_indicators.push_back(copy);
    }
}

RvTemplate& RvTemplate::operator=(const RvTemplate& other)
{
    RvObject::operator=(other);
    // Copies the pointers, so both templates then hold the same indicator objects, whereas the
    // copy constructor clones them.
    m_indicators = other.m_indicators;
    return *this;
}

RvTemplate::~RvTemplate() = default;

const RvIndicator* RvTemplate::indicAt(unsigned int index) const
{
    return index < m_indicators.size() ? m_indicators[index].get() : nullptr;
}

int RvTemplate::addIndicator(RvIndicator* indicator, unsigned int index)
{
    if (!indicator)
        return Rv::eInvalidInput;
    // An index at or past the end appends. With three indicators, index 1 inserts before the
    // second, while 3 and 9 both add at the end.
    const auto at = index < m_indicators.size() ? m_indicators.begin() + index : m_indicators.end();
    m_indicators.insert(at, RvObjectSmartPtr<RvIndicator>(indicator));
    return Rv::eNoError;
}

int RvTemplate::addIndicators(const std::vector<RvObjectSmartPtr<RvIndicator>>& indicators)
{
    // Stops at the first null but keeps what was added before it: of a, null, b only a is added.
    for (const auto& indicator : indicators) {
        if (!indicator)
            return Rv::eInvalidInput;
        m_indicators.push_back(indicator);
    }
    return Rv::eNoError;
}

int RvTemplate::removeAt(unsigned int index)
{
    if (index >= m_indicators.size())
        return Rv::eInvalidIndex;
    m_indicators.erase(m_indicators.begin() + index);
    return Rv::eNoError;
}

int RvTemplate::loadFromFile(const wxFileName& name, wxString* reason)
{
    wxXmlDocument doc;
    // Collected locally because the caller may pass no reason.
    wxString why;
    if (RvXml::loadFile(name.GetFullPath(), doc, &why) != Rv::eNoError) {
        if (reason)
            *reason = why;
        return Rv::eErrorInOpeningTemplateFile;
    }
    // The root's name is not checked: files written elsewhere may name it
    // otherwise and still hold indicators.
    const wxXmlNode* root = doc.GetRoot();
    // Done before any indicator is built, so a document past the limits is turned away early. The
    // caller gets the general opening error; which limit was passed is told only in the reason.
    if (checkLimits(root, &why) != Rv::eNoError) {
        if (reason)
            *reason = why;
        return Rv::eErrorInOpeningTemplateFile;
    }
    // Read aside, so that a file whose indexes repeat keeps what we hold.
    std::vector<RvObjectSmartPtr<RvIndicator>> read;
    if (RvIndicator::loadListFromXml(root, read) != Rv::eNoError) {
        if (reason)
            *reason = wxGetTranslation("Two indicators have the same \"Index\".");
        return Rv::eSyntaxErrorInTemplateFile;
    }
    // Replaces the whole list rather than adding to it; the previous indicators are let go when
    // the local list ends.
    m_indicators.swap(read);
    return Rv::eNoError;
}

int RvTemplate::saveToFile(const wxFileName& name, wxString* reason) const
{
    if (m_indicators.empty())
        return Rv::eEmptyIndicatorList;
    wxXmlDocument doc;
    doc.SetFileEncoding("UTF-8");
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, kRootName);
    root->AddAttribute("Version", "2");
    // The document owns the root from here on and frees it on each of the returns below.
    doc.SetRoot(root);
    RvIndicator::saveListToXml(root, m_indicators);
    // Indicators that are not stored (price, volume) would leave a file that
    // reads back as an empty template.
    if (countElementChildren(root) == 0)
        return Rv::eEmptyIndicatorList;
    // What is written must load again.
    wxString why;
    // A document past the limits is not written, so a file already under that name is left alone.
    // Both steps put their explanation in the same text, which the shared error return hands on.
    int rc = checkLimits(root, &why);
    if (rc == Rv::eNoError)
        rc = RvSafeFile::writeXml(doc, name.GetFullPath(), &why);
    if (rc == Rv::eNoError)
        return rc;
    if (reason)
        *reason = why;
    return Rv::eErrorInSavingTemplate;
}

// Returns a new template even when the file cannot be read; it is then empty, and the failure is
// only logged as a warning. The caller has to take charge of the object.
RvTemplate* RvTemplate::createDefault(const wxString& fileName)
{
    auto* tmpl = new RvTemplate;
    wxString reason;
    const int result = tmpl->loadFromFile(wxFileName(fileName), &reason);
    if (result != Rv::eNoError) {
        // Falls back to the general description of the code when loading gave no reason.
        wxLogWarning(wxGetTranslation("The default template \"%s\" could not be read (%s); new charts get no "
                                      "indicators from it."),
                     fileName, reason.empty() ? Rv::getErrorDesc(result) : reason);
    }
    return tmpl;
}
