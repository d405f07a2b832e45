#pragma once
// One piece on the board. Its cell advances it once a frame with `update`, which moves
// it by its state string and reports an event string: every motion on the board (a
// swap slide, a fall, a fade-in, the landing bounce, a hop, a type change, a flight,
// a destruction, a chain break) is one state of this machine.
#include <cstdint>
#include <memory>
#include <string>

#include "board/TChipData.h"
#include "framework/TDim.h"
#include "platform/Image.h"

class TTile;
class TM3Game;
class TFlyingChip;
class TOdpad;

class TChip : public std::enable_shared_from_this<TChip> {
 public:
  TChip();
  virtual ~TChip() = default;

  std::shared_ptr<TFlyingChip> _flyingChip;
  ChipDataPtr cd;
  int64_t coinTime = 0;
  int coinFrame = 0;
  int coinSpeedTime = 100;
  int64_t coinTimeFrame = 200;
  int r = 0, c = 0;
  float screenX = 0, screenY = 0;
  float adx = 0, adY = 0;
  float rot = 0;
  float a = 1;
  float s = 1;
  int frame = 0;
  float sx = 1, sy = 1;
  float destrA = 0;
  float p = 0;
  float destrChain = 1;
  std::string state;
  std::string lastState;
  ChipDataPtr docelowyChip;
  TTile* docelowyTile = nullptr;
  DimPtr startDim, endDim, mDim;
  float tileP = 0;
  float changeP = 0;
  std::shared_ptr<TOdpad> _odpad;
  std::string lastAvState;
  TTile* tile = nullptr;  // the cell holding the chip (not owning)
  int oznaczony = 0;
  int bylUsuwanyLancuch = 0;
  int _reverse = 1;
  int bylOddanyRes = 0;
  int reversing = 0;
  int64_t destroyTime = 0;
  int64_t startTime = 0;
  float xSpeed = 0, ySpeed = 0;
  float _ax = 0;
  float _ay = 0;
  int destroyType = 0;
  float overRot = 0;
  float overP = 0, doverP = 0;
  float shakeP = 0;
  float dShakeP = 1;
  float asx = 0, asy = 0;
  float sasX = 1, sasY = 1;
  int64_t partTime = 0;
  float speCRot = 0;
  float aBlask = 0, dABlask = 0;
  float blaskRot = 0;
  int64_t blaskTime = 0;
  int bylUsuwany = 0;
  float trzas = 0, dTrzas = 0;
  int eCount = 0;
  float posA = 0, dPosA = 0;
  float shakePower = 0;
  float trSpeed = 0;
  float trzasPer = 0;
  int64_t trzasStartTime = 0;
  int toOdpad = 0;
  float powerUpP = 0;
  int64_t powerPartTime = 0;
  int shakeDir = 0;
  int64_t specZatrzas = 0;
  int powerUpUsed = 0;

  // Jolt: a sideways shake of given power and speed after a delay.
  void zatrzas(float power, float speed, int delay);
  float getShakeX() const;
  float getShakeY() const { return 0; }

  // Queries.
  bool isInPair() const;
  bool isPicked() const;
  bool isSwaping() const;
  bool isMovingCheckSwap() const;
  bool isMoving() const;
  bool isBonus() const;
  bool isCoin() const;
  bool doingNothing() const;

  // Score, removal, hops.
  void giveScore();
  // The score with a rising number over the cell.
  void giveScore2();
  void giveResource(int /*n*/) {}
  void eraseMe();
  void sendMeDown();
  void DeleteMe();
  void SendToOdpad(int delay);
  void vanish();
  void replaceChipData(const ChipDataPtr& type);
  void moveUpToFall();
  void moveDownToFall();

  // The only way to change the state; upper-cases it and runs the entry action.
  void setState(std::string_view text);
  void setMyAlpha(float alpha) { a = alpha; }
  void setChipData(const ChipDataPtr& type) { cd = type; }
  void setDestroyType(int kind) { destroyType = kind; }

