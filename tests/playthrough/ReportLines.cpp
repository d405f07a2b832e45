/*
 * Scans captured text line by line and returns the lines that match a fixed marker, in order, each
 * ended by a newline; empty when none match.
 */
#include "tests/playthrough/ReportLines.h"

#include <sstream>

std::string ReportLines(const std::string& out) {
  std::string found;
  std::stringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(" \t");
    // A blank line leaves start at npos, where compare would throw, so that is tested first; the
    // space in "NO " keeps "NORMAL" out.
    const bool missing = start != std::string::npos && line.compare(start, 3, "NO ") == 0;
    if (missing || line.find("Napotkano problem : ") != std::string::npos ||
        line.find(" >> BLAD! << : ") != std::string::npos ||
        line.find("Nie znaleziono") != std::string::npos ||
        line.find("runtime error: ") != std::string::npos ||
        line.find("Sanitizer") != std::string::npos)
      found += line + "\n";
  }
  return found;
}
