/*
 * Keeps a button's named animations in ten fixed slots, where one index ties together a name, its
 * list of frame numbers and its frame time. A schema reader registers a name with dodajNazwe,
 * feeds numbers to the returned index through addFrame, and asks liczbaKlatek for the highest
 * number at the end. Drawing code reads the numbers back with frameAt. The tag helpers share one
 * character walk that separates bracketed text from the rest.
 */
#include "framework/TAnimData.h"

#include <algorithm>

#include "framework/ReportError.h"
#include "framework/StringUtils.h"

int TAnimData::getAnimByName(const std::string& name) {
  std::string wanted = UpperCase(name);
  for (int i = 0; i < MAX_ANIMS; ++i)
    if (!animName[i].empty() && animName[i] == wanted) return i;
  ReportError("Podanej nazwy animacji nie ma na liscie animacji obiektu! Nazwa :" + name);
  return 0;
}

int TAnimData::dodajNazwe(const std::string& name) {
  std::string wanted = UpperCase(name);
  // Known names are looked up first, so a repeated name gets its old slot back and extends the
  // same frame list.
  for (int i = 0; i < MAX_ANIMS; ++i)
    if (animName[i] == wanted && !wanted.empty()) return i;
  for (int i = 0; i < MAX_ANIMS; ++i)
    if (animName[i].empty()) {
      animName[i] = wanted;
      ++anims;
      return i;
    }
  ReportError("Nie mozna dodac wiecej niz 10 animacji!");
  return 0;
}

int TAnimData::liczbaKlatek() {
  int most = 0;
  for (const auto& list : frameN)
    for (int f : list) most = std::max(most, f);
  animFrames = most;
  return most;
}

void TAnimData::addFrame(int anim, int frameNumber) {
  if (anim < 0 || anim >= MAX_ANIMS) return;
  frameN[anim].push_back(frameNumber);
  // Both counts follow the list length, which is where TButton::animUpdate wraps.
  frames[anim] = maxFrames[anim] = static_cast<int>(frameN[anim].size());
}

int TAnimData::frameAt(int anim, int position) const {
  // TButton::draw subtracts 1 from the result, so the 0 becomes cell -1 and nothing is drawn.
  if (anim < 0 || anim >= MAX_ANIMS || position < 0 || position >= static_cast<int>(frameN[anim].size())) return 0;
  return frameN[anim][position];
}

bool IsAllDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> DropEmptyParts(const std::vector<std::string>& parts) {
  std::vector<std::string> out;
  for (const auto& p : parts)
    if (!Trim(p).empty()) out.push_back(p);
  return out;
}

namespace {

// One walk serves both: the tag texts and the text outside the tags.
void WalkTags(const std::string& text, char open, char close, int mode, std::vector<std::string>* tags,
              std::string* outside) {
  bool inTag = false, inQuotes = false;
  std::string current;
  auto fault = [&] { ReportError("BLAD! Nieprawidlowa definicja znacznika wewnatrz zmiennej _str$ :" + text); };
  for (char c : text) {
    // In mode 1, OVER(200) gives the tag 200 and the outside text OVER, while a parenthesis inside
    // quotes counts as ordinary text.
    bool counts = mode == 0 || (mode == 1 && !inQuotes);
    if (c == open && counts) {
      if (inTag) fault();
      inTag = true;
    } else if (c == close && counts) {
      if (!inTag) {
        fault();
      } else {
        inTag = false;
        if (tags) tags->push_back(current);
        current.clear();
      }
    } else if (c == '"') {
      if (mode != 0) inQuotes = !inQuotes;
    } else if (inTag) {
      current += c;
    } else if (outside) {
      *outside += c;
    }
  }
}

}  // namespace

std::vector<std::string> ExtractTags(const std::string& text, char open, char close, int mode) {
  std::vector<std::string> tags;
  WalkTags(text, open, close, mode, &tags, nullptr);
  return tags;
}

std::string StripTags(const std::string& text, char open, char close, int mode) {
  std::string outside;
  WalkTags(text, open, close, mode, nullptr, &outside);
  return outside;
}
