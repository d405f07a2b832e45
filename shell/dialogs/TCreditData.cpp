/*
 * Turns a text table into credit lines with their fonts, then draws them as a column.
 * BuildCreditList picks each font from the line's first character, and DrawCreditRoll steps down
 * by each line's own height, so fonts of different sizes can mix.
 */
#include "shell/dialogs/TCreditData.h"

#include <utility>

#include "framework/TTxtFile.h"
#include "platform/Draw.h"

namespace {
constexpr float CENTRE_X = 512;
}

TCreditData::TCreditData(std::string text, FontPtr lineFont) : txt(std::move(text)), font(std::move(lineFont)) {}

void TCreditData::draw(float y, float alpha) const {
  SetAlpha(alpha);
  SetColor(0, 0, 0);
  SetImageFont(font);
  // Centred in whole pixels: a width of 101 starts at 512 - 50 = 462.
  DrawText(txt, static_cast<float>(static_cast<int>(CENTRE_X) - TextWidth(txt) / 2), y);
}

int TCreditData::height() const {
  SetImageFont(font);
  return TextHeight(txt);
}

std::vector<CreditDataPtr> BuildCreditList(const TTxtFile& table, const FontPtr& plain, const FontPtr& hash,
                                           const FontPtr& dollar) {
  std::vector<CreditDataPtr> list;
  for (const std::string& line : table.txt) {
    if (line.empty()) continue;
    if (line[0] == '#' || line[0] == '$') {
      std::string text = line.substr(1);
      if (!text.empty() && text.back() == '\r') text.pop_back();
      list.push_back(std::make_shared<TCreditData>(std::move(text), line[0] == '#' ? hash : dollar));
    } else {
      list.push_back(std::make_shared<TCreditData>(line, plain));
    }
  }
  return list;
}

float DrawCreditRoll(const std::vector<CreditDataPtr>& lines, float top, float alpha) {
  float at = top;
  for (const CreditDataPtr& line : lines) {
    // Only the drawn position is cut to a whole pixel; the running y keeps its fraction.
    line->draw(static_cast<float>(static_cast<int>(at)), alpha);
    at += static_cast<float>(line->height() + CREDIT_LINE_GAP);
  }
  return at;
}
