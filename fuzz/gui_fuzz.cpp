// GUI layouts: tokens, blocks, widgets, menu bars, font declarations, and the text
// layout of every text widget (measured and drawn, with no window to draw into).
#include "framework/StringUtils.h"
#include "framework/TGui.h"
#include "framework/TText.h"
#include "framework/TextLayout.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TGui gui;
  gui.loadFromText(DecodeFileText(FuzzBytes(data, size)), "fuzz.gui");
  for (const auto& widget : gui._listaObiektow)
    if (auto* text = dynamic_cast<TText*>(widget.get())) {
      text->countH();
      TruncateText(text->_txt, 200);
      DrawTextTruncated(text->_txt, 0, 0, 200);
    }
  gui.draw();
  return 0;
}
