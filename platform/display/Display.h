// The presenter of top-level windows: it tells the window system about the screen and the frame
// that decorates a window, shows the windows' surfaces and feeds input back through an event sink.
// One implementation per backend (headless, X11); the window system talks only to this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::display {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

struct Monitor {
  Rect area;
  Rect workArea;
  bool primary = false;
};

// The screen as a union of monitors; the first primary monitor gives SM_CXSCREEN and friends.
struct ScreenInfo {
  std::vector<Monitor> monitors;
  Rect virtualScreen() const;
  const Monitor& primary() const;
};

// How far the frame of a decorated window reaches beyond its client area; top includes the caption.
struct DecorationExtents {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A 32-bit surface as the window system lends it for presenting: rows top-down, 0x00RRGGBB pixels.
struct SurfaceView {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int strideBytes = 0;
};

enum class CursorShape { arrow, ibeam, wait, cross, upArrow, sizeNwse, sizeNesw, sizeWe, sizeNs, sizeAll, no, hand, none };

enum class MouseButton { left, right, middle };

// What a top-level window is to the desktop: its role for the window manager and its task-bar button.
enum class WindowType { normal, dialog, utility, popupMenu, tooltip };

enum class ShowState { normal, minimized, maximized };

struct WindowTraits {
  bool decorated = false;  // framed by the backend's decoration (a caption or sizing frame)
  bool placedExactly = false;  // a popup (menu, tool tip) shown where asked, outside the window manager's say
  WindowType type = WindowType::normal;
  bool taskbarButton = true;
  uint64_t owner = 0;  // the owner's window id, 0 for none
};

// One picture of a window's icon: rows top-down, 0xAARRGGBB pixels.
struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Receives the display's input, in screen coordinates; the window system routes it to windows.
class IDisplayEventSink {
 public:
  virtual ~IDisplayEventSink() = default;
  virtual void mouseMoved(int x, int y) = 0;
  virtual void mouseButton(MouseButton button, bool down, int x, int y) = 0;
  virtual void mouseWheel(int delta, int x, int y) = 0;
  virtual void mouseWheelHorizontal(int /*delta*/, int /*x*/, int /*y*/) {}
  virtual void key(unsigned virtualKey, bool down) = 0;
  // The backend's own close request for a window (a window manager's close button).
  virtual void closeRequested(uint64_t windowId) = 0;
  // The text a key press typed (the keyboard layout's answer), told before the key's press itself.
  virtual void keyText(unsigned /*virtualKey*/, const std::u16string& /*text*/) {}
  // Part of a window's picture was lost (window coordinates) and must be painted again.
  virtual void exposed(uint64_t /*windowId*/, const Rect& /*area*/) {}
  // The desktop moved or sized a window (its whole rectangle, frame included, in screen coordinates).
  virtual void placed(uint64_t /*windowId*/, const Rect& /*rect*/) {}
  // The desktop minimized, maximized or restored a window.
  virtual void showStateChanged(uint64_t /*windowId*/, ShowState /*state*/) {}
  // The desktop gave a window the activation, or took it away (0: none of this process's windows).
  virtual void activated(uint64_t /*windowId*/) {}
  // The connection to the display is gone: every message loop is to end.
  virtual void displayLost() {}
};

class Display {
 public:
  virtual ~Display() = default;

  virtual const char* name() const = 0;
  virtual ScreenInfo screen() const = 0;
  virtual DecorationExtents decorationExtents() const = 0;

  // Window ids are chosen by the window system (its window handles) and only ever name top-level windows.
  // decorated: the frame is the backend's decoration; popup: placed exactly, without decoration.
  virtual void createWindow(uint64_t windowId, const Rect& rect, bool decorated) = 0;
  virtual void destroyWindow(uint64_t windowId) = 0;
  virtual void setVisible(uint64_t windowId, bool visible) = 0;
  virtual void setGeometry(uint64_t windowId, const Rect& rect) = 0;
  // Places the window directly above `below` (0: at the bottom of its band); topmost windows form a band above the rest.
  virtual void setStacking(uint64_t windowId, uint64_t below, bool topmost) = 0;
  virtual void setOpacity(uint64_t windowId, uint8_t alpha) = 0;
  // The visible part of the window in window coordinates; an empty list removes the shape.
  virtual void setShape(uint64_t windowId, const std::vector<Rect>& rects) = 0;
  virtual void setTitle(uint64_t windowId, const std::u16string& title) = 0;
  virtual void setCursor(CursorShape shape) = 0;
  // Shows the changed rectangles (window coordinates) of the window's whole surface.
  virtual void present(uint64_t windowId, const SurfaceView& surface, const std::vector<Rect>& changed) = 0;

  // The window's role; told after creation and again whenever its style changes.
  virtual void setTraits(uint64_t windowId, const WindowTraits& traits) = 0;
  virtual void setShowState(uint64_t windowId, ShowState state) = 0;
  // Asks the desktop to make the window the active one.
  virtual void activate(uint64_t windowId) = 0;
  // Hands a move (edge 0) or a size (a WMSZ_ edge) begun by a press at a screen point to the window
  // manager; false where there is none, and the window system then runs its own loop.
  virtual bool beginMoveSize(uint64_t windowId, int edge, int x, int y) = 0;
  virtual void setIcons(uint64_t windowId, const std::vector<IconImage>& icons) = 0;

  virtual void setEventSink(IDisplayEventSink* sink) = 0;
};

}  // namespace platform::display
