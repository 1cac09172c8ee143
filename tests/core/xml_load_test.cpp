// The bounded XML loader: the tree the toolkit's loader builds, long text in
// one node, and refusals (size, nesting, bad XML, no file) that leave the
// document as it was.
#include "core/rv_error.h"
#include "core/rv_xml_load.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <string>

#include "test_home.h"

namespace {

// Binary mode keeps the bytes as given, with no line end translation. A failed assertion leaves
// only this helper, so the caller goes on to its own checks.
void writeFile(const wxString& path, const std::string& text)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened()) << path;
    // With empty text the file is still created, which the "empty" case relies on.
    if (!text.empty()) {
        ASSERT_TRUE(file.Write(text.data(), text.size()));
    }
}

std::string repeat(const std::string& s, std::size_t n)
{
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

// nested(2) gives <a><a></a></a>, so the root element counts as the first level.
std::string nested(std::size_t depth)
{
    return repeat("<a>", depth) + repeat("</a>", depth);
}

// Every node with its type, name, content, attributes and line, in order.
void dump(const wxXmlNode* node, int depth, std::string& out)
{
    // Siblings are walked in a loop and only children recurse, so the call depth follows the
    // nesting of the document. A null node adds nothing.
    for (; node; node = node->GetNext()) {
        // An RSI element one level down on line n reads "  1 RSI [] @n Index=1": two spaces per
        // level, then the numeric node type.
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::to_string(node->GetType()) + " " +
               node->GetName().utf8_string() + " [" + node->GetContent().utf8_string() + "] @" +
               std::to_string(node->GetLineNumber());
        for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
            out += " " + a->GetName().utf8_string() + "=" + a->GetValue().utf8_string();
        out += "\n";
        dump(node->GetChildren(), depth + 1, out);
    }
}

std::string dump(const wxXmlDocument& doc)
{
    // Starts at the document node rather than the root element, so comments and instructions
    // beside the root are compared too.
    std::string out = doc.GetVersion().utf8_string() + " " + doc.GetFileEncoding().utf8_string() + "\n";
    if (doc.GetDocumentNode())
        dump(doc.GetDocumentNode()->GetChildren(), 0, out);
    return out;
}

}  // namespace

TEST(XmlLoad, BuildsTheToolkitsTree)
{
    const char* const samples[] = {
        // Our own files: indented, attributes, nested elements.
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuarvelTemplate Version=\"2\">\n  <SMA Index=\"0\" "
        "Z=\"&lt;&amp;&#x20AC;\">\n    <OptionalParameters>\n      <OptParam Name=\"Time Period\" Value=\"7L\"/>\n"
        "    </OptionalParameters>\n  </SMA>\n  <RSI Index=\"1\"/>\n</QuarvelTemplate>\n",
        // Text over several lines, entities, CDATA, comments, instructions.
        "<?xml version=\"1.0\"?>\n<!-- before -->\n<Systems><?app hint?><Desc>first line\nsecond &amp; "
        "line\n\tthird</Desc><Code><![CDATA[ a < b\n ]]></Code><!-- in --></Systems>\n",
        // Declared single-byte encodings: one the parser knows, one it does not.
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xE9\">caf\xE9</r>",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\x80 5</r>",
    };
    // Both loaders get the same bytes and their trees are compared as text, so a mismatch prints
    // both trees in full.
    for (const char* sample : samples) {
        const std::string text(sample);
        wxXmlDocument ours;
        ASSERT_EQ(RvXml::loadBuffer(text.data(), text.size(), ours), Rv::eNoError) << text;
        wxMemoryInputStream in(text.data(), text.size());
        wxXmlDocument toolkits;
        ASSERT_TRUE(toolkits.Load(in)) << text;
        EXPECT_EQ(dump(ours), dump(toolkits)) << text;
    }

    const wxString path = qtest::makeTempDir("xmlload") + "/valid.xml";
    writeFile(path, samples[0]);
    wxXmlDocument doc;
    ASSERT_EQ(RvXml::loadFile(path, doc), Rv::eNoError);
    ASSERT_NE(doc.GetRoot(), nullptr);
    EXPECT_EQ(doc.GetRoot()->GetName(), "QuarvelTemplate");
    // The first child is the SMA element itself, although a line break and an indent stand before
    // it in the file: text of whitespace only makes no node. The three entities in Z must arrive
    // decoded, the last as the UTF-8 bytes of U+20AC.
    EXPECT_EQ(doc.GetRoot()->GetChildren()->GetAttribute("Z"), wxString::FromUTF8("<&\xE2\x82\xAC"));
}

