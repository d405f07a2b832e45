#pragma once
// A list box built from code: entries drawn one per line in the box, with highlighted
// hovered and chosen entries and an optional scroll bar.
#include <memory>
#include <string>
#include <vector>

#include "framework/TGuiSelector.h"
#include "framework/TSuwak.h"
#include "platform/Font.h"

class TTextObject {
 public:
  std::string title;
  std::string id;
};
using TextObjectPtr = std::shared_ptr<TTextObject>;

class TTextList : public TGuiSelector {
 public:
  TTextList() { _class = GuiKind::TEXT_LIST; }
  void draw(float ox, float oy) override;
  // For a list box the colour set here is the highlight colour.
  void setRGB(int r, int g, int b) override;
  void updateMe(int ox, int oy) override;
  // The entries from `start` to `endInt`.
  virtual void stworzListeWidocznych();
  virtual void addText(const std::string& entryId, const std::string& entryTitle);
  // How many lines fit the box height (a partly visible last line counts).
  virtual void _getEndInt();

  SuwakPtr suwak;
  std::vector<TextObjectPtr> listaWpisow;
  std::vector<TextObjectPtr> _listaWidocznych;
  int start = 0, endInt = 0;
  TextObjectPtr overedOption, clickedOption;
  RGBPtr sec_rgb;
  FontPtr _font;

 private:
  int _shownStart = 0;
};
using TextListPtr = std::shared_ptr<TTextList>;

std::shared_ptr<TTextList> CreateTextList(const std::string& name, int x, int y, int w, int h, int r, int g, int b,
                                          const FontPtr& font, int visible, int active);
