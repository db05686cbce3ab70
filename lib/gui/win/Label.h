// A label: a text painted by a text drawer (its own Basic one unless a skin or the program gives
// another), sized from the text, plain or wrapped or ended with an ellipsis. Texts come from the
// window's localizer by number and follow a language change. In link mode the label takes the
// mouse: it shows the hand cursor and its link, hover and pressed fonts, and a click opens its
// address through the shell and tells its click listeners. Plain labels let presses through.
#pragma once

#include "base/col/_array/ArrayP.h"
#include "base/col/_array/ArrayS32.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "gui/ClassIds.h"
#include "gui/drawer/text/win/Basic.h"
#include "gui/ILabel.h"
#include "gui/win/Component.h"
#include "gui/win/Font.h"

namespace s::gui::drawer {
class IText;
}

namespace s::gui::win {

class Label final : public Component<s::gui::ILabel> {
  S_CLASS_ID(s::gui::classid::Label)
  S_POOLED(Label)

 public:
  // The timer that ends a timed text.
  static constexpr UINT_PTR kFlashTimer = 100;

  Label();
  ~Label() override;
  void reset() override;
  int32_t onEvent(s::base::IObject* source, int32_t type) override;

  void setText(const char16_t* text, bool redraw) override;
  const char16_t* getText() override;
  void flashText(const char16_t* text, uint32_t milliseconds) override;
  void setTextId(int32_t id) override;
  int32_t getTextId() override { return textId; }
  void setWordWrap(bool on) override;
  void setEllipsis(bool on) override;
  void setSizeCode(int32_t code) override;
  void setBold(bool on) override;
  void setTextColour(int32_t red, int32_t green, int32_t blue) override;
  void setTextDrawer(s::gui::drawer::IText* drawer, bool owned) override;
  bool isLink() override { return link; }
  void setLink(bool on) override;
  void setUrl(const char16_t* address) override { url.setText(address ? address : u""); }
  void addClickListener(s::gui::events::IEventListener* listener) override { clickListeners.appendPointer(listener); }
  void setPercentWidth(int32_t percent) override;
  void setPercentHeight(int32_t percent) override;
  void setFixedWidth(int32_t pixels) override;
  void setFixedHeight(int32_t pixels) override;
  s::gui::IFont* getFont() override { return &font; }
  s::gui::IFont* getDisabledFont() override { return stateFont(disabledFont); }
  s::gui::IFont* getLinkFont() override { return stateFont(linkFont); }
  s::gui::IFont* getLinkHoverFont() override { return stateFont(linkHoverFont); }
  s::gui::IFont* getLinkPressedFont() override { return stateFont(linkPressedFont); }
  void setEnabled(bool on) override;
  void setSizeWithin(int32_t width, int32_t height) override;

  // For tests: the link's state (0 normal, 1 hover, 2 pressed) and how often the text was measured.
  int32_t getLinkState() const { return linkState; }
  int32_t getMeasureCount() const { return measureCount; }

  bool handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  HideStyle hideStyle() const override { return HideStyle::ParkAbove; }
  void afterCreate() override;
  void takeSkinDrawers() override;
  void leaveSkinDrawers() override;
  void paintContent(HDC dc, const RECT& client) override;

 private:
  s::gui::drawer::IText* currentDrawer();
  s::gui::IFont* paintFont();
  Font* stateFont(Font*& slot);
  void styleFonts();
  void recomputeSize();
  void applyText(const char16_t* value, bool redraw);
  void applyFlash(const char16_t* value, uint32_t milliseconds);
  void setLinkState(int32_t next);
  void openUrl();
  void applyTransparentStyle();

  Font font;
  Font* disabledFont = nullptr;
  Font* linkFont = nullptr;
  Font* linkHoverFont = nullptr;
  Font* linkPressedFont = nullptr;
  int32_t textId = -1;
  s::str::strbuffer::StrBuffer text;
  s::str::strbuffer::StrBuffer savedText;
  bool hasSavedText = false;
  s::gui::drawer::IText* textDrawer = nullptr;
  bool textDrawerOwned = false;
  // The label's own drawer, kept inside it so that it lives exactly as long as the label.
  s::gui::drawer::text::win::Basic defaultTextDrawer;
  s::col::_array::ArrayS32 widthCache;
  s::col::_array::ArrayS32 heightCache;
  bool link = false;
  bool pressed = false;
  int32_t linkState = 0;
  s::str::strbuffer::StrBuffer url;
  s::col::_array::ArrayP clickListeners;
  int32_t measureCount = 0;
};

// A label from its pool with the text, no word wrap, the ellipsis flag and the size code.
Label* makeLabel(const char16_t* text, bool ellipsis, int32_t sizeCode);

}  // namespace s::gui::win