  // Ends the current state at once; the result is the event it ends with.
  std::string finishMove();
  // One frame; the result is the event for the cell.
  std::string update();

  // Destruction, chain break, type change, flight, power-up.
  void destroy(int delay);
  void destroyChain(int delay);
  void FinishChanging();
  void changeTo(const ChipDataPtr& type, bool glow);
  void flyToTile(TTile* target);
  // Fires the chip's power-up on the board, by the kind of its type.
  void POWERUP();
  void BONUS_BOMB();
  void BONUS_SHUFFLE();
  void BONUS_CROSSFIRE();
  void BONUS_HORIZONTAL();
  void BONUS_VERTICAL();
  void BONUS_SUCK();
  void BONUS_ROTATE();
  void generateDestroyParticlesNormal(int n);
  void generateDestroyParticlesBomb() {}
  void generateDestroyParticlesCross() {}
  void generateDestroyParticlesFireHORIZONTAL() {}
  void generateDestroyParticlesFireVERTICAL() {}

  // The sparks of a waiting bonus chip, by its kind.
  void _update_powerUp();
  void _update_powerUp_Bomb();
  void _update_PowerUp_CrossFire();
  void _update_PowerUp_Suck();
  void _update_PowerUp_Rotate();
  // The glow of a puzzle chip (nothing in play runs it).
  void _update_PuzzleChip();
  void drawPuzzleChipEfekt();

  // Drawing at the caller's point (the cell's position) plus the chip's offset.
  void draw(float x, float y, bool over);
  void draw_EDITOR(float x, float y, bool over);
  void drawNormal(float x, float y, bool over);
  void drawNormal2(float x, float y, bool over, float scale);
  void drawNormalSpec();
  void drawCoin(float x, float y, bool over);
  void drawLIghtned(float x, float y, bool over);
  void drawLIghtned1(float x, float y);
  void drawHintChain(float x, float y);
  void drawLIghtnedGroup(float x, float y);
  void drawLIghtnedGroup1(float x, float y, float k);
  void drawChain();
  std::string getMoveReverse() const;
  void reverse();

  // Shaking of a hovered group in GROUP mode.
  void _update_shaking(float speed, float factor);
  static void _update_over_Group();
  static float overGroupValue;

  // The board the chip plays on (through its type, else its cell's level).
  TM3Game* game() const;

 private:
  void _enterState(const std::string& text);
  void _position();
  float _sizeX() const;
  float _sizeY() const;
  std::string _update_state();
  std::string _updateFall();
  std::string _updateSideFall(float direction);
  std::string _updateSlide(float& offset, float step, bool towardNegative);
  std::string _update_destroy();
  std::string _update_destroy_chain();
  void _update_change();
  void _update_tileFly();
  void _update_picked();
  void _updateZatrzas();
  void _breakCell();
  bool _leavingOrCarried() const { return _odpad != nullptr || _flyingChip != nullptr; }
  // The picture of a type with its shadow, at the point plus the offset.
  void _drawType(const TChipData& type, float x, float y, float shadowAlpha, float alpha) const;
  // The old and the new type cross-faded while the chip changes type.
  void _drawChange(float x, float y, float shadowFactor) const;
  void _drawGroup(float x, float y, float swing, float k);
  // Sparks around the cell of a waiting bonus chip.
  void _powerUpArms(bool rotate);
  void _powerUpSparks(int intervalMs, int count, int radius, bool cross);
  // The chip once more in additive light.
  void _drawLit(float x, float y, float alpha, bool backToAlpha) const;
};
using ChipPtr = std::shared_ptr<TChip>;

// The spinning coin (21 pictures) and the puzzle-chip glow, loaded by the in-game screen.
extern ImagePtr coinImages[21];
extern ImagePtr glowImages[2];

// A new chip of the type (a chip without a type leaves the board at its first update).
ChipPtr NewChip(const ChipDataPtr& type);
