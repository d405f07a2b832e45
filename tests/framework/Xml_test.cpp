// The XML reader and writer: entities, tree order, foreign files, faults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/Xml.h"

namespace {

// Creates the folder on every call, which does nothing when it already exists, but never the file
// itself. A name that no test saves, such as none.xml, therefore stands for a missing file.
std::string Scratch(const std::string& name) {
  auto dir = std::filesystem::path(testing::TempDir()) / "framework_gui_xml";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

TEST(XmlText, escapesInStandardFormsAndReadsTheOlderOnes) {
  // The two bytes C3 A9 are one UTF-8 character, U+00E9, so they must come out as the single
  // reference &#xE9; and not as one per byte.
  EXPECT_EQ(XmlEscape("a<b & \"c\" 'd' >\t\xC3\xA9"), "a&lt;b &amp; &quot;c&quot; &apos;d&apos; &gt;&#x09;&#xE9;");
  // The closing semicolon is optional for named and numeric references alike, while a bare
  // ampersand or an unknown name passes through unchanged. 20AC shows a code point that needs
  // three UTF-8 bytes.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a&lt;b", "a<b"},   {"a&ltb", "a<b"},       {"&amp;&amp", "&&"},     {"&#x41;&#65;", "AA"},
      {"&#41", "A"},       {"&#x20AC;", "\xE2\x82\xAC"}, {"x & y", "x & y"}, {"&unknown;", "&unknown;"},
      {"&quot&apos;&gt", "\"'>"},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlUnescape(c.in), c.out) << c.in;
}

TEST(XmlDocument, childrenAddedLaterAreWrittenUnderTheirOwnParent) {
  xmlDocument doc;
  auto root = doc.RootNode();
  auto a = root->AddChild("A");
  auto b = root->AddChild("B");
  // B already exists when A1 is added, so creation order is A, B, A1. The text below has to follow
  // the tree instead and put A1 inside A.
  a->AddChild("A1")->DataSet("one");
  b->AddChild("B1");
  a->AttributeValueSet("k", "v<1>");
  EXPECT_EQ(doc.toText(),
            "<?xml version=\"1.0\"?>\r\n"
            "<root>\r\n"
            "  <A k=\"v&lt;1&gt;\">\r\n"
            "    <A1>one</A1>\r\n"
            "  </A>\r\n"
            "  <B>\r\n"
            "    <B1 />\r\n"
            "  </B>\r\n"
            "</root>\r\n");
}

TEST(XmlDocument, freeingAChildKeepsSiblingIndicesTrue) {
  xmlDocument doc;
  auto root = doc.RootNode();
  for (const char* n : {"a", "b", "c", "d"}) root->AddChild(n);
  // Child indices start at 1, so this frees "b" and moves "c" from index 3 to 2.
  root->GetChild(2)->Free();
  ASSERT_EQ(root->GetChildCount(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(root->GetChild(i)->GetChildIndex(), i);
  EXPECT_EQ(root->GetChild(1)->GetNextSibling()->NameGet(), "c");
  EXPECT_EQ(root->GetChild(3)->GetPrevSibling()->NameGet(), "c");
  // An index past the last child gives null.
  EXPECT_FALSE(root->GetChild(9));
  EXPECT_FALSE(doc.FindNode("B"));
  // The root and its three remaining children: freeing a node must also take it off the document's
  // own list.
  EXPECT_EQ(doc.nodeList.size(), 4u);
}

TEST(XmlDocument, roundTripKeepsTreeAttributesAndText) {
  xmlDocument doc;
  auto root = doc.RootNode();
  root->NameSet("level");
  auto tile = root->AddChild("tile");
  tile->AttributeValueSetI("x", 3);
  tile->AttributeValueSetF("scale", 0.5);
  tile->AttributeValueSet("name", "caf\xC3\xA9 & \"bar\"");
  tile->DataSet("a<b");
  root->AddChild("empty");
  // XML parsers turn a literal tab inside an attribute into a space, so it survives only when
  // written as a reference.
  root->AttributeValueSet("tab", "1\t2");
  const std::string path = Scratch("round.xml");
  ASSERT_TRUE(doc.Save(path));

  xmlDocument back;
  auto r = back.Load(path);
  ASSERT_TRUE(r) << back.xmlError(1);
  EXPECT_EQ(r->NameGet(), "level");
  EXPECT_EQ(r->AttributeValueGet("tab"), "1\t2");
  // The element was written as "tile"; lookup by name ignores case.
  auto t = r->FindChild("TILE");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->AttributeValueGetI("x"), 3);
  EXPECT_DOUBLE_EQ(t->AttributeValueGetF("scale"), 0.5);
  EXPECT_EQ(t->AttributeValueGet("name"), "caf\xC3\xA9 & \"bar\"");
  EXPECT_EQ(t->DataGet(), "a<b");
  EXPECT_EQ(r->GetChild(2)->NameGet(), "empty");
  EXPECT_FALSE(r->GetChild(2)->HasChildren());
  EXPECT_EQ(back.toText(), doc.toText());
}

TEST(XmlDocument, writtenFilesPassXmllint) {
  if (std::system("command -v xmllint > /dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
  xmlDocument doc;
  auto root = doc.RootNode();
  auto n = root->AddChild("n");
  // The literal is split before the "d" because a hex escape takes every hex digit after it, and
  // "\xB3d" would be read as one oversized escape.
  n->AttributeValueSet("q", "\"'<>&\xC5\x81\xC3\xB3" "d\xC5\xBA");
  n->DataSet("text & more <here>");
  root->AddChild("m")->AddChild("deep");
  const std::string path = Scratch("lint.xml");
  ASSERT_TRUE(doc.Save(path));
  // With --noout xmllint only parses, and its exit status is 0 when the file is well-formed.
  EXPECT_EQ(std::system(("xmllint --noout '" + path + "' 2>&1").c_str()), 0);
}

TEST(XmlDocument, readsAFileAnotherToolWrote) {
  const std::string path = "/etc/fonts/fonts.conf";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no fontconfig file on this machine";
  xmlDocument doc;
  auto root = doc.Load(path);
  ASSERT_TRUE(root) << doc.xmlError(1) << " at " << doc.xmlErrorPosition(1);
  EXPECT_EQ(root->NameGet(), "fontconfig");
  auto dir = root->FindChild("dir");
  ASSERT_TRUE(dir);
  EXPECT_FALSE(dir->DataGet().empty());
  // In a fontconfig file the string elements sit inside rules, not directly under the root, so the
  // second argument has to make the search go below the first level.
  EXPECT_TRUE(root->FindChild("string", true));
}

TEST(XmlDocument, textPiecesJoinAndSelfClosingTagsNest) {
  xmlDocument doc;
  auto root = doc.loadFromText(
      "<?xml version=\"1.0\"?>\n<!-- note -->\n<r a=\"1\" b='two'>first <x/> second\n third<y k=\"v\" /><z /></r>");
  ASSERT_TRUE(root);
  // The text comes in two pieces, "first " and " second\n third", split by the x element. Each run
  // of white space, the line break included, ends up as one space.
  EXPECT_EQ(root->DataGet(), "first second third");
  EXPECT_EQ(root->AttributeValueGet("b"), "two");
  ASSERT_EQ(root->GetChildCount(), 3);
  EXPECT_EQ(root->GetChild(1)->NameGet(), "x");
  EXPECT_EQ(root->GetChild(2)->AttributeValueGet("k"), "v");
  EXPECT_EQ(root->GetChild(3)->NameGet(), "z");
}

TEST(XmlDocument, malformedInputIsReportedAndGivesNoRoot) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"<a><b></a>", "Unclosed tag (found </a>, expected </b>"},
      {"</a>", "Unexpected closing tag (/a)"},
      {"<a <b>", "Expecting closing bracket (>)"},
      {"<a k\"v\"=1 />", "Expecting equals symbol"},
      {"<!-- open", "Expecting correct comment closure (-->)"},
      {"<?xml version=\"1.0\"><a/>", "Expecting correct header closure (?>)"},
      {"<a><b>", "Unclosed tag (expected </b>)"},
  };
  for (const auto& c : cases) {
    // A new document for each case keeps error 1 the one caused by this text.
    xmlDocument doc;
    EXPECT_FALSE(doc.loadFromText(c.text)) << c.text;
    ASSERT_GE(doc.xmlErrorCount(), 1) << c.text;
    EXPECT_EQ(doc.xmlError(1), c.error) << c.text;
    EXPECT_GT(doc.xmlErrorPosition(1), 0) << c.text;
  }
  xmlDocument missing;
  EXPECT_FALSE(missing.Load(Scratch("none.xml")));
  EXPECT_EQ(missing.xmlError(1), "Error opening XML file: File does not exist.");
  // Errors count from 1. A file that could not be opened has no place in any text, hence position
  // 0, and asking for an error past the last gives an empty string.
  EXPECT_EQ(missing.xmlErrorPosition(1), 0);
  EXPECT_EQ(missing.xmlError(2), "");
}

TEST(XmlDocument, limitsAreCheckedNotOverrun) {
  std::string many = "<a";
  for (int i = 0; i < 100; ++i) many += " k" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  many += " />";
  xmlDocument attrs;
  auto a = attrs.loadFromText(many);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->AttributeCount(), 100);
  EXPECT_EQ(a->AttributeValueGetI("k99"), 99);

