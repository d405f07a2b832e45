/*
 * Turns layout text into a screen's widgets and, on each update, gathers which of them was clicked
 * or hovered. Text passes through stworzListyTokenow into blocks of tokens; _readBlock splits a
 * block into entries and nested declarations, and the factory chosen by the block's type word
 * builds the object. update runs the widgets and leaves ids in _clicked and _over, which
 * clickedItem and overObject compare without clearing. Those answers hold until the next update,
 * so a screen asks after updating its GUI.
 */
#include "framework/TGui.h"

#include "framework/Paths.h"
#include "framework/ReportError.h"
#include "framework/StringUtils.h"
#include "framework/TBelka.h"
#include "framework/TButton.h"
#include "framework/TGuiSelector.h"
#include "framework/TPxlAnim.h"
#include "framework/TPxlFont.h"
#include "framework/TText.h"
#include "framework/TTextEntry.h"
#include "framework/TWindow.h"
#include "platform/Files.h"
#include "platform/Input.h"

int guiReloadEnabled = 1;
std::function<void()> guiClickSound;

namespace {
constexpr int KEY_L = 76;
// Menus nest two or three levels; deeper declarations are a broken layout, refused
// before they can use up the stack (as the configuration and XML readers do).
constexpr int MAX_DECLARATION_DEPTH = 32;
}

// With languageCode "en", "gui/menu.xml" becomes "gui/en/menu.gui"; the extension passed in does
// not matter.
std::string LocalisedGuiPath(const std::string& path) {
  std::string folder = ExtractDir(path);
  std::string file = StripExt(StripDir(path)) + ".gui";
  // Without a folder the language folder stands first, not at the file-system root.
  return (folder.empty() ? "" : folder + "/") + languageCode + "/" + file;
}

GuiPtr NewGui() { return std::make_shared<TGui>(); }

GuiPtr LoadGui(const std::string& path) {
  auto gui = NewGui();
  std::string file = LocalisedGuiPath(path);
  if (FileType(file) == PathType::File)
    gui->Load(file);
  else
    ReportError("Plik : " + AbsolutePath(file) + " nie istenieje!");
  return gui;
}

void TGui::clearClicked() {
  _clicked.clear();
  _over.clear();
}

// Fonts, themes and _myPath stay, so a later reload can still read the layout.
void TGui::clear() {
  _listaObiektow.clear();
  clearClicked();
}

void TGui::setGuiAlpha(float alpha) {
  // Setting the target along with the current value keeps updateParams from easing the alpha away
  // again.
  for (auto& o : _listaObiektow) o->_alpha = o->_dAlpha = alpha;
}

GuiObjectPtr TGui::getItem(const std::string& id) const {
  std::string wanted = UpperCase(id);
  for (const auto& o : _listaObiektow)
    if (UpperCase(o->_id) == wanted) return o;
  return nullptr;
}

void TGui::addItem(const GuiObjectPtr& object) {
  // The loops over the list dereference its entries without a check, so null must stay out.
  if (object) _listaObiektow.push_back(object);
}

int TGui::clickedItem(const std::string& id) const {
  if (_clicked.empty() || UpperCase(_clicked) != UpperCase(id)) return 0;
  if (guiClickSound) guiClickSound();
  return 1;
}

int TGui::overObject(const std::string& id) const {
  return !_over.empty() && UpperCase(_over) == UpperCase(id) ? 1 : 0;
}

void TGui::update() {
  _clicked.clear();
  _over.clear();
  // A widget may change the list (a screen's hook); walk a copy.
  auto widgets = _listaObiektow;
  // Later widgets overwrite the ids of earlier ones, so where two overlap the winner is the one
  // draw paints last.
  for (auto& o : widgets) {
    o->update(0, 0);
    if (o->isSelector()) {
      auto* sel = static_cast<TGuiSelector*>(o.get());
      if (!sel->_clickedOp.empty()) _clicked = sel->_clickedOp;
      if (!sel->_overOp.empty()) _over = sel->_overOp;
      if (!_clicked.empty()) sel->_clean();
    } else {
      if (o->_clicked) _clicked = o->_id;
      if (o->_over) _over = o->_id;
    }
  }
  // A locked GUI still updates its widgets; only the ids they reported are dropped.
  if (_locked) clearClicked();
  // KeyHit stands last because asking uses up the key's hits: without Left Ctrl the L stays for
  // other code.
  if (guiReloadEnabled && developerMode && KeyDown(Key::LCONTROL) && KeyHit(KEY_L) > 0) reload();
}

void TGui::draw() {
  for (auto& o : _listaObiektow)
    if (o->_v) o->draw(0, 0);
}

void TGui::reload() { Load(_myPath); }

void TGui::Load(const std::string& path) {
  std::string bytes;
  LoadFileBytes(path, bytes);
  loadFromText(DecodeFileText(bytes), path);
}

