#pragma once
// The lines of a game's output that report a fault: a data-file problem, a layout
// error, a missing file or picture, or a sanitizer's finding in a sanitizer build.
#include <string>

std::string ReportLines(const std::string& out);
