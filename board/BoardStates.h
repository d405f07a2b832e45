#pragma once
// Every state and event string of the board in one place, so a typo is a compile
// error. Chip states mix hyphens and underscores on purpose: the chips, cells and
// saved levels of the game all spell them this way.
#include <string_view>

namespace ChipState {
inline constexpr std::string_view IDLE = "";
inline constexpr std::string_view MOVE_LEFT = "MOVE-LEFT";
inline constexpr std::string_view MOVE_RIGHT = "MOVE-RIGHT";
inline constexpr std::string_view MOVE_UP = "MOVE-UP";
inline constexpr std::string_view MOVE_DOWN = "MOVE-DOWN";
inline constexpr std::string_view MOVE_LEFT_UP = "MOVE-LEFT-UP";
inline constexpr std::string_view MOVE_RIGHT_UP = "MOVE-RIGHT-UP";
inline constexpr std::string_view MOVE_LEFT_DOWN = "MOVE-LEFT-DOWN";
inline constexpr std::string_view MOVE_RIGHT_DOWN = "MOVE-RIGHT-DOWN";
inline constexpr std::string_view FALL_DOWN = "FALL-DOWN";
inline constexpr std::string_view FALL_LEFT_DOWN = "FALL-LEFT-DOWN";
inline constexpr std::string_view FALL_RIGHT_DOWN = "FALL-RIGHT-DOWN";
inline constexpr std::string_view MOVE_UP_TO_FALL_DOWN = "MOVE-UP-TO-FALL-DOWN";
inline constexpr std::string_view MOVE_DOWN_TO_FALL_DOWN = "MOVE-DOWN-TO-FALL-DOWN";
inline constexpr std::string_view MOVE_SHOW = "MOVE-SHOW";
inline constexpr std::string_view MOVE_SHOW_2 = "MOVE-SHOW-2";
inline constexpr std::string_view LAND = "LAND";
inline constexpr std::string_view LAND_BACK = "LAND_BACK";
inline constexpr std::string_view DESTROY = "DESTROY";
inline constexpr std::string_view DESTROY_CHAIN = "DESTROY-CHAIN";
inline constexpr std::string_view REPLACE = "REPLACE";
inline constexpr std::string_view LIE = "LIE";
}  // namespace ChipState

// What a chip's update reports to its cell, and what the cell reports to the board.
namespace ChipEvent {
inline constexpr std::string_view NONE = "";
inline constexpr std::string_view END_MOVE = "END_MOVE";
inline constexpr std::string_view FALL = "FALL";
inline constexpr std::string_view LANDED = "LANDED";
inline constexpr std::string_view CHECK_MATCH = "CHECK_MATCH";
inline constexpr std::string_view BOUNCING = "CHECK-MATCH";  // every frame of the bounce up; ignored
inline constexpr std::string_view END_CHAIN = "END_CHAIN";
inline constexpr std::string_view DESTROYED = "DESTROYED";
inline constexpr std::string_view CHECK_IF_CAN_FALL = "CHECK-IF-CAN-FALL";
}  // namespace ChipEvent

// States of the in-game screen that the board looks at.
namespace GameState {
inline constexpr std::string_view BEGIN = "BEGIN";
inline constexpr std::string_view BEGIN1 = "BEGIN1";
inline constexpr std::string_view NORMAL = "NORMAL";
inline constexpr std::string_view WAIT_TRYB = "WAIT-TRYB";
inline constexpr std::string_view WIN = "WIN";
inline constexpr std::string_view WIN_END = "WIN-END";
inline constexpr std::string_view NEXT_LEVEL = "NEXT-LEVEL";
inline constexpr std::string_view LOSE = "LOSE";
inline constexpr std::string_view MAIN_MENU = "MAIN-MENU";
inline constexpr std::string_view RESTART = "RESTART";
}  // namespace GameState

// The three match modes; the board holds them as 0, 1, 2.
namespace MatchTypeName {
inline constexpr std::string_view SWAP = "SWAP";
inline constexpr std::string_view CHAIN = "CHAIN";
inline constexpr std::string_view GROUP = "GROUP";
}  // namespace MatchTypeName

// Power-up kinds of bonus chips ("Typ" in the bonus data file).
namespace PowerUpKind {
inline constexpr std::string_view BOMB = "BOMB";
inline constexpr std::string_view SHUFFLE = "SHUFFLE";
inline constexpr std::string_view CROSSFIRE = "CROSSFIRE";
inline constexpr std::string_view HORIZONTAL = "HORIZONTAL";
inline constexpr std::string_view VERTICAL = "VERTICAL";
inline constexpr std::string_view SUCK = "SUCK";
inline constexpr std::string_view ROTATE = "ROTATE";
}  // namespace PowerUpKind

// Chip type ids that the rules name.
namespace ChipId {
inline constexpr int COIN = 56;
inline constexpr int PUZZLE = 23;
inline constexpr int BONUS_BASE = 100;  // above: bonus chips
}  // namespace ChipId

// Sound ids of the board's effects.
namespace BoardSoundId {
inline constexpr std::string_view TILE_BREAK = "tile-Break";
inline constexpr std::string_view CHAIN_BREAK = "chain-break";
inline constexpr std::string_view DESTROY_CHIP = "chipDestroy1";
inline constexpr std::string_view CHIP_MOVE = "chipMove";
inline constexpr std::string_view ADD_TO_CHAIN = "chipMove2";
inline constexpr std::string_view BAD_MATCH = "bad-match";
inline constexpr std::string_view CREATE_BONUS = "createBonus1";
inline constexpr std::string_view COIN_APPEAR = "coinAppear";
}  // namespace BoardSoundId
