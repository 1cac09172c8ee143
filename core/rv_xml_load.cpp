#include "core/rv_xml_load.h"

#include "core/rv_error.h"

#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/xml/xml.h>

#include <expat.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

// The tree is built here rather than by wxXmlDocument::Load, which appends
// every piece of a text node to the text read before it (the parser hands
// text over line by line), so reading a long text takes time growing with
// the square of its length, and which has no bound on nesting: a deep tree
// overflows the stack when it is freed.

namespace {

constexpr unsigned int kMiB = 1024u * 1024u;

struct Level {
    wxXmlNode* node;
    wxXmlNode* lastChild;
};

struct Builder {
    XML_Parser parser = nullptr;
    std::unique_ptr<wxXmlNode> document{new wxXmlNode(wxXML_DOCUMENT_NODE, wxEmptyString)};
    std::vector<Level> levels{{document.get(), nullptr}};
    std::string text;  // character data not yet in a node, UTF-8
    int textLine = 0;
    bool inCdata = false;
    std::size_t loaded = 0;  // bytes of names, values and text taken so far
    wxString version;
    wxString encoding;
    wxXmlDoctype doctype;
    int error = Rv::eNoError;
    wxString message;

    int line() const { return static_cast<int>(XML_GetCurrentLineNumber(parser)); }

    void fail(int code, const wxString& why)
    {
        if (error != Rv::eNoError)
            return;
        error = code;
        message = why;
        XML_StopParser(parser, XML_FALSE);
    }

    // Entities can make the text larger than the file: the bound holds for
    // what is built as well.
    bool take(std::size_t bytes)
    {
        loaded += bytes;
        if (loaded > RvXml::kMaxBytes)
            fail(Rv::eDataOutOfRange, wxString::Format(wxGetTranslation("The text is larger than %u MiB."),
                                                       unsigned(RvXml::kMaxBytes / kMiB)));
        return error == Rv::eNoError;
    }

    void append(wxXmlNode* node)
    {
        Level& level = levels.back();
        node->SetParent(level.node);
        if (level.lastChild)
            level.lastChild->SetNext(node);
        else
            level.node->SetChildren(node);
        level.lastChild = node;
    }

