/*
 * Parses XML text into a tree of nodes and writes such a tree back as text. Loading converts the
 * bytes to UTF-8, then walks them once, collecting text pieces and handing each finished tag to
 * _tag, which opens or closes elements on a stack of raw pointers. Ownership runs downwards
 * through Root and ChildArray; nodeList, Parent and Document are plain pointers, so nodes have to
 * leave through Free to keep them true. Problems are collected as errors while parsing goes on,
 * and a single one makes the load return null. Writing follows the tree rather than nodeList.
 */
#include "framework/Xml.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <unordered_set>

#include "framework/StringUtils.h"
#include "platform/Files.h"

namespace {

std::string NumberText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// The cast matters: a UTF-8 byte can be negative as a char, which isxdigit does not accept.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A code outside the Unicode range adds nothing, though the callers still skip the reference. An
// overlong number that strtol caps at its maximum is dropped here in the same way.
void AppendCode(std::string& out, long code) {
  if (code > 0 && code <= 0x10FFFF) AppendUtf8(out, static_cast<uint32_t>(code));
}

// The encoding the declaration names, upper-cased; "" without one.
std::string DeclaredEncoding(const std::string& bytes) {
  if (bytes.compare(0, 5, "<?xml") != 0) return "";
  // Without "?>" the search gives npos and the whole text counts as the header.
  const size_t end = bytes.find("?>");
  const std::string header = bytes.substr(0, end);
  const size_t at = header.find("encoding");
  if (at == std::string::npos) return "";
  size_t i = header.find_first_of("\"'", at);
  if (i == std::string::npos) return "";
  // The value ends at the same kind of quote that opened it, so encoding='latin1' gives "LATIN1".
  const size_t close = header.find(header[i], i + 1);
  if (close == std::string::npos) return "";
  return UpperCase(Trim(header.substr(i + 1, close - i - 1)));
}

// A Latin-1 file is turned into UTF-8; UTF-8 (the default) and ASCII are read as they
// are. Any other encoding would be misread silently: false.
bool ToUtf8(const std::string& bytes, const std::string& encoding, std::string& out) {
  if (encoding.empty() || encoding == "UTF-8" || encoding == "UTF8" || encoding == "US-ASCII" ||
      encoding == "ASCII") {
    out = bytes;
    return true;
  }
  if (encoding != "ISO-8859-1" && encoding != "LATIN1" && encoding != "ISO_8859-1" && encoding != "L1")
    return false;
  out.clear();
  out.reserve(bytes.size());
  // A Latin-1 byte is its own code point, so 0xE9 becomes the two bytes C3 A9. The cast keeps
  // bytes from 0x80 up from turning negative.
  for (char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
  return true;
}

// Characters an XML 1.0 document may hold at all, even as a character reference.
bool XmlChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

bool NameStart(uint32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool NameChar(uint32_t c) {
  return NameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// A name as written: every character a name cannot hold becomes "_" (the colon too:
// the game's files use no namespaces), so what a reader once accepted is still
// written as a well-formed document.
std::string XmlName(const std::string& name) {
  std::string out;
  size_t pos = 0;
  while (pos < name.size()) {
    const uint32_t c = NextCodePoint(name, pos);
    // The stricter start rule applies as long as nothing has been written: "2nd" becomes "_nd",
    // while "n2d" stays as it is.
    if (out.empty() ? NameStart(c) : NameChar(c))
      AppendUtf8(out, c);
    else
      out += '_';
  }
  return out.empty() ? "_" : out;
}

// Appends a text piece to an element's text: pieces are trimmed, one blank between.
void AppendText(std::string& contents, const std::string& piece) {
  if (piece.empty()) return;
  if (!contents.empty()) contents += ' ';
  contents += piece;
}

}  // namespace

// The new node goes last among its siblings and last in the document's list. The parent's
// ChildArray owns it, while its Parent and Document are plain pointers that Free clears. The
// parser passes an empty name and sets the real one afterwards.
XmlNodePtr xmlNode::AddChild(const std::string& childName) {
  auto child = std::make_shared<xmlNode>();
  child->Parent = this;
  child->Level = Level + 1;
  child->Document = Document;
  child->name = childName;
  ChildArray.push_back(child);
  // Taken after the push, the size is the 1-based index of the new child.
  child->ChildIndex = static_cast<int>(ChildArray.size());
  if (Document) Document->nodeList.push_back(child.get());
  return child;
}

void xmlNode::Free(int index) {
  // Erasing this node from its siblings, or resetting Root below, may drop the last other owner;
  // this pointer keeps the node alive until the method ends. It requires that the node is already
  // held by a shared_ptr.
  auto keep = shared_from_this();
  if (Parent) {
    auto& siblings = Parent->ChildArray;
    int pos = index > 0 ? index : ChildIndex;
    // The given index is only a hint: if another node stands there, the stored ChildIndex is used
    // instead.
    if (pos < 1 || pos > static_cast<int>(siblings.size()) || siblings[pos - 1].get() != this) pos = ChildIndex;
    if (pos >= 1 && pos <= static_cast<int>(siblings.size())) {
      // Siblings keep their order and their indices stay true.
      siblings.erase(siblings.begin() + (pos - 1));
      // After removing position 2 of 4, the nodes now at offsets 1 and 2 get the indices 2 and 3.
      for (size_t i = pos - 1; i < siblings.size(); ++i) siblings[i]->ChildIndex = static_cast<int>(i) + 1;
    }
  }
  // The subtree is gathered once and leaves the document's list in one pass: freeing
  // node by node made a wide document quadratic to free.
  std::vector<xmlNode*> subtree{this};
  // The vector grows while it is walked, hence the index instead of an iterator, which push_back
  // could invalidate. Parents end up before their children.
  for (size_t k = 0; k < subtree.size(); ++k)
    for (const auto& child : subtree[k]->ChildArray) subtree.push_back(child.get());
  if (Document) {
    const std::unordered_set<const xmlNode*> gone(subtree.begin(), subtree.end());
    auto& list = Document->nodeList;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const xmlNode* n) { return gone.count(n) > 0; }),
               list.end());
    if (Document->Root && gone.count(Document->Root.get())) Document->Root.reset();
  }
  // Leaves first, so releasing a deep tree never recurses.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    xmlNode* node = *it;
    // Walking backwards, the children released here have already given up their own children, and
    // the loop does not visit them again. A node that a caller still holds survives, but detached
    // from tree and document.
    node->ChildArray.clear();
    node->Parent = nullptr;
    node->Document = nullptr;
    node->ChildIndex = 0;
  }
}

