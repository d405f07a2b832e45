/*
 * Names the strings that screens and campaign steps return to choose what runs next.
 * Control::runState() upper-cases a state before comparing, so a lower-case letter in one of these
 * values would keep it from ever matching.
 */
#pragma once
// The states of the screen flow, as screens return them and the flow dispatches them.
#include <string_view>

namespace FlowState {
inline constexpr std::string_view MAIN_MENU = "MAIN-MENU";
inline constexpr std::string_view MAIN_GAME = "MAIN-GAME";
inline constexpr std::string_view PARK = "PARK";
inline constexpr std::string_view STORY = "STORY";
inline constexpr std::string_view SHOW_STAGE = "SHOW-STAGE";
inline constexpr std::string_view MAPA = "MAPA";
inline constexpr std::string_view CHECK_WHERE_TO_GO_FROM_PARK = "CHECK_WHERE_TO_GO_FROM_PARK";
inline constexpr std::string_view NEW_QUEST = "NEW-QUEST";
inline constexpr std::string_view RESUME_QUEST = "RESUME-QUEST";
inline constexpr std::string_view AWARDS = "AWARDS";
inline constexpr std::string_view GET_NEXT_QUEST_LEVEL = "GET-NEXT-QUEST-LEVEL";
inline constexpr std::string_view GET_NEXT_STAGE = "GET-NEXT-STAGE";
inline constexpr std::string_view RESTART_LEVEL = "RESTART-LEVEL";
inline constexpr std::string_view MORE_GAMES = "MORE-GAMES";
// Has no row in the flow table: runState() passes it through and mainLoop() stops on it.
inline constexpr std::string_view END = "END";
}  // namespace FlowState

// A kind of game, compared with flowGameType, not a state.
inline constexpr std::string_view GAME_TYPE_QUEST = "QUEST";
