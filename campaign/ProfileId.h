#pragma once
// A profile's id, which names its folder: the name upper-cased, then each UTF-16 code
// unit as its decimal code followed by "-" ("Ala" and "ALA" both give "65-76-65-").
// Only digits and "-" reach a path, never the name itself.
#include <string>

std::string ProfileIdFromName(const std::string& name);