    static bool whiteOnly(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

    void flushText()
    {
        if (text.empty())
            return;
        if (!whiteOnly(text))
            append(new wxXmlNode(wxXML_TEXT_NODE, "text", wxString::FromUTF8Unchecked(text.data(), text.size()),
                                 textLine));
        text.clear();
    }
};

Builder& builderOf(void* userData)
{
    return *static_cast<Builder*>(userData);
}

extern "C" {

static void onStartElement(void* userData, const XML_Char* name, const XML_Char** attributes)
{
    Builder& b = builderOf(userData);
    if (b.error)
        return;
    b.flushText();
    // levels holds the document level too: its size is the new element's depth.
    if (b.levels.size() > RvXml::kMaxDepth) {
        b.fail(Rv::eDataOutOfRange, wxString::Format(wxGetTranslation("Elements are nested deeper than %u levels "
                                                                      "(line %d)."),
                                                     RvXml::kMaxDepth, b.line()));
        return;
    }
    if (!b.take(std::strlen(name)))
        return;
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, wxString::FromUTF8Unchecked(name), wxEmptyString, b.line());
    b.append(node);
    // Linked here in order: adding them one by one walks the list each time.
    wxXmlAttribute* last = nullptr;
    for (const XML_Char** a = attributes; a[0]; a += 2) {
        if (!b.take(std::strlen(a[0]) + std::strlen(a[1])))
            return;
        auto* attribute = new wxXmlAttribute(wxString::FromUTF8Unchecked(a[0]), wxString::FromUTF8Unchecked(a[1]));
        if (last)
            last->SetNext(attribute);
        else
            node->SetAttributes(attribute);
        last = attribute;
    }
    b.levels.push_back({node, nullptr});
}

static void onEndElement(void* userData, const XML_Char*)
{
    Builder& b = builderOf(userData);
    if (b.error)
        return;
    b.flushText();
    b.levels.pop_back();
}

static void onText(void* userData, const XML_Char* s, int len)
{
    Builder& b = builderOf(userData);
    if (b.error || !b.take(static_cast<std::size_t>(len)))
        return;
    if (b.text.empty() && !b.inCdata)
        b.textLine = b.line();
    b.text.append(s, static_cast<std::size_t>(len));
}

static void onStartCdata(void* userData)
{
    Builder& b = builderOf(userData);
    if (b.error)
        return;
    b.flushText();
    b.inCdata = true;
    b.textLine = b.line();
}

static void onEndCdata(void* userData)
{
    Builder& b = builderOf(userData);
    if (b.error)
        return;
    // A section is kept whatever it holds, white space included.
    b.append(new wxXmlNode(wxXML_CDATA_SECTION_NODE, "cdata", wxString::FromUTF8Unchecked(b.text.data(), b.text.size()),
                           b.textLine));
    b.text.clear();
    b.inCdata = false;
}

static void onComment(void* userData, const XML_Char* data)
{
    Builder& b = builderOf(userData);
    if (b.error)
        return;
    b.flushText();
    if (b.take(std::strlen(data)))
        b.append(new wxXmlNode(wxXML_COMMENT_NODE, "comment", wxString::FromUTF8Unchecked(data), b.line()));
}

static void onProcessingInstruction(void* userData, const XML_Char* target, const XML_Char* data)
{
    Builder& b = builderOf(userData);
    if (b.error)
        return;
    b.flushText();
    if (b.take(std::strlen(target) + std::strlen(data)))
        b.append(new wxXmlNode(wxXML_PI_NODE, wxString::FromUTF8Unchecked(target), wxString::FromUTF8Unchecked(data),
                               b.line()));
}

static void onXmlDeclaration(void* userData, const XML_Char* version, const XML_Char* encoding, int)
{
    Builder& b = builderOf(userData);
    if (version)
        b.version = wxString::FromUTF8Unchecked(version);
    if (encoding)
        b.encoding = wxString::FromUTF8Unchecked(encoding);
}

static void onStartDoctype(void* userData, const XML_Char* name, const XML_Char* systemId, const XML_Char* publicId,
                           int)
{
    Builder& b = builderOf(userData);
    b.doctype = wxXmlDoctype(wxString::FromUTF8Unchecked(name), wxString::FromUTF8Unchecked(systemId),
                             wxString::FromUTF8Unchecked(publicId));
}

// With a default handler the parser passes references to entities declared
// in the document to it instead of expanding them, as the toolkit's loader
// does: such references are dropped.
static void onOther(void*, const XML_Char*, int)
{
}

// Single-byte encodings the parser does not know itself (windows-1252, ...)
// are mapped through the toolkit's converters.
static int onUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    wxCSConv conv(wxString::FromUTF8Unchecked(name));
    if (!conv.IsOk())
        return XML_STATUS_ERROR;
    info->map[0] = 0;
    for (int byte = 1; byte < 256; ++byte) {
        const char in = static_cast<char>(byte);
        wchar_t out[4];
        const std::size_t n = conv.ToWChar(out, 4, &in, 1);
        info->map[byte] = n == 1 ? static_cast<int>(out[0]) : -1;
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

}  // extern "C"

int parse(const char* data, std::size_t size, wxXmlDocument& doc, wxString* message)
{
    const auto refuse = [message](int code, const wxString& why) {
        if (message)
            *message = why;
        return code;
    };
    if (size > RvXml::kMaxBytes)
        return refuse(Rv::eDataOutOfRange, wxString::Format(wxGetTranslation("The file is larger than %u MiB."),
                                                            unsigned(RvXml::kMaxBytes / kMiB)));

    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr), &XML_ParserFree);
    if (!parser)
        return refuse(Rv::eUnknownError, wxGetTranslation("The XML parser could not be created."));
    Builder b;
    b.parser = parser.get();
    XML_SetUserData(b.parser, &b);
    XML_SetElementHandler(b.parser, onStartElement, onEndElement);
    XML_SetCharacterDataHandler(b.parser, onText);
    XML_SetCdataSectionHandler(b.parser, onStartCdata, onEndCdata);
    XML_SetCommentHandler(b.parser, onComment);
    XML_SetProcessingInstructionHandler(b.parser, onProcessingInstruction);
    XML_SetXmlDeclHandler(b.parser, onXmlDeclaration);
    XML_SetStartDoctypeDeclHandler(b.parser, onStartDoctype);
    XML_SetDefaultHandler(b.parser, onOther);
    XML_SetUnknownEncodingHandler(b.parser, onUnknownEncoding, nullptr);