  std::string crowded = "<a";
  for (int i = 0; i < 3000; ++i) crowded += " k" + std::to_string(i) + "=\"\"";
  crowded += " />";
  xmlDocument full;
  // Captured so that the reader's messages stay out of the test log; each capture must be ended
  // before the next one starts.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(full.loadFromText(crowded));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(full.xmlError(1), "Too many attributes");
  // The load returns null, yet the document keeps the root it had begun, filled exactly up to the
  // limit.
  ASSERT_TRUE(full.Root);
  EXPECT_EQ(full.Root->AttributeCount(), xmlDocument::MAX_ATTRIBUTES);

  std::string deep;
  for (int i = 0; i < 2000; ++i) deep += "<d>";
  xmlDocument nested;
  EXPECT_FALSE(nested.loadFromText(deep));
  // 2000 elements stay open, but the error list stops growing at its limit.
  EXPECT_EQ(nested.xmlErrorCount(), xmlDocument::MAX_ERRORS);

  std::string noisy;
  for (int i = 0; i < 200; ++i) noisy += "</a>";
  xmlDocument errors;
  EXPECT_FALSE(errors.loadFromText(noisy));
  EXPECT_EQ(errors.xmlErrorCount(), xmlDocument::MAX_ERRORS);
}

}  // namespace