std::vector<std::vector<std::string>> TGui::stworzListyTokenow(const std::string& text) {
  // First pass: blanks, tabs and line feeds end a token outside quotes; a quote only
  // toggles the quoted state, so a"b c"d is the one token ab cd.
  std::vector<std::string> tokens;
  std::string current;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == '\n' || c == ' ' || c == '\t')) {
      tokens.push_back(Trim(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!Trim(current).empty()) tokens.push_back(Trim(current));

  // Second pass: a block runs to the "}" that closes its first "{".
  std::vector<std::vector<std::string>> blocks;
  std::vector<std::string> block;
  int depth = 0;
  for (const auto& t : tokens) {
    if (t.empty()) continue;
    // The brace that closes the block itself is dropped, while inner ones are kept because
    // _odbierzDeklaracje needs them to find its end. So "BUTTON ok { x = 5 }" gives the tokens
    // BUTTON, ok, {, x, =, 5.
    if (t == "}" && depth == 1) {
      blocks.push_back(block);
      block.clear();
      depth = 0;
    } else if (t == "}") {
      --depth;
      block.push_back(t);
    } else {
      block.push_back(t);
      if (t == "{") ++depth;
    }
  }
  // A last block without its closing brace is still handed on.
  if (!block.empty()) blocks.push_back(block);
  return blocks;
}

void TGui::loadFromText(const std::string& text, const std::string& path) {
  _listaObiektow.clear();
  // During a reload, path refers to _myPath itself, so clearing _myPath before this point would
  // lose the file name.
  _myPath = path;
  for (auto& block : stworzListyTokenow(text)) _readBlock(std::move(block));
}

// Calls itself for inner declarations, which join the plain entries in _tokeny in file order. A
// failure at one depth makes the enclosing calls return null too, so the outermost declaration is
// dropped whole.
SmallObjectPtr TGui::_odbierzDeklaracje(const std::vector<std::string>& tokens, size_t& i, int depth) {
  if (depth >= MAX_DECLARATION_DEPTH) {
    ReportError("Zbyt gleboko zagniezdzone deklaracje (ponad " + std::to_string(MAX_DECLARATION_DEPTH) +
                " poziomow) : " + _myPath);
    // Moving i to the end stops the loop in _readBlock, which would otherwise try the same tokens
    // again.
    i = tokens.size();
    return nullptr;
  }
  auto decl = std::make_shared<TSmallObject>();
  decl->_typ = tokens[i];
  decl->_name = i + 1 < tokens.size() ? tokens[i + 1] : "";
  i += 3;  // type word, name and the "{"
  while (i < tokens.size()) {
    if (tokens[i] == "}") {
      ++i;
      return decl;
    }
    // The next token decides: "=" means an entry of three tokens, anything else the start of an
    // inner declaration.
    if (i + 1 < tokens.size() && tokens[i + 1] == "=") {
      if (i + 2 >= tokens.size()) break;
      decl->_tokeny.push_back(std::make_shared<TSimpleEntry>(tokens[i], tokens[i + 2]));
      i += 3;
    } else {
      auto inner = _odbierzDeklaracje(tokens, i, depth + 1);
      if (!inner) return nullptr;
      decl->_tokeny.push_back(inner);
    }
  }
  i = tokens.size();
  return nullptr;
}

void TGui::_readBlock(std::vector<std::string> block) {
  if (block.empty()) return;
  const std::string type = UpperCase(block[0]);
  const std::string name = block.size() > 1 ? block[1] : "";
  // Cuts off the type word, name and "{"; the min keeps a shorter block from erasing past its end.
  block.erase(block.begin(), block.begin() + static_cast<long>(std::min<size_t>(3, block.size())));

  GuiEntries entries;
  std::vector<SmallObjectPtr> declarations;
  size_t i = 0;
  while (i + 2 < block.size() || (type == "BAR" && i + 1 < block.size())) {
    if (type == "BAR" && block[i + 1] != "=") {
      if (auto decl = _odbierzDeklaracje(block, i)) declarations.push_back(decl);
      continue;
    }
    // Only a BAR gets here with two tokens left, such as "x =" without a value; going on would
    // read past the end.
    if (i + 2 >= block.size()) break;
    // A wrong middle token is reported, but the three tokens still become an entry and reading
    // goes on.
    if (block[i + 1] != "=") ReportError("Nieprawidlowy wpis :" + block[i + 1]);
    entries.push_back(std::make_shared<TSimpleEntry>(block[i], block[i + 2]));
    i += 3;
  }

  if (type == "BAR")
    dodajObiektZlozony(name, entries, declarations);
  else
    dodajObiekt(type, name, entries);
}

void TGui::dodajObiektZlozony(const std::string& name, const GuiEntries& entries,
                              const std::vector<SmallObjectPtr>& declarations) {
  addItem(TBelka::createFromList(name, entries, declarations, this));
}

// Expects the type word in upper case, as _readBlock passes it. FONT and THEME add no widget here,
// and an unknown type is skipped without a report.
void TGui::dodajObiekt(const std::string& type, const std::string& name, const GuiEntries& entries) {
  // A failed factory gives null, which addItem leaves out.
  if (type == "BUTTON")
    addItem(TButton::CreateFromList(name, entries, this));
  else if (type == "FONT")
    TPxlFont::createFromList(name, entries, this);
  else if (type == "THEME")
    TTheme::createFromList(name, entries, this);
  else if (type == "TEXT")
    addItem(TText::createFromList(name, entries, this));
  else if (type == "ANIM")
    addItem(TPxlAnimation::createFromList(name, entries));
  else if (type == "WINDOW")
    addItem(TWindow::CreateFromList(name, entries, this));
  else if (type == "TEXTENTRY")
    addItem(TTextEntry::createFromList(name, entries, this));
}
