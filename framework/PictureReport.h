#pragma once
// The report for a picture that did not load: a missing file and a file that is there
// but broken (truncated, corrupt, not a picture) are different faults for whoever
// mends the data, so they read differently.
#include <string>

// "NO <what> FILE : <path>" for a missing file, "<what> FILE COULD NOT BE READ : <path>"
// for one that is there.
std::string PictureLoadReport(const std::string& what, const std::string& path);
