#pragma once
// Lenient UTF-8 decoding, shared by the font layer and every text reader: a byte that
// does not start a valid sequence stands for its Latin-1 character.
#include <cstddef>
#include <cstdint>
#include <string>

// The code point at pos; pos moves past it.
uint32_t NextUtf8CodePoint(const std::string& text, size_t& pos);