TEST(XmlLoad, LongTextIsOneNode)
{
    // Four megabytes over many lines: the toolkit's loader takes minutes.
    const std::string line(63, 'x');
    // 65536 lines of 64 bytes make 4 MiB, and the CDATA section adds a quarter of that. Together
    // they stay below the 8 MiB limit.
    const std::string body = repeat(line + "\n", 4 * 1024 * 1024 / 64);
    const std::string section = body.substr(0, body.size() / 4);
    const std::string text = "<r><t>" + body + "</t><t><![CDATA[" + section + "]]></t></r>";
    wxXmlDocument doc;
    ASSERT_EQ(RvXml::loadBuffer(text.data(), text.size(), doc), Rv::eNoError);
    const wxXmlNode* t = doc.GetRoot()->GetChildren();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->GetChildren(), nullptr);
    // No sibling after the first child means the whole text sits in a single node and was not
    // split at line ends.
    EXPECT_EQ(t->GetChildren()->GetNext(), nullptr);
    EXPECT_EQ(t->GetNodeContent().length(), body.size());
    EXPECT_EQ(t->GetNext()->GetNodeContent().length(), section.size());
}

TEST(XmlLoad, RefusesWhatItCannotReadAndKeepsTheDocument)
{
    const wxString dir = qtest::makeTempDir("xmlrefuse");
    // A folder with a file's name: it exists on disk but must be refused like a missing file.
    wxFileName::Mkdir(dir + "/folder.xml");
    const std::string big(1024 * 1024, 'x');
    struct Case {
        const char* what;
        std::string content;  // written to <name> unless `name` is a folder or missing
        const char* name;
        int expected;
        const char* message;
    };
    // The sizes sit just past the limits. The tags <a> and </a> take 7 bytes, so kMaxBytes - 6
    // spaces between them make kMaxBytes + 1 bytes. The entity file is little more than 1 MiB, but
    // nine uses of a 1 MiB entity expand to 9 MiB, so the limit has to cover expanded text as well
    // as file size.
    const Case cases[] = {
        {"missing", "", "missing.xml", Rv::eFailedToOpenFile, "does not exist"},
        {"a folder", "", "folder.xml", Rv::eFailedToOpenFile, "does not exist"},
        {"empty", "", "empty.xml", Rv::eBadFormat, "line 1"},
        {"not XML", "SMA,7\nRSI,14\n", "text.xml", Rv::eBadFormat, "line 1"},
        {"cut short", "<a>\n  <b>", "short.xml", Rv::eBadFormat, "line 2"},
        {"a byte past the bound", "<a>" + std::string(RvXml::kMaxBytes - 6, ' ') + "</a>", "big.xml",
         Rv::eDataOutOfRange, "larger than 8 MiB"},
        {"a million levels", nested(1000000), "deep.xml", Rv::eDataOutOfRange, "deeper than 64 levels"},
        {"one level too deep", nested(RvXml::kMaxDepth + 1), "deeper.xml", Rv::eDataOutOfRange,
         "deeper than 64 levels (line 1)"},
        {"entities that expand past the bound",
         "<!DOCTYPE a [<!ENTITY e \"" + big + "\">]><a v=\"" + repeat("&e;", 9) + "\"/>", "entities.xml",
         Rv::eDataOutOfRange, "larger than 8 MiB"},
    };
    for (const Case& c : cases) {
        const wxString path = dir + "/" + c.name;
        // The two cases that cannot be opened get no file: one must stay missing and the other is
        // already a folder.
        if (c.expected != Rv::eFailedToOpenFile)
            writeFile(path, c.content);
        wxXmlDocument doc;
        // The document owns this root. It is there so that a refused load can be seen to leave the
        // old tree in place.
        doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Kept"));
        wxString message;
        EXPECT_EQ(RvXml::loadFile(path, doc, &message), c.expected) << c.what;
        EXPECT_TRUE(message.Contains(c.message)) << c.what << ": " << message;
        ASSERT_NE(doc.GetRoot(), nullptr) << c.what;
        EXPECT_EQ(doc.GetRoot()->GetName(), "Kept") << c.what;
        // The same bytes from memory must give the same error code. Cases that fail on opening
        // have no bytes to try.
        if (c.expected != Rv::eFailedToOpenFile) {
            wxXmlDocument fromMemory;
            EXPECT_EQ(RvXml::loadBuffer(c.content.data(), c.content.size(), fromMemory), c.expected) << c.what;
        }
    }

    // The deepest nesting allowed still loads.
    wxXmlDocument doc;
    // The limit is inclusive: kMaxDepth levels load, while the case above with one more is
    // refused.
    const std::string deepest = nested(RvXml::kMaxDepth);
    ASSERT_EQ(RvXml::loadBuffer(deepest.data(), deepest.size(), doc), Rv::eNoError);
    EXPECT_EQ(doc.GetRoot()->GetName(), "a");
}