// Searches depth first: with recursive set, a child's whole subtree is tried before the next
// sibling. Names match regardless of case, unlike attribute names, and the node itself is not
// considered.
XmlNodePtr xmlNode::FindChild(const std::string& childName, bool recursive) {
  for (auto& c : ChildArray) {
    if (EqualsIgnoreCase(c->name, childName)) return c;
    if (recursive)
      if (auto found = c->FindChild(childName, true)) return found;
  }
  return nullptr;
}

XmlNodePtr xmlNode::GetChild(int i) {
  if (i < 1 || i > GetChildCount()) {
    std::cerr << "xmlNode child index out of range." << std::endl;
    return nullptr;
  }
  return ChildArray[i - 1];
}

XmlNodePtr xmlNode::GetFirstChild() { return ChildArray.empty() ? nullptr : ChildArray.front(); }

XmlNodePtr xmlNode::GetNextSibling() {
  if (!Parent || ChildIndex >= Parent->GetChildCount()) return nullptr;
  // ChildIndex counts from 1, so used as an offset it already points at the next one: for child 2
  // of 3, offset 2 is the third.
  return Parent->ChildArray[ChildIndex];
}

XmlNodePtr xmlNode::GetPrevSibling() {
  if (!Parent || ChildIndex <= 1) return nullptr;
  return Parent->ChildArray[ChildIndex - 2];
}

