// The menu bar as a component: entries side by side, each a plain item that reports its command or
// a popup that opens below it. While a popup is open the bar keeps following the mouse (a 10 ms timer
// stands in for the mouse messages that the popup's modal loop takes), so moving along the bar closes
// the open popup and opens the next one without a click. Chosen commands go to the command listeners
// and stay readable from the bar; captions follow the window's language. A menu drawer measures and
// paints the entries: the bar's own Basic one unless a skin or the program gives another.
#pragma once

#include <win/types.h>

#include "base/col/_array/ArrayP.h"
#include "base/col/_array/ArrayS32.h"
#include "base/col/_array/ArrayU08.h"
#include "base/str/strarray/StrArray.h"
#include "gui/ClassIds.h"
#include "gui/drawer/menu/win/Basic.h"
#include "gui/IMenuEx.h"
#include "gui/win/Component.h"
#include "gui/win/Font.h"

namespace s::gui::drawer {
class IMenu;
}

namespace s::gui::win {

class MenuEx final : public Component<s::gui::IMenuEx> {
  S_CLASS_ID(s::gui::classid::MenuEx)
  S_POOLED(MenuEx)

 public:
  // The timer that keeps the bar tracking the mouse while a popup is open, and its period.
  static constexpr UINT_PTR kTrackTimer = 1;
  static constexpr UINT kTrackPeriod = 10;
  // A click within this time after a popup closed does not open it again.
  static constexpr uint64_t kReopenDelay = 500;

  MenuEx();
  ~MenuEx() override;
  void reset() override;
  int32_t onEvent(s::base::IObject* source, int32_t type) override;

  int32_t getClientWidth() override;
  int32_t getClientHeight() override;
  int32_t getMinWidth() override;
  int32_t getMinHeight() override;
  int32_t getPreferredWidth() override;
  int32_t getPreferredHeight() override;

  void setSizeCode(int32_t code) override;
  void setBold(bool on) override;
  void setUnderline(bool on) override;
  void setPercentWidth(int32_t percent) override;
  void setPercentHeight(int32_t percent) override;
  void setFixedWidth(int32_t pixels) override;
  void setFixedHeight(int32_t pixels) override;
  void setInsetLeft(int32_t inset) override;
  void setInsetRight(int32_t inset) override;
  void setInsetTop(int32_t inset) override;
  void setInsetBottom(int32_t inset) override;
  void setHorizontalInsets(int32_t inset) override;
  void setVerticalInsets(int32_t inset) override;
  void setSpacing(int32_t x, int32_t y) override;
  void addItem(s::gui::menuitem::MenuItem* item) override;
  void addPopup(s::gui::IPopupMenu* popup) override;
  bool containsCommand(int32_t command) override;
  bool isChecked(int32_t command) override;
  bool setChecked(int32_t command, bool on) override;
  int32_t getSelectedCommand() override { return selectedCommand; }
  void addCommandListener(s::gui::events::IEventListener* listener) override {
    commandListeners.appendPointer(listener);
  }
  void select(int32_t command) override;
  void addCaptionListener(s::gui::events::IEventListener* listener) override {
    captionListeners.appendPointer(listener);
  }
  void setDrawer(s::gui::drawer::IMenu* drawer, bool owned) override;
  void setSingleEntryMode(bool on) override;
  void reloadCaptions() override;
  void addOpenListener(s::gui::events::IEventListener* listener) override { openListeners.appendPointer(listener); }
  void setOpenOnHover(bool on) override { openOnHover = on; }
  void setLastEntryAtRight(bool on) override { lastEntryAtRight = on; }
  void setDrawerFlag(bool on) override { drawerFlag = on; }
  void setZeroMinWidth(bool on) override { zeroMinWidth = on; }

  // For tests and the gallery.
  int32_t getHighlighted() const { return highlighted; }
  bool isPopupOpen() const { return popupOpen; }
  uint32_t getEntryCount() const { return entries.size(); }
  const char16_t* getCaption(uint32_t index) const;
  // The entry under a screen point, or -1.
  int32_t entryAt(int32_t screenX, int32_t screenY);

  bool handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void afterCreate() override;
  void takeSkinDrawers() override;
  void leaveSkinDrawers() override;
  void paintContent(HDC dc, const RECT& client) override;

 private:
  s::gui::drawer::IMenu* currentDrawer();
  void remeasure();
  bool isPopupEntry(int32_t index) const { return index >= 0 && index < static_cast<int32_t>(entries.size()) && entryIsPopup.get(static_cast<uint32_t>(index)); }
  // The entry's rectangle on the bar, moved to the right edge for the last entry when asked.
  RECT entryRect(uint32_t index);
  void setHighlight(int32_t index);
  void onMouseMove();
  void onButtonDown();
  void onButtonUp();
  void onKey(WPARAM key);
  // Left or Right left the open popup at its edge: the popup of the neighbouring popup entry, in
  // that direction and wrapping round, takes its place.
  void onNextMenu(WPARAM key);
  void openPopups();
  void closePopup();
  HWND findPopupWindow();
  void dropCapture();

  Font font;
  Font highlightFont;
  int32_t insetLeft = 0;
  int32_t insetRight = 0;
  int32_t insetTop = 0;
  int32_t insetBottom = 0;
  s::col::_array::ArrayP entries;
  s::col::_array::ArrayU08 entryIsPopup;
  s::str::strarray::StrArray captions;
  s::col::_array::ArrayS32 entryRects;
  int32_t highlighted = -1;
  bool popupOpen = false;
  bool buttonDown = false;
  bool switchRequested = false;
  bool closedBySwitch = false;
  HWND popupWindow = nullptr;
  // Where the cursor was when the tracking timer last looked.
  POINT trackedCursor{0, 0};
  uint64_t lastCloseTime = 0;
  int32_t selectedCommand = 0;
  s::col::_array::ArrayP commandListeners;
  s::col::_array::ArrayP captionListeners;
  s::col::_array::ArrayP openListeners;
  s::gui::drawer::IMenu* drawer = nullptr;
  bool drawerOwned = false;
  // The bar's own drawer, kept inside it so that it lives exactly as long as the bar.
  s::gui::drawer::menu::win::Basic ownDrawer;
  int32_t spacingX = 0;
  int32_t spacingY = 0;
  bool singleEntryMode = false;
  bool zeroMinWidth = false;
  bool openOnHover = false;
  bool lastEntryAtRight = false;
  bool drawerFlag = false;
  int32_t measuredMinWidth = 0;
  int32_t measuredMinHeight = 0;
  int32_t measuredPreferredWidth = 0;
  int32_t measuredPreferredHeight = 0;
};

// A bar from the pool, as wide as the percentage of its parent (when not negative), with spacing
// 6 x 3 and no minimum width.
MenuEx* makeMenuBar(int32_t percentWidth);

}  // namespace s::gui::win
