#include "framework/Xml.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <iostream>

#include "framework/StringUtils.h"
#include "platform/Files.h"

namespace {

std::string NumberText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

void AppendCode(std::string& out, long code) {
  if (code > 0 && code <= 0x10FFFF) AppendUtf8(out, static_cast<uint32_t>(code));
}

// A file that declares a Latin-1 encoding is turned into UTF-8; any other is taken as
// UTF-8, the XML default.
std::string ToUtf8(const std::string& bytes) {
  size_t end = bytes.compare(0, 5, "<?xml") == 0 ? bytes.find("?>") : std::string::npos;
  if (end == std::string::npos) return bytes;
  std::string header = UpperCase(bytes.substr(0, end));
  if (header.find("ISO-8859-1") == std::string::npos && header.find("LATIN1") == std::string::npos &&
      header.find("WINDOWS-1252") == std::string::npos)
    return bytes;
  std::string out;
  for (char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

}  // namespace

XmlNodePtr xmlNode::AddChild(const std::string& childName) {
  auto child = std::make_shared<xmlNode>();
  child->Parent = this;
  child->Level = Level + 1;
  child->Document = Document;
  child->name = childName;
  ChildArray.push_back(child);
  child->ChildIndex = static_cast<int>(ChildArray.size());
  if (Document) Document->nodeList.push_back(child.get());
  return child;
}

void xmlNode::Free(int index) {
  auto keep = shared_from_this();
  while (!ChildArray.empty()) ChildArray.front()->Free(1);
  if (Parent) {
    auto& siblings = Parent->ChildArray;
    int pos = index > 0 ? index : ChildIndex;
    if (pos < 1 || pos > static_cast<int>(siblings.size()) || siblings[pos - 1].get() != this) pos = ChildIndex;
    if (pos >= 1 && pos <= static_cast<int>(siblings.size())) {
      // Siblings keep their order and their indices stay true.
      siblings.erase(siblings.begin() + (pos - 1));
      for (size_t i = pos - 1; i < siblings.size(); ++i) siblings[i]->ChildIndex = static_cast<int>(i) + 1;
    }
  }
  _detach();
}

void xmlNode::_detach() {
  if (Document) {
    auto& list = Document->nodeList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (Document->Root.get() == this) Document->Root.reset();
  }
  Parent = nullptr;
  Document = nullptr;
  ChildIndex = 0;
}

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
  return Parent->ChildArray[ChildIndex];
}

XmlNodePtr xmlNode::GetPrevSibling() {
  if (!Parent || ChildIndex <= 1) return nullptr;
  return Parent->ChildArray[ChildIndex - 2];
}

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

std::string xmlNode::AttributeValueGet(const std::string& attr) const {
  for (size_t i = 0; i < AttributeName.size(); ++i)
    if (AttributeName[i] == attr) return AttributeValue[i];
  return "";
}

double xmlNode::AttributeValueGetF(const std::string& attr) const { return std::atof(AttributeValueGet(attr).c_str()); }
int xmlNode::AttributeValueGetI(const std::string& attr) const { return std::atoi(AttributeValueGet(attr).c_str()); }

void xmlNode::AttributeNameSet(const std::string& oldName, const std::string& newName) {
  for (auto& n : AttributeName)
    if (n == oldName) {
      n = newName;
      return;
    }
}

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
        if (c < 32 || c >= 127) {
          // Everything beyond plain ASCII as a character reference, so the file reads
          // the same whatever encoding a reader assumes.
          std::string digits;
          for (uint32_t v = c; v || digits.size() < 2; v >>= 4) digits.insert(digits.begin(), HEX[v & 15]);
          out += "&#x" + digits + ";";
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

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
        AppendCode(out, std::strtol(text.substr(p, 2).c_str(), nullptr, 16));
        i = p + 2;
        continue;
      }
      i = i + 1;  // a lone ampersand is dropped
      continue;
    }
    bool matched = false;
    for (const auto& e : NAMED) {
      size_t len = std::char_traits<char>::length(e.name);
      if (text.compare(p, len, e.name) == 0) {
        out += e.ch;
        i = p + len;
        if (i < n && text[i] == ';') ++i;
        matched = true;
        break;
      }
    }
    if (!matched) ++i;
  }
  return out;
}

xmlDocument::~xmlDocument() { Free(); }

XmlNodePtr xmlDocument::FindNode(const std::string& nodeName) const {
  for (auto* n : nodeList)
    if (EqualsIgnoreCase(n->name, nodeName)) return n->shared_from_this();
  return nullptr;
}

XmlNodePtr xmlDocument::RootNode() {
  if (!Root) {
    Root = std::make_shared<xmlNode>();
    Root->name = "root";
    Root->Document = this;
    nodeList.push_back(Root.get());
  }
  return Root;
}

