#pragma once
// A small XML reader and writer: a document tree of element nodes with attributes and
// text content. Text is held as UTF-8, as all the game's text; written files are plain
// ASCII with character references for everything else.
#include <memory>
#include <string>
#include <vector>

class xmlDocument;

// One element: name, attributes in order, text content and children (1-based indices).
class xmlNode : public std::enable_shared_from_this<xmlNode> {
 public:
  // Tree
  std::shared_ptr<xmlNode> AddChild(const std::string& childName);
  // Frees the subtree; index is this node's position among its parent's children, or
  // 0 for its own position.
  void Free(int index = 0);
  std::shared_ptr<xmlNode> FindChild(const std::string& childName, bool recursive = false);
  int GetLevel() const { return Level; }
  xmlNode* GetParent() const { return Parent; }
  int GetChildCount() const { return static_cast<int>(ChildArray.size()); }
  bool HasChildren() const { return !ChildArray.empty(); }
  int GetChildIndex() const { return ChildIndex; }
  std::shared_ptr<xmlNode> GetChild(int i);  // null (and a log line) when out of range
  std::shared_ptr<xmlNode> GetFirstChild();
  std::shared_ptr<xmlNode> GetNextSibling();
  std::shared_ptr<xmlNode> GetPrevSibling();
  void NameSet(const std::string& n) { name = n; }
  const std::string& NameGet() const { return name; }

  // Attributes, by exact name
  void AttributeValueSet(const std::string& attr, const std::string& value);
  void AttributeValueSetS(const std::string& attr, const std::string& value) { AttributeValueSet(attr, value); }
  void AttributeValueSetF(const std::string& attr, double value);
  void AttributeValueSetI(const std::string& attr, int value);
  std::string AttributeValueGet(const std::string& attr) const;
  std::string AttributeValueGetS(const std::string& attr) const { return AttributeValueGet(attr); }
  double AttributeValueGetF(const std::string& attr) const;
  int AttributeValueGetI(const std::string& attr) const;
  void AttributeNameSet(const std::string& oldName, const std::string& newName);
  void AttributeDelete(const std::string& attr);
  int AttributeCount() const { return static_cast<int>(AttributeName.size()); }

  // Text content
  void DataSet(const std::string& text) { Contents = text; }
  void DataSetS(const std::string& text) { Contents = text; }
  void DataSetF(double value);
  void DataSetI(int value);
  const std::string& DataGet() const { return Contents; }
  const std::string& DataGetS() const { return Contents; }
  int DataGetI() const;
  double DataGetF() const;

  std::string name;
  std::vector<std::string> AttributeName;
  std::vector<std::string> AttributeValue;
  std::string Contents;
  xmlNode* Parent = nullptr;
  int Level = 0;
  xmlDocument* Document = nullptr;
  std::vector<std::shared_ptr<xmlNode>> ChildArray;
  int ChildIndex = 0;
};
using XmlNodePtr = std::shared_ptr<xmlNode>;

// A document: the root element and every node in creation order. Load and Save keep a
// list of errors (message and 1-based character position).
class xmlDocument {
 public:
  ~xmlDocument();
  XmlNodePtr FindNode(const std::string& nodeName) const;
  XmlNodePtr RootNode();
  xmlNode* After(const xmlNode* node) const;

  // The root when the file parsed without error, else null.
  XmlNodePtr Load(const std::string& path);
  XmlNodePtr loadFromText(const std::string& text);
  bool Save(const std::string& path);
  std::string toText();
  void Free();

  int xmlErrorCount() const { return static_cast<int>(errors.size()); }
  int xmlErrorPosition(int i) const;  // 1-based; 0 beyond the count
  std::string xmlError(int i) const;  // "" beyond the count

  std::vector<xmlNode*> nodeList;
  XmlNodePtr Root;

  static constexpr int MAX_ERRORS = 63;
  static constexpr int MAX_DEPTH = 1024;
  // Each attribute is looked up among those before it: a tag with a hundred thousand
  // would take minutes. The game's elements carry a handful.
  static constexpr int MAX_ATTRIBUTES = 1024;

 private:
  friend class xmlNode;
  struct Error {
    std::string message;
    long position;
  };
  void _error(const std::string& message, long position);
  void _tag(const std::string& tag, long position, std::vector<xmlNode*>& stack);
  std::vector<Error> errors;
};

// Escaping of written text: the standard entity and character-reference forms.
std::string XmlEscape(const std::string& text);
// Reads the standard forms and the older ones without the closing semicolon.
std::string XmlUnescape(const std::string& text);
