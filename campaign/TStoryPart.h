#pragma once
// The pieces of a cut-scene: a part is a run of pictures that arrive one after another,
// each with its own animation, and captions that fade in and out at the bottom.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Image.h"

class TStoryPart;

// Length of a part's fade in from black and its fade out to black, in ms.
inline constexpr int STORY_VEIL_MS = 300;

class TStoryImage {
 public:
  virtual ~TStoryImage() = default;

  TStoryPart* myPart = nullptr;  // the part owns its pictures
  ImagePtr img;
  int64_t time = 0;  // when its animation may start; 0 at once
  int timeFrame = 0;
  float x = 0, y = 0;
  float vx = 0, vy = 0;
  int typ = 0;  // 1 zoom, 2 slide, 3 hidden pause, 4 drop in
  int hx = 0, hy = 0;
  float scale1 = 1, scale2 = 1;
  float rot = 0;
  int onTop = 0;
  int n = 0;
  float alpha = 0, scale = 0;
  float drawX = 0, drawY = 0;
  float scaleX = 1, scaleY = 1;
  int moveAlong = 0;
  int txtToRelease = 0;
  int64_t started = 0;  // when its animation started
  // Whether it has started: the clock may read 0 on the first frame, so it is kept apart.
  bool _begun = false;
  float per = 0;
  int _checkMe = 0;

  virtual void draw();
  virtual void _update_Typ_1();
  virtual void _update_Typ_2();
  virtual void _update_Typ_4();
  // 1 when its animation has finished.
  virtual int update();
  virtual void Reset();
  virtual float isAtEnd() const;
  virtual float isAtBegin() const;
  virtual void Go();
  virtual void Finish();
};

class TStoryTxt {
 public:
  virtual ~TStoryTxt() = default;

  FontPtr font;
  std::vector<std::string> txt;
  int posX = 0, posY = 0, w = 0, h = 0;
  int myNumber = 0;
  int time = 0;
  int64_t startTime = 0;
  int64_t endTime = 0;
  float alpha = 0, dAlpha = 0;

  virtual void draw();
};

class TStory;

class TStoryPart {
 public:
  virtual ~TStoryPart() = default;

  int storyNumber = 0;
  int numer = 0;
  std::vector<std::unique_ptr<TStoryImage>> images;
  std::vector<std::unique_ptr<TStoryTxt>> texts;

  virtual void _drawPaskiStory1();
  virtual void draw();
  // 1 when every picture has finished and the veil is closing; moves the story's veil.
  virtual int update(TStory& owner);
  virtual void StartText(int k);
  virtual void Reset();
  // 1 when it skipped to a picture that had not started.
  virtual int GetNext();
};