    // The whole text in one call: fed in pieces, the parser rescans a long
    // token from its start at every piece.
    const XML_Status status = XML_Parse(b.parser, data, static_cast<int>(size), XML_TRUE);
    if (b.error != Rv::eNoError)
        return refuse(b.error, b.message);
    if (status != XML_STATUS_OK) {
        const wxString reason = wxString::FromUTF8Unchecked(XML_ErrorString(XML_GetErrorCode(b.parser)));
        return refuse(Rv::eBadFormat, wxString::Format(wxGetTranslation("XML error at line %d: %s."),
                                                       static_cast<int>(XML_GetErrorLineNumber(b.parser)), reason));
    }
    doc.SetDocumentNode(b.document.release());
    doc.SetVersion(b.version.empty() ? wxString("1.0") : b.version);
    doc.SetFileEncoding(b.encoding.empty() ? wxString("UTF-8") : b.encoding);
    doc.SetDoctype(b.doctype);
    return Rv::eNoError;
}

}  // namespace

namespace RvXml {

int readFile(const wxString& path, std::string& bytes, wxString* message)
{
    const auto refuse = [message](int code, const wxString& why) {
        if (message)
            *message = why;
        return code;
    };
    // Only regular files: reading a pipe or a device might never end.
    struct stat st;
    if (path.empty() || ::stat(path.fn_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return refuse(Rv::eFailedToOpenFile, wxGetTranslation("The file does not exist or is no regular file."));
    if (static_cast<unsigned long long>(st.st_size) > kMaxBytes)
        return refuse(Rv::eDataOutOfRange, wxString::Format(wxGetTranslation("The file is larger than %u MiB."),
                                                            unsigned(kMaxBytes / kMiB)));

    wxLogNull quiet;  // the error is returned, not shown
    wxFile file;
    if (!file.Open(path, wxFile::read))
        return refuse(Rv::eFailedToOpenFile, wxGetTranslation("The file cannot be opened."));
    // Read up to one byte past the bound: the file may have grown since stat.
    std::string data;
    char chunk[65536];
    while (data.size() <= kMaxBytes) {
        const ssize_t n = file.Read(chunk, sizeof chunk);
        if (n == wxInvalidOffset)
            return refuse(Rv::eFailedToOpenFile, wxGetTranslation("The file cannot be read."));
        if (n == 0)
            break;
        data.append(chunk, static_cast<std::size_t>(n));
    }
    bytes = std::move(data);
    return Rv::eNoError;
}

int loadFile(const wxString& path, wxXmlDocument& doc, wxString* message)
{
    std::string data;
    const int rc = readFile(path, data, message);
    if (rc != Rv::eNoError)
        return rc;
    return parse(data.data(), data.size(), doc, message);
}

int loadBuffer(const void* data, std::size_t size, wxXmlDocument& doc, wxString* message)
{
    return parse(static_cast<const char*>(data), size, doc, message);
}

}  // namespace RvXml
