#pragma once
// The cut-scene screen: it plays the parts of "data/gameStory-n.dat" one after another
// behind a black veil between them; a click skips to the next picture, or past the
// last one to the next part. Its result is the state the cut-scene's file names.
#include <deque>
#include <memory>
#include <string>

#include "campaign/TStoryPart.h"
#include "framework/TEkran.h"

class TKvdFile;

// Named limits on what a cut-scene file may ask for.
inline constexpr int MAX_STORY_PARTS = 50;
inline constexpr int MAX_STORY_PICTURES = 100;  // in one part
inline constexpr int MAX_STORY_CAPTIONS = 50;   // in one part

class TStory : public TEkran {
 public:
  TStory();

  std::deque<std::unique_ptr<TStoryPart>> storyParts;
  std::unique_ptr<TStoryPart> actPart;
  int music = -1;
  float storyFade = 0, dStoryFade = 0;

  void setup() override {}
  void loadStory(int n);
  // The cut-scene of a document already read.
  void loadStoryFrom(const TKvdFile& file, int n);
  void _drawStory();
  void _drawStoryFade();
  void _updateStory();
  void GetNextPart();
  void _prepareStory();
  void _prepareSelf();
  void prepare();
  // Plays the cut-scene to its end; returns the state that follows.
  virtual std::string mainLoop();
  void update() override;
  void draw() override;
  // One frame of the loop after update and draw: a click moves the cut-scene on.
  void _updateClick();
  // True once the cut-scene has ended.
  bool over() const { return fade == 1 && dFade == 1; }
};

extern std::unique_ptr<TStory> story;
