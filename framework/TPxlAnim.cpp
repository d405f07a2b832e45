/*
 * Plays frame animations described by a schema text over one picture strip. The schema is parsed
 * into animations, each a list of cell numbers with an interval, and the one named NORMAL starts
 * at once. Parsing also counts the distinct cells, which gives the width the strip is cut into, so
 * it has to run before the picture is loaded. After that updateMe moves a position along the
 * current animation's list, and draw turns that position into a cell.
 */
#include "framework/TPxlAnim.h"

#include <algorithm>

#include "framework/Paths.h"
#include "framework/ReportError.h"
#include "framework/StringUtils.h"
#include "framework/TAnimData.h"
#include "framework/TDeltaTime.h"
#include "platform/Draw.h"

std::shared_ptr<TPxlAnimation> CreateAnimation(const std::string& name, const std::string& path, int x, int y,
                                               const std::string& schema, int visible, int active) {
  auto a = std::make_shared<TPxlAnimation>();
  a->dim = NewDim(x, y);
  a->interpretujSchemat(schema);
  a->loadGFX(path);
  a->_id = name;
  a->_v = visible;
  a->_a = active;
  return a;
}

std::shared_ptr<TPxlAnimation> TPxlAnimation::createFromList(const std::string& name, const GuiEntries& entries) {
  auto pos = GuiNumbers(entries, "POSITION", 2);
  return CreateAnimation(name, GuiValue(entries, "GFX"), pos[0], pos[1], GuiValue(entries, "SCHEMAT"),
                         GuiFlag(entries, "VISIBLE"), GuiFlag(entries, "ACTIVE"));
}

std::vector<std::string> TPxlAnimation::_pobierzDeklaracje(const std::string& schema) {
  std::string text = Trim(schema);
  if (text.empty() || text[0] != '[') ReportError("Nieprawidlowa definicja schematu : " + text);
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    // Searching from start + 1 skips the bracket that opens the current piece: "[NORMAL 100] 0 1
    // [JUMP 50] 2" gives "[NORMAL 100] 0 1" and "[JUMP 50] 2".
    size_t next = text.find('[', start + 1);
    std::string piece = Trim(text.substr(start, next == std::string::npos ? std::string::npos : next - start));
    if (!piece.empty()) out.push_back(piece);
    if (next == std::string::npos) break;
    start = next;
  }
  return out;
}

int TPxlAnimation::_czyZawiera(const std::string& text, const std::vector<std::string>& list) {
  for (const auto& s : list)
    if (s == text) return 1;
  return 0;
}

void TPxlAnimation::interpretujSchemat(const std::string& schema) {
  std::vector<std::string> distinct;
  std::vector<PxlAnimPtr> anims;
  PxlAnimPtr normal;
  for (const auto& decl : _pobierzDeklaracje(schema)) {
    auto anim = std::make_shared<TPxlAnim>();
    auto headers = ExtractTags(decl, '[', ']', 1);
    // Header words may come in any order; when several are numbers or names, the last one wins.
    for (const auto& word : SplitString(headers.empty() ? "" : headers[0], " ")) {
      if (word.empty()) continue;
      if (UpperCase(word) == "LOOP") {
        anim->loop = 1;
      } else if (IsAllDigits(word)) {
        anim->interwal = std::atoi(word.c_str());
      } else {
        anim->id = UpperCase(word);
        if (anim->id == "NORMAL") normal = anim;
      }
    }
    for (const auto& cell : SplitString(Trim(StripTags(decl, '[', ']', 1)), " ")) {
      if (cell.empty()) continue;
      anim->frame.push_back(std::atoi(cell.c_str()));
      // Repeats count once over all animations: "[NORMAL 100] 0 1 2 1" has maxFrames 4 but
      // allFrames 3, so a strip 96 wide is cut into cells of 32. The comparison is by text, so "1"
      // and "01" count as two.
      if (!_czyZawiera(cell, distinct)) distinct.push_back(cell);
    }
    anim->maxFrames = static_cast<int>(anim->frame.size());
    anims.push_back(anim);
  }
  allFrames = static_cast<int>(distinct.size());
  animsList = anims;
  if (!normal)
    ReportError("Schemat :" + schema + " - nie uwzglednil animacji NORMAL!");
  else
    playAnim(normal);
}

void TPxlAnimation::loadGFX(const std::string& path) {
  auto whole = LoadImage(dataRoot + path);
  if (!whole || allFrames <= 0) return;
  gfx = LoadAnimImage(dataRoot + path, whole->width() / allFrames, whole->height(), 0, allFrames);
}

void TPxlAnimation::playAnim(const PxlAnimPtr& anim) {
  if (!anim) {
    ReportError("Animacja ktora chcesz wyswietlic, nie istnieje!");
    return;
  }
  _frame = 0;
  _maxFrames = anim->maxFrames;
  aktAnim = anim;
  // _frame 0 already shows the first cell, and the first step to 1 shows it again.
  _animTime = static_cast<int64_t>(MilliSecsF()) + anim->interwal;
  _wykonano = 0;
}

void TPxlAnimation::playAnim(const std::string& name) {
  PxlAnimPtr found;
  std::string wanted = UpperCase(name);
  if (!wanted.empty())
    for (const auto& a : animsList)
      if (a->id == wanted) {
        found = a;
        break;
      }
  playAnim(found);
}

void TPxlAnimation::updateMe(int, int) {
  if (!aktAnim) return;
  auto now = static_cast<int64_t>(MilliSecsF());
  if (now <= _animTime) return;
  // Counted from now, not from the missed due time: a late call advances one step and skips none.
  _animTime = now + aktAnim->interwal;
  ++_frame;
  if (_frame > _maxFrames) {
    // Set one step after the last cell was reached. A loop clears it on its next step within the
    // list; a single run stays on its last cell with it set.
    _wykonano = 1;
    // Position 1 is the first cell: a loop starts over there without a blank step.
    _frame = aktAnim->loop ? 1 : _maxFrames;
  } else {
    _wykonano = 0;
  }
}

int TPxlAnimation::currentCell() const {
  if (!aktAnim || aktAnim->frame.empty()) return -1;
  // Position p (1.._maxFrames) shows the p-th listed cell; right after a start the
  // first one shows.
  int p = std::clamp(_frame, 1, static_cast<int>(aktAnim->frame.size()));
  return aktAnim->frame[p - 1];
}

void TPxlAnimation::draw(float, float) {
  int cell = currentCell();
  if (!gfx || cell < 0 || cell >= gfx->frames()) return;
  SetScale(_scale, _scale);
  SetAlpha(_alpha);
  DrawImage(*gfx, dim->x, dim->y, cell);
}