// AttributeName and AttributeValue are parallel lists whose entries belong together by position.
// An existing attribute keeps its place and gets the new value; an unknown one is appended to both
// lists.
void xmlNode::AttributeValueSet(const std::string& attr, const std::string& value) {
  for (size_t i = 0; i < AttributeName.size(); ++i)
    if (AttributeName[i] == attr) {
      AttributeValue[i] = value;
      return;
    }
  AttributeName.push_back(attr);
  AttributeValue.push_back(value);
}

void xmlNode::AttributeValueSetF(const std::string& attr, double value) { AttributeValueSet(attr, NumberText(value)); }
void xmlNode::AttributeValueSetI(const std::string& attr, int value) { AttributeValueSet(attr, std::to_string(value)); }

// A missing attribute gives "", the same as an empty one, and therefore 0 from the numeric
// getters.
std::string xmlNode::AttributeValueGet(const std::string& attr) const {
  for (size_t i = 0; i < AttributeName.size(); ++i)
    if (AttributeName[i] == attr) return AttributeValue[i];
  return "";
}

double xmlNode::AttributeValueGetF(const std::string& attr) const { return std::atof(AttributeValueGet(attr).c_str()); }
// Reads the leading number and ignores what follows: "12px" gives 12, and text without a number
// gives 0.
int xmlNode::AttributeValueGetI(const std::string& attr) const { return std::atoi(AttributeValueGet(attr).c_str()); }

void xmlNode::AttributeNameSet(const std::string& oldName, const std::string& newName) {
  for (auto& n : AttributeName)
    if (n == oldName) {
      n = newName;
      return;
    }
}

// Both lists lose the same position, or the later values would slide to the wrong names.
void xmlNode::AttributeDelete(const std::string& attr) {
  for (size_t i = 0; i < AttributeName.size(); ++i)
    if (AttributeName[i] == attr) {
      AttributeName.erase(AttributeName.begin() + static_cast<long>(i));
      AttributeValue.erase(AttributeValue.begin() + static_cast<long>(i));
      return;
    }
}

void xmlNode::DataSetF(double value) { Contents = NumberText(value); }
void xmlNode::DataSetI(int value) { Contents = std::to_string(value); }
int xmlNode::DataGetI() const { return std::atoi(Contents.c_str()); }
double xmlNode::DataGetF() const { return std::atof(Contents.c_str()); }

