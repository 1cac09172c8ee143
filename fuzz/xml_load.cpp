// The bounded XML loader on arbitrary bytes: it must load or refuse, never
// crash, and a loaded tree must be whole and within the nesting bound.
#include "core/rv_error.h"
#include "core/rv_xml_load.h"

#include <wx/xml/xml.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void walk(const wxXmlNode* node, unsigned int depth)
{
    // The document node is level 0, the root level 1.
    if (depth > RvXml::kMaxDepth + 1)
        std::abort();
    for (; node; node = node->GetNext()) {
        for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
            (void)a->GetValue().length();
        (void)node->GetContent().length();
        walk(node->GetChildren(), depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    wxXmlDocument doc;
    const int result = RvXml::loadBuffer(data, size, doc);
    if (result == Rv::eNoError) {
        if (!doc.GetRoot())
            std::abort();
        walk(doc.GetDocumentNode(), 0);
    } else if (result != Rv::eBadFormat && result != Rv::eDataOutOfRange) {
        std::abort();
    }
    return 0;
}
