#pragma once
// The named animations of an animated button: up to ten names, each with its frame
// numbers and frame time; and the tag helpers that animation schemas are read with.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TAnimData {
 public:
  static constexpr int MAX_ANIMS = 10;

  // Index of the animation, or 0 with a report when there is none of that name.
  virtual int getAnimByName(const std::string& name);
  // Index of the name, added in the first free slot when new; 0 with a report when all
  // slots hold other names.
  virtual int dodajNazwe(const std::string& name);
  // The largest frame number of all animations (0 when none); also kept in animFrames.
  virtual int liczbaKlatek();
  virtual ~TAnimData() = default;

  void addFrame(int anim, int frameNumber);
  // Frame number at a position of an animation, 0 outside its list.
  int frameAt(int anim, int position) const;

  std::array<std::vector<int>, MAX_ANIMS> frameN;
  std::array<int, MAX_ANIMS> frames{};
  std::array<int, MAX_ANIMS> maxFrames{};
  int anims = 0;
  std::array<std::string, MAX_ANIMS> animName;
  int animFrames = 0;
  int64_t animTime = 0;
  std::array<int, MAX_ANIMS> frameDelta{};
};

// True when every character is a digit (also for the empty text).
bool IsAllDigits(const std::string& text);
// The parts that are not empty after trimming, unchanged and in order.
std::vector<std::string> DropEmptyParts(const std::vector<std::string>& parts);
// Texts between `open` and `close` characters, and the text outside them. A delimiter
// counts always with mode 0, outside double quotes with mode 1, never otherwise; with
// a mode other than 0 quotes toggle the quoted state. Quotes are never kept. A nested
// open or a stray close is reported.
std::vector<std::string> ExtractTags(const std::string& text, char open, char close, int mode);
std::string StripTags(const std::string& text, char open, char close, int mode);