std::string XmlEscape(const std::string& text) {
  static const char* HEX = "0123456789ABCDEF";
  // Characters XML 1.0 cannot carry in any form (most control characters) are left
  // out: a reference to one would make the whole file unreadable.
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    uint32_t c = NextCodePoint(text, pos);
    switch (c) {
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      case '\'': out += "&apos;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default:
        if (!XmlChar(c)) break;
        // Tab and line breaks become references too; in an attribute value the reader would turn
        // raw ones into blanks.
        if (c < 32 || c >= 127) {
          // Everything beyond plain ASCII as a character reference, so the file reads
          // the same whatever encoding a reader assumes.
          std::string digits;
          // Builds the hexadecimal digits from the lowest up, at least two of them: 10 gives "0A",
          // 0x20AC gives "20AC".
          for (uint32_t v = c; v || digits.size() < 2; v >>= 4) digits.insert(digits.begin(), HEX[v & 15]);
          out += "&#x" + digits + ";";
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

// Goes through the text once and does not look at its own output again, so "&amp;lt;" becomes
// "&lt;" and not "<".
std::string XmlUnescape(const std::string& text) {
  static const struct {
    const char* name;
    char ch;
  } NAMED[] = {{"quot", '"'}, {"amp", '&'}, {"apos", '\''}, {"lt", '<'}, {"gt", '>'}};
  std::string out;
  size_t i = 0, n = text.size();
  while (i < n) {
    if (text[i] != '&') {
      out += text[i++];
      continue;
    }
    size_t p = i + 1;
    if (p < n && text[p] == '#') {
      ++p;
      size_t q = p;
      if (q < n && (text[q] == 'x' || text[q] == 'X')) {
        ++q;
        size_t e = q;
        while (e < n && IsHex(text[e])) ++e;
        // Needs at least one digit and the semicolon; otherwise control falls through to the older
        // form below.
        if (e > q && e < n && text[e] == ';') {
          AppendCode(out, std::strtol(text.substr(q, e - q).c_str(), nullptr, 16));
          i = e + 1;
          continue;
        }
      } else {
        size_t e = q;
        while (e < n && std::isdigit(static_cast<unsigned char>(text[e]))) ++e;
        if (e > q && e < n && text[e] == ';') {
          AppendCode(out, std::strtol(text.substr(q, e - q).c_str(), nullptr, 10));
          i = e + 1;
          continue;
        }
      }
      // The older form: "&#" and exactly two hexadecimal digits, no semicolon.
      if (p + 1 < n && IsHex(text[p]) && IsHex(text[p + 1])) {
        // The semicolon decides the base: "&#41;" is decimal and gives ")", while "&#41" is read
        // as hexadecimal and gives "A".
        AppendCode(out, std::strtol(text.substr(p, 2).c_str(), nullptr, 16));
        i = p + 2;
        continue;
      }
      out += text[i++];  // no reference after all: kept as written
      continue;
    }
    // With its semicolon a name is matched whole ("&ltr;" is no "&lt;"); the older
    // form without one is known by its start ("&ltb" is "<b"). An entity the reader
    // does not know stays as written.
    size_t e = p;
    while (e < n && std::isalnum(static_cast<unsigned char>(text[e]))) ++e;
    const bool terminated = e < n && text[e] == ';';
    bool matched = false;
    for (const auto& entity : NAMED) {
      const size_t len = std::char_traits<char>::length(entity.name);
      // In the older form the rest of the word stays text, so "&ampx" becomes "&x". When the
      // ampersand is the last character p equals n, a position compare still accepts.
      if (terminated ? text.compare(p, e - p, entity.name) == 0 : text.compare(p, len, entity.name) == 0) {
        out += entity.ch;
        i = terminated ? e + 1 : p + len;
        matched = true;
        break;
      }
    }
    // Only the ampersand is copied here; the characters after it follow as ordinary text.
    if (!matched) out += text[i++];
  }
  return out;
}

// Going through Free clears the Document pointer of the tree's nodes, so one that a caller still
// holds does not point to a destroyed document.
xmlDocument::~xmlDocument() { Free(); }

// Returns the first match in creation order, the root included, ignoring case. The list holds raw
// pointers, so shared_from_this supplies an owning one.
XmlNodePtr xmlDocument::FindNode(const std::string& nodeName) const {
  for (auto* n : nodeList)
    if (EqualsIgnoreCase(n->name, nodeName)) return n->shared_from_this();
  return nullptr;
}

// Creates the root on first use, also for the parser when no element is open. The new root has
// level 0 and no parent.
XmlNodePtr xmlDocument::RootNode() {
  if (!Root) {
    Root = std::make_shared<xmlNode>();
    Root->name = "root";
    Root->Document = this;
    nodeList.push_back(Root.get());
  }
  return Root;
}

// Follows creation order, which for a freshly loaded document is the order of the opening tags.
// The search starts from the front on each call, so stepping through a whole document this way
// takes quadratic time.
xmlNode* xmlDocument::After(const xmlNode* node) const {
  auto it = std::find(nodeList.begin(), nodeList.end(), node);
  if (it == nodeList.end() || ++it == nodeList.end()) return nullptr;
  return *it;
}

// Freeing the root node detaches the whole tree and already resets Root. The error list is left
// alone, and a second call does nothing more.
void xmlDocument::Free() {
  if (Root) Root->Free(0);
  Root.reset();
  nodeList.clear();
}

int xmlDocument::xmlErrorPosition(int i) const {
  return i >= 1 && i <= xmlErrorCount() ? static_cast<int>(errors[i - 1].position) : 0;
}

std::string xmlDocument::xmlError(int i) const { return i >= 1 && i <= xmlErrorCount() ? errors[i - 1].message : ""; }

void xmlDocument::_error(const std::string& message, long position) {
  // Past the limit the document has failed already; more lines would only be noise.
  if (xmlErrorCount() >= MAX_ERRORS) return;
  std::cerr << "Error at char #" << position << ":  " << message << std::endl;
  errors.push_back({message, position});
}

namespace {

void WriteNode(const xmlNode& node, int depth, std::string& out) {
  std::string indent(2 * depth, ' ');
  const std::string name = XmlName(node.name);
  std::string head = name;
  // Two names that become one as written would be a duplicate attribute: the first
  // one is kept.
  std::vector<std::string> written;
  for (size_t i = 0; i < node.AttributeName.size(); ++i) {
    const std::string attr = XmlName(node.AttributeName[i]);
    // For example "a b" and "a:b" are both written as "a_b"; only the first gets into the file.
    if (std::find(written.begin(), written.end(), attr) != written.end()) continue;
    written.push_back(attr);
    head += " " + attr + "=\"" + XmlEscape(node.AttributeValue[i]) + "\"";
  }
  const std::string contents = XmlEscape(node.Contents);
  if (node.ChildArray.empty()) {
    if (contents.empty())
      out += indent + "<" + head + " />\r\n";
    else
      out += indent + "<" + head + ">" + contents + "</" + name + ">\r\n";
    return;
  }
  out += indent + "<" + head + ">\r\n";
  // Text comes before the children on a line of its own. Reading trims the added indent and line
  // break away again, but where the text stood between the children is not recorded in the tree.
  if (!contents.empty()) out += indent + "  " + contents + "\r\n";
  for (const auto& c : node.ChildArray) WriteNode(*c, depth + 1, out);
  out += indent + "</" + name + ">\r\n";
}

}  // namespace

std::string xmlDocument::toText() {
  // No encoding is named: the output is plain ASCII, which reads the same as UTF-8, the default.
  std::string out = "<?xml version=\"1.0\"?>\r\n";
  // The tree itself decides the order, so children added after a load are written
  // under their own parent.
  if (Root) WriteNode(*Root, 0, out);
  return out;
}

bool xmlDocument::Save(const std::string& path) {
  errors.clear();
  std::string reason;
  if (!SaveFileBytes(path, toText(), &reason)) {
    _error("Error writing XML file (possibly, file is in use, or is the folder/drive/file is write protected).", 0);
    return false;
  }
  return true;
}

// When the file is missing or cannot be read, the earlier tree stays in place, since only
// loadFromText frees it.
XmlNodePtr xmlDocument::Load(const std::string& path) {
  errors.clear();
  if (FileType(path) != PathType::File) {
    _error("Error opening XML file: File does not exist.", 0);
    return nullptr;
  }
  std::string bytes;
  if (!LoadFileBytes(path, bytes)) {
    _error("Error opening XML file: File is already in use by another program.", 0);
    return nullptr;
  }
  return loadFromText(bytes);
}

// Handles the text between "<" and ">": a closing tag pops the stack, while any other adds an
// element under the top of the stack, or fills the root when the stack is empty. Line breaks and
// tabs have already been turned into blanks by the caller.
void xmlDocument::_tag(const std::string& rawTag, long position, std::vector<xmlNode*>& stack) {
  std::string tag = Trim(rawTag);
  if (!tag.empty() && tag[0] == '/') {
    std::string closing = Trim(tag.substr(1));
    if (stack.empty()) {
      _error("Unexpected closing tag (" + tag + ")", position);
      return;
    }
    if (closing != stack.back()->name)
      _error("Unclosed tag (found <" + tag + ">, expected </" + stack.back()->name + ">", position);
    // The open element is closed even if the names differ, so parsing can go on and report further
    // errors; the load has failed by then.
    stack.pop_back();
    return;
  }
  bool selfClosing = !tag.empty() && tag.back() == '/';
  // The slash is removed before the attributes are read, so in <a b=c/> the value is "c".
  if (selfClosing) tag.pop_back();

  size_t i = 0, n = tag.size();
  while (i < n && static_cast<unsigned char>(tag[i]) > 32) ++i;
  // The name runs to the first blank or control byte. Comparing as unsigned keeps UTF-8 bytes
  // above 127 inside the name.
  std::string nodeName = tag.substr(0, i);
  std::vector<std::pair<std::string, std::string>> attrs;
  while (i < n) {
    while (i < n && static_cast<unsigned char>(tag[i]) <= 32) ++i;
    if (i >= n) break;
    std::string attr;
    while (i < n && tag[i] != '=' && tag[i] != '"' && tag[i] != '\'' && static_cast<unsigned char>(tag[i]) > 32)
      attr += tag[i++];
    while (i < n && static_cast<unsigned char>(tag[i]) <= 32) ++i;
    if (i >= n || tag[i] != '=') {
      _error("Expecting equals symbol", position);
      // Skip a stray quoted piece so the rest of the tag still reads.
      if (i < n && (tag[i] == '"' || tag[i] == '\'')) {
        char q = tag[i++];
        while (i < n && tag[i] != q) ++i;
        ++i;
      }
      // A name without a value is reported and dropped, and reading goes on behind it: in <a b
      // c="1"> the attribute c is still read.
      continue;
    }
    ++i;
    while (i < n && static_cast<unsigned char>(tag[i]) <= 32) ++i;
    std::string value;
    if (i < n && (tag[i] == '"' || tag[i] == '\'')) {
      char q = tag[i++];
      while (i < n && tag[i] != q) value += tag[i++];
      // Steps over the closing quote. If there was none, i ends up past n, which the loop
      // conditions treat as the end.
      ++i;
    } else {
      while (i < n && static_cast<unsigned char>(tag[i]) > 32) value += tag[i++];
    }
    // References are resolved only after the value has been cut out, so a "&quot;" inside it
    // cannot end it early.
    attrs.emplace_back(attr, XmlUnescape(value));
  }

  // Levels 0 to 1023 pass. This also bounds the recursion of FindChild and WriteNode for a tree
  // that loaded without error.
  if (static_cast<int>(stack.size()) >= MAX_DEPTH) {
    _error("Elements nested too deeply", position);
    return;
  }
  if (static_cast<int>(attrs.size()) > MAX_ATTRIBUTES) {
    _error("Too many attributes", position);
    attrs.resize(MAX_ATTRIBUTES);
  }
  XmlNodePtr node = stack.empty() ? RootNode() : stack.back()->AddChild("");
  // If a tag repeats an attribute, the last value wins, in the place of the first.
  for (auto& [a, v] : attrs) node->AttributeValueSet(a, v);
  node->NameSet(nodeName);
  // The stack holds raw pointers, which is enough because the tree owns the nodes and nothing is
  // freed during parsing.
  if (!selfClosing) stack.push_back(node.get());
}

XmlNodePtr xmlDocument::loadFromText(const std::string& fileBytes) {
  errors.clear();
  // The previous tree goes before the encoding is checked, so it is lost even when the new text is
  // refused.
  Free();
  std::string bytes;
  const std::string encoding = DeclaredEncoding(fileBytes);
  if (!ToUtf8(fileBytes, encoding, bytes)) {
    _error("Unsupported encoding (" + encoding + "): only UTF-8 and ISO-8859-1 are read", 1);
    return nullptr;
  }
  std::vector<xmlNode*> stack;
  std::string text, tag;
  bool inTag = false;
  char quote = 0;
  size_t n = bytes.size();

  auto flushText = [&](long position) {
    // Unescaping comes before trimming, so blanks written as references at either end of a piece
    // are trimmed too. Text outside an open element is dropped.
    std::string piece = Trim(XmlUnescape(text));
    text.clear();
    (void)position;
    if (!stack.empty()) AppendText(stack.back()->Contents, piece);
  };
  // Character data skips XmlUnescape, so "&lt;" in it stays as written, and its inner line breaks
  // are kept.
  auto addRawText = [&](const std::string& raw) {
    if (!stack.empty()) AppendText(stack.back()->Contents, Trim(raw));
  };

  for (size_t i = 0; i < n; ++i) {
    char c = bytes[i];
    // The position counts bytes of the converted UTF-8 text, from 1.
    long pos = static_cast<long>(i) + 1;
    if (!inTag) {
      if (c == '<') {
        // Text before the markup is stored first, so "one<b/>two" gives the enclosing element "one
        // two".
        flushText(pos);
        // Comments, character data and declarations may hold '>' and '<' of their own.
        if (bytes.compare(i, 4, "<!--") == 0) {
          // Searching behind the opening four characters keeps "<!-->" from closing itself.
          size_t end = bytes.find("-->", i + 4);
          if (end == std::string::npos) {
            _error("Expecting correct comment closure (-->)", pos);
            break;
          }
          // Stops on the closing ">", and the loop's own step moves past it: for "<!--x-->" at 0,
          // end is 5 and i becomes 7.
          i = end + 2;
          continue;
        }
        if (bytes.compare(i, 9, "<![CDATA[") == 0) {
          size_t end = bytes.find("]]>", i + 9);
          if (end == std::string::npos) {
            _error("Expecting closing bracket (>)", pos);
            break;
          }
          // For "<![CDATA[a<b]]>" at 0, end is 12 and the length 12 - 0 - 9 = 3, which gives
          // "a<b".
          addRawText(bytes.substr(i + 9, end - i - 9));
          i = end + 2;
          continue;
        }
        if (bytes.compare(i, 2, "<!") == 0) {
          int depth = 0;
          size_t j = i + 2;
          for (; j < n; ++j) {
            // A ">" inside square brackets does not end the declaration: <!DOCTYPE a [<!ELEMENT a
            // ANY>]> runs to its last character.
            if (bytes[j] == '[') ++depth;
            else if (bytes[j] == ']') --depth;
            else if (bytes[j] == '>' && depth <= 0) break;
          }
          if (j >= n) {
            _error("Expecting closing bracket (>)", pos);
            break;
          }
          i = j;
          continue;
        }
        inTag = true;
        tag.clear();
        quote = 0;
      } else if (c == '\r' || c == '\n') {
        // Each line of text is a piece of its own, trimmed and joined with one blank, so the line
        // breaks and indents of a file do not reach Contents. The empty piece between CR and LF
        // adds nothing.
        flushText(pos);
      } else if (c != 15) {
        text += c;
      }
      continue;
    }
    if (quote) {
      // Only the quote that opened the value closes it; until then ">", "<" and the other quote
      // are plain characters of the tag.
      if (c == quote) quote = 0;
      tag += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    } else if (c == '"' || c == '\'') {
      quote = c;
      tag += c;
    } else if (c == '<') {
      _error("Expecting closing bracket (>)", pos);
      // The unfinished tag is dropped and this "<" starts a new one, so inTag stays set.
      tag.clear();
    } else if (c == '>') {
      inTag = false;
      // Tags starting with "?" create no node; the encoding was already taken from the declaration
      // before the loop.
      if (!tag.empty() && tag[0] == '?') {
        if (tag.back() != '?') _error("Expecting correct header closure (?>)", pos);
      } else {
        _tag(tag, pos, stack);
      }
    } else {
      tag += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    }
  }
  if (inTag) _error("Expecting closing bracket (>)", static_cast<long>(n));
  flushText(static_cast<long>(n));
  // A document cut short is a fault, not a success.
  if (!stack.empty()) _error("Unclosed tag (expected </" + stack.back()->name + ">)", static_cast<long>(n));
  // On failure the part read so far stays in Root, though null is returned. Text without any
  // element gives null with no error recorded.
  return errors.empty() ? Root : nullptr;
}
