#include "ThresholdRule.h"

#include <algorithm>
#include <cctype>
#include <cmath>

int ThresholdRule::quantile(std::vector<int> values, double share) {
  std::sort(values.begin(), values.end());
  const int n = static_cast<int>(values.size());
  const int k = std::clamp(static_cast<int>(std::ceil(share * n)) - 1, 0, n - 1);
  return values[static_cast<size_t>(k)];
}

bool ThresholdRule::choose(const std::vector<int>& weakWins, const std::vector<int>& strongWins,
                           StarThresholdSet& out) {
  if (weakWins.empty() && strongWins.empty()) return false;
  // A player without a win leaves both ends to the other one.
  const std::vector<int>& low = weakWins.empty() ? strongWins : weakWins;
  const std::vector<int>& high = strongWins.empty() ? weakWins : strongWins;
  // A star needs more than its threshold: one below the quartile's score earns it.
  const int quartile = quantile(low, 1 - ONE_STAR_SHARE);
  out.one = std::max(SCORE_STEP, (quartile - 1) / SCORE_STEP * SCORE_STEP);
  const int top = quantile(high, 1 - THREE_STAR_SHARE);
  out.three = (top + SCORE_STEP - 1) / SCORE_STEP * SCORE_STEP;
  out.two = static_cast<int>(std::lround((out.one + out.three) / 2.0 / SCORE_STEP)) * SCORE_STEP;
  out.two = std::max(out.two, out.one + SCORE_STEP);
  out.three = std::max(out.three, out.two + SCORE_STEP);
  return true;
}

namespace {

// The number after `word` at `at` in the line (case as the reader ignores it), or -1.
int NumberAfter(const std::string& line, size_t at, const std::string& word, size_t& end) {
  if (line.size() < at + word.size()) return -1;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[at + i])) != word[i]) return -1;
  end = at + word.size();
  if (end >= line.size() || !std::isdigit(static_cast<unsigned char>(line[end]))) return -1;
  int n = 0;
  while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])) && n < 100000)
    n = n * 10 + (line[end++] - '0');
  return n;
}

size_t SkipBlanks(const std::string& line, size_t at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return at;
}

}  // namespace

std::string RewriteStageThresholds(const std::string& text, const std::map<std::pair<int, int>, StarThresholdSet>& chosen,
                                   std::vector<std::pair<int, int>>* written) {
  std::string out;
  out.reserve(text.size());
  int stage = 0;  // the stage group the line is in, 0 outside one
  int depth = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t stop = text.find('\n', start);
    stop = stop == std::string::npos ? text.size() : stop + 1;
    std::string line = text.substr(start, stop - start);
    start = stop;
    const size_t first = SkipBlanks(line, 0);
    size_t end = 0;
    if (const int s = NumberAfter(line, first, "stage", end); s >= 0 && depth == 1 &&
                                                               line.find('{', end) != std::string::npos)
      stage = s;
    const int level = stage > 0 && depth == 2 ? NumberAfter(line, first, "level", end) : -1;
    const auto it = level >= 0 ? chosen.find({stage, level}) : chosen.end();
    // levelN = "path", "words": the second quoted value holds the thresholds.
    size_t q[4];
    q[0] = line.find('"', end);
    for (int k = 1; k < 4 && q[k - 1] != std::string::npos; ++k) q[k] = line.find('"', q[k - 1] + 1);
    if (it != chosen.end() && line.find('=', end) < q[0] && q[0] != std::string::npos && q[3] != std::string::npos) {
      const std::string words = line.substr(q[2] + 1, q[3] - q[2] - 1);
      // What follows the third word (a blank and the fourth word of an additional level).
      size_t rest = std::string::npos;
      for (int blanks = 0, k = 0; k < static_cast<int>(words.size()); ++k)
        if (words[static_cast<size_t>(k)] == ' ' && ++blanks == 3) {
          rest = static_cast<size_t>(k);
          break;
        }
      const StarThresholdSet& t = it->second;
      const std::string now = std::to_string(t.one) + " " + std::to_string(t.two) + " " + std::to_string(t.three) +
                              (rest == std::string::npos ? "" : words.substr(rest));
      line = line.substr(0, q[2] + 1) + now + line.substr(q[3]);
      if (written) written->push_back(it->first);
    }
    // Braces inside quoted values do not count.
    bool quoted = false;
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      else if (!quoted && c == '{') ++depth;
      else if (!quoted && c == '}') {
        depth = std::max(0, depth - 1);
        if (depth < 2) stage = 0;  // out of the stage group
      }
    }
    out += line;
  }
  return out;
}
