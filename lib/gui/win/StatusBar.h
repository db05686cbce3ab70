// The status bar: a container whose content box fills it (laid out as a pile) and whose fields box
// takes the fields added to the bar, left of an optional size grip. Its height is its drawer's (its
// own Basic one unless a skin or the program gives another), its width its parent's by default. It
// paints its face into a buffer kept between paints, never over its fields, and lets presses on the
// face through to the window beneath.
#pragma once

#include "gui/ClassIds.h"
#include "gui/drawer/statusbar/win/Basic.h"
#include "gui/IBox.h"
#include "gui/IStatusBar.h"
#include "gui/win/Container.h"

namespace s::image::win {
class BufferedImage;
}

namespace s::gui::win {

class Box;
class Button;

class StatusBar final : public Container<s::gui::IStatusBar> {
  S_CLASS_ID(s::gui::classid::StatusBar)
  S_POOLED(StatusBar)

 public:
  StatusBar();
  ~StatusBar() override;
  void reset() override;
  int32_t onEvent(s::base::IObject* source, int32_t type) override;

  void add(s::gui::IComponent* child) override;
  void layout() override;
  s::gui::ILayoutManager* getLayoutManager() override;
  void setVisible(bool visible, bool deep) override;
  int32_t getClientWidth() override;
  int32_t getClientHeight() override;
  int32_t getMinWidth() override;
  int32_t getMinHeight() override;
  int32_t getPreferredWidth() override;
  int32_t getPreferredHeight() override;

  void setContent(s::gui::IBox* content, s::gui::IBox* fields) override;
  s::gui::IBox* getContent() override { return content; }
  void setLayoutManager(s::gui::ILayoutManager* manager) override;
  void setPercentWidth(int32_t percent) override;
  void setPercentHeight(int32_t percent) override;
  void setFixedWidth(int32_t pixels) override;
  void setFixedHeight(int32_t pixels) override;
  void setSizeGrip(bool on) override;
  void setDrawer(s::gui::drawer::IStatusBar* drawer, bool owned) override;
  s::gui::drawer::IStatusBar* getDrawer() override;

  // For tests: the paint buffer and how often it was made.
  s::image::win::BufferedImage* getPaintBuffer() const { return paintBuffer; }
  int32_t getPaintBufferWidth() const { return bufferWidth; }
  int32_t getBufferAllocations() const { return bufferAllocations; }

  s::image::win::BufferedImage* getBackgroundImage(int32_t* dx, int32_t* dy) override;
  bool handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void takeSkinDrawers() override;
  void leaveSkinDrawers() override;

 private:
  void relayout();
  void paintBar();
  // The buffer for a client area of that size: kept, enlarged or made anew.
  bool prepareBuffer(int32_t w, int32_t h);

  s::gui::IBox* content = nullptr;
  s::gui::IBox* fields = nullptr;
  bool sizeGrip = false;
  s::gui::drawer::IStatusBar* drawer = nullptr;
  bool drawerOwned = false;
  // The bar's own drawer, kept inside it so that it lives exactly as long as the bar.
  s::gui::drawer::statusbar::win::Basic ownDrawer;
  s::image::win::BufferedImage* paintBuffer = nullptr;
  int32_t bufferAllocations = 0;
  bool paintingFace = false;
  // The size the buffer was made for (the image itself may be larger).
  int32_t bufferWidth = 0;
  int32_t bufferHeight = 0;
};

// A box from the pool: layout kind 0 to 3, the percentages when not negative, aligned left, centre
// or right (horizontalAlign <= 0, 1, above 1) and top, middle or bottom alike, gaps and insets when
// above 0.
Box* makeBox(int32_t percentWidth, int32_t percentHeight, int32_t horizontalAlign, int32_t verticalAlign,
             int32_t horizontalGap, int32_t verticalGap, int32_t horizontalInsets, int32_t verticalInsets,
             int32_t layoutKind);
// The standard bar: a fields box of the full width left of a 12 x 12 size grip, both in a content
// box that fills the bar, the bar as wide as its parent.
StatusBar* makeStatusBar();

}  // namespace s::gui::win
