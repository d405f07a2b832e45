#pragma once
// The one report of the GUI toolkit: every fault in a layout file, theme or widget
// declaration shows " >> BLAD! << : " and the message in an information box, and the
// program goes on (headless, the box goes to standard error and never blocks).
#include <string>

inline constexpr const char* GUI_REPORT_PREFIX = " >> BLAD! << : ";

void ReportError(const std::string& message);