namespace {

TEST(XmlText, entitiesAreMatchedWholeAndUnknownOnesKeptAsWritten) {
  // A name closed by a semicolon is matched whole, so "&ltr;" is unknown and stays, while "&gtx"
  // has no semicolon and its known beginning is taken. Decoding is a single pass: "&amp;lt;" gives
  // "&lt;", which is not decoded again.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"&ltr;", "&ltr;"},  {"&e;", "&e;"},   {"a & b", "a & b"}, {"&#zz;", "&#zz;"},
      {"&lt;r;", "<r;"},   {"&gtx", ">x"},   {"&&amp;", "&&"},   {"&amp;lt;", "&lt;"},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlUnescape(c.in), c.out) << c.in;

  xmlDocument doc;
  auto root = doc.loadFromText("<a k=\"&ltr; &e;\">x &ltr; y > z</a>");
  ASSERT_TRUE(root);  // a literal ">" in text is well-formed XML
  EXPECT_EQ(root->DataGet(), "x &ltr; y > z");
  EXPECT_EQ(root->AttributeValueGet("k"), "&ltr; &e;");
}

TEST(XmlDocument, encodingsTheReaderCannotReadAreReported) {
  // Without a declared encoding the text is taken as UTF-8. The Latin-1 byte E9 must be converted
  // to C3 A9, and the encoding name may be in lower case and single quotes.
  const struct {
    std::string text;
    bool read;
    const char* contents;
  } cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA9</a>", true, "\xC3\xA9"},
      {"<?xml version=\"1.0\" encoding='iso-8859-1'?><a>\xE9</a>", true, "\xC3\xA9"},
      {"<?xml version=\"1.0\"?><a>\xC3\xA9</a>", true, "\xC3\xA9"},
      {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x93q\x94</a>", false, ""},
      {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", false, ""},
      {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a/>", false, ""},
  };
  for (const auto& c : cases) {
    xmlDocument doc;
    testing::internal::CaptureStderr();
    auto root = doc.loadFromText(c.text);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(root != nullptr, c.read) << c.text;
    if (root) {
      EXPECT_EQ(root->DataGet(), c.contents) << c.text;
    } else {
      EXPECT_NE(doc.xmlError(1).find("Unsupported encoding"), std::string::npos) << c.text;
    }
  }
}

TEST(XmlDocument, wideDocumentsAndLongTextAreBuiltAndFreedInLinearTime) {
  // 40,000 elements once took seconds to free, and 40,000 lines of text to read.
  const int count = 40000;
  std::string wide = "<r>";
  for (int i = 0; i < count; ++i) wide += "<e/>";
  wide += "</r>";
  xmlDocument doc;
  auto root = doc.loadFromText(wide);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetChildCount(), count);
  // One more than the children, for the root.
  EXPECT_EQ(doc.nodeList.size(), static_cast<size_t>(count) + 1);
  auto child = root->GetChild(count / 2);
  child->Free();
  EXPECT_EQ(root->GetChildCount(), count - 1);
  // The element that was number 20001 has moved into the freed place and must report index 20000.
  EXPECT_EQ(root->GetChild(count / 2)->GetChildIndex(), count / 2);
  doc.Free();
  EXPECT_TRUE(doc.nodeList.empty());
  EXPECT_FALSE(doc.Root);

  std::string lines = "<t>";
  for (int i = 0; i < count; ++i) lines += "word\n";
  lines += "</t>";
  root = doc.loadFromText(lines);
  ASSERT_TRUE(root);
  // Each "word\n" is five characters with its line break read as a space, and the space after the
  // last word is trimmed: 40000 * 5 - 1 = 199999.
  EXPECT_EQ(root->DataGet().size(), static_cast<size_t>(count) * 5 - 1);
}

TEST(XmlDocument, whatIsWrittenIsWellFormedForXmllint) {
  if (std::system("xmllint --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
  xmlDocument doc;
  auto root = doc.RootNode();
  auto a = root->AddChild("bad name<&>");
  // XML 1.0 forbids these control characters and U+FFFE (EF BF BE) even as references, so escaping
  // them would not be enough. The tab is allowed.
  a->DataSet(std::string("ctl \x01\x02\x1f tab\t end \xEF\xBF\xBE ok"));
  a->AttributeValueSet("x:y", "v\x01\x0b\"'<>&");
  // If both ":" and ">" were replaced alike, this name would equal the one above, and an element
  // may not carry the same attribute twice.
  a->AttributeValueSet("x>y", "duplicate once written");
  a->AttributeValueSet("", "empty name");
  root->AddChild("")->DataSet("]]> & <![CDATA[");
  // An XML name cannot begin with a digit.
  root->AddChild("9lives");
  xmlDocument read;
  // The reader accepts the name "a&b" and references to character 1, so a document that was read,
  // not only one built by calls, can hold what the writer must not put out as it stands.
  ASSERT_TRUE(read.loadFromText("<?xml version=\"1.0\"?><q a&b=\"1\" c=\"&#1;\">x &#x1; y</q>"));
  const std::string path = Scratch("wellformed.xml");
  for (xmlDocument* d : {&doc, &read}) {
    ASSERT_TRUE(d->Save(path));
    EXPECT_EQ(std::system(("xmllint --noout " + path + " 2>/dev/null").c_str()), 0) << d->toText();
    xmlDocument back;
    EXPECT_TRUE(back.Load(path)) << d->toText();
  }
  std::filesystem::remove(path);
}

}  // namespace
