/*
 * Puts the toolkit's prefix before a message and shows it.
 */
#include "framework/ReportError.h"

#include "platform/System.h"

void ReportError(const std::string& message) { Notify(GUI_REPORT_PREFIX + message); }
