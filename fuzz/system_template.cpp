// Trading-system definitions and indicator templates on arbitrary bytes:
// each reader refuses or reads; what was read is written again and must
// read back. No display needed.
#include "model_fixture.h"

#include "analysis/rv_trading_system.h"
#include "chart/rv_template.h"
#include "core/rv_error.h"
#include "core/rv_xml_load.h"

#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A system as its store writes it, read back.
void systemRoundTrip(const std::uint8_t* data, std::size_t size)
{
    wxXmlDocument doc;
    if (RvXml::loadBuffer(data, size, doc) != Rv::eNoError)
        return;
    RvObjectSmartPtr<RvTradingSystem> system(RvTradingSystem::createFromXML(doc.GetRoot()));
    if (!system)
        return;
    wxXmlNode* element = system->toXML(nullptr);
    if (!element)
        return;  // a side of its type lacks a signal: the store writes nothing
    wxXmlDocument written;
    written.SetRoot(element);
    wxMemoryOutputStream out;
    if (!written.Save(out, 2))
        std::abort();
    const wxStreamBuffer* buffer = out.GetOutputStreamBuffer();
    wxXmlDocument back;
    // Texts XML cannot hold are refused on writing; anything else must load.
    const int rc = RvXml::loadBuffer(buffer->GetBufferStart(), out.GetLength(), back);
    if (rc == Rv::eBadFormat)
        return;
    if (rc != Rv::eNoError)
        std::abort();
    RvObjectSmartPtr<RvTradingSystem> again(RvTradingSystem::createFromXML(back.GetRoot()));
    if (!again || again->getType() != system->getType())
        std::abort();
}

void templateRoundTrip(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::fuzzFolder() + "/input.vrkt";
    if (!fuzz::writeBytes(path, data, size))
        std::abort();
    RvObjectSmartPtr<RvTemplate> tmpl(new RvTemplate);
    if (tmpl->loadFromFile(wxFileName(path)) != Rv::eNoError)
        return;
    const wxFileName saved(fuzz::fuzzFolder() + "/saved.vrkt");
    wxString reason;
    const int rc = tmpl->saveToFile(saved, &reason);
    // Nothing stored, or refused with a reason (past what a file holds).
    if (rc == Rv::eEmptyIndicatorList || (rc == Rv::eErrorInSavingTemplate && !reason.empty()))
        return;
    if (rc != Rv::eNoError)
        std::abort();
    RvObjectSmartPtr<RvTemplate> back(new RvTemplate);
    if (back->loadFromFile(saved) != Rv::eNoError || back->numIndics() == 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (!fuzz::fuzzModelSetUp(argc, argv, false))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    systemRoundTrip(data, size);
    templateRoundTrip(data, size);
    return 0;
}