xmlNode* xmlDocument::After(const xmlNode* node) const {
  auto it = std::find(nodeList.begin(), nodeList.end(), node);
  if (it == nodeList.end() || ++it == nodeList.end()) return nullptr;
  return *it;
}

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
  std::string head = node.name;
  for (size_t i = 0; i < node.AttributeName.size(); ++i)
    head += " " + node.AttributeName[i] + "=\"" + XmlEscape(node.AttributeValue[i]) + "\"";
  if (node.ChildArray.empty()) {
    if (node.Contents.empty())
      out += indent + "<" + head + " />\r\n";
    else
      out += indent + "<" + head + ">" + XmlEscape(node.Contents) + "</" + node.name + ">\r\n";
    return;
  }
  out += indent + "<" + head + ">\r\n";
  if (!node.Contents.empty()) out += indent + "  " + XmlEscape(node.Contents) + "\r\n";
  for (const auto& c : node.ChildArray) WriteNode(*c, depth + 1, out);
  out += indent + "</" + node.name + ">\r\n";
}

}  // namespace

std::string xmlDocument::toText() {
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
    stack.pop_back();
    return;
  }
  bool selfClosing = !tag.empty() && tag.back() == '/';
  if (selfClosing) tag.pop_back();

  size_t i = 0, n = tag.size();
  while (i < n && static_cast<unsigned char>(tag[i]) > 32) ++i;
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
      continue;
    }
    ++i;
    while (i < n && static_cast<unsigned char>(tag[i]) <= 32) ++i;
    std::string value;
    if (i < n && (tag[i] == '"' || tag[i] == '\'')) {
      char q = tag[i++];
      while (i < n && tag[i] != q) value += tag[i++];
      ++i;
    } else {
      while (i < n && static_cast<unsigned char>(tag[i]) > 32) value += tag[i++];
    }
    attrs.emplace_back(attr, XmlUnescape(value));
  }

  if (static_cast<int>(stack.size()) >= MAX_DEPTH) {
    _error("Elements nested too deeply", position);
    return;
  }
  XmlNodePtr node = stack.empty() ? RootNode() : stack.back()->AddChild("");
  for (auto& [a, v] : attrs) node->AttributeValueSet(a, v);
  node->NameSet(nodeName);
  if (!selfClosing) stack.push_back(node.get());
}

XmlNodePtr xmlDocument::loadFromText(const std::string& fileBytes) {
  errors.clear();
  const std::string bytes = ToUtf8(fileBytes);
  Free();
  std::vector<xmlNode*> stack;
  std::string text, tag;
  bool inTag = false;
  char quote = 0;
  size_t n = bytes.size();

  auto flushText = [&](long position) {
    std::string piece = Trim(XmlUnescape(text));
    text.clear();
    (void)position;
    if (piece.empty() || stack.empty()) return;
    auto& contents = stack.back()->Contents;
    contents = Trim(Trim(contents) + " " + piece);
  };
  auto addRawText = [&](const std::string& raw) {
    std::string piece = Trim(raw);
    if (piece.empty() || stack.empty()) return;
    auto& contents = stack.back()->Contents;
    contents = Trim(Trim(contents) + " " + piece);
  };

  for (size_t i = 0; i < n; ++i) {
    char c = bytes[i];
    long pos = static_cast<long>(i) + 1;
    if (!inTag) {
      if (c == '<') {
        flushText(pos);
        // Comments, character data and declarations may hold '>' and '<' of their own.
        if (bytes.compare(i, 4, "<!--") == 0) {
          size_t end = bytes.find("-->", i + 4);
          if (end == std::string::npos) {
            _error("Expecting correct comment closure (-->)", pos);
            break;
          }
          i = end + 2;
          continue;
        }
        if (bytes.compare(i, 9, "<![CDATA[") == 0) {
          size_t end = bytes.find("]]>", i + 9);
          if (end == std::string::npos) {
            _error("Expecting closing bracket (>)", pos);
            break;
          }
          addRawText(bytes.substr(i + 9, end - i - 9));
          i = end + 2;
          continue;
        }
        if (bytes.compare(i, 2, "<!") == 0) {
          int depth = 0;
          size_t j = i + 2;
          for (; j < n; ++j) {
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
      } else if (c == '>') {
        _error("Expecting opening bracket (<)", pos);
      } else if (c == '\r' || c == '\n') {
        flushText(pos);
      } else if (c != 15) {
        text += c;
      }
      continue;
    }
    if (quote) {
      if (c == quote) quote = 0;
      tag += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    } else if (c == '"' || c == '\'') {
      quote = c;
      tag += c;
    } else if (c == '<') {
      _error("Expecting closing bracket (>)", pos);
      tag.clear();
    } else if (c == '>') {
      inTag = false;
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
  return errors.empty() ? Root : nullptr;
}
