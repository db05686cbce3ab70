// The display of an X server, through XCB: each top-level window is one X window (decorated by the
// window manager, or placed exactly as an override-redirect popup), surfaces are presented rectangle
// by rectangle through MIT-SHM or plain image requests, and one event thread turns the server's input
// and the window manager's changes into the event sink's calls.
//
// The window system's rectangles include the frame. Where a window manager decorates a window, its
// X window is that rectangle less the frame extents the window manager reports; without a window
// manager, the X window is the whole rectangle and the window system paints its own frame.
#pragma once

#include "display/Display.h"
#include "display/x11/X11Keyboard.h"

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct xcb_cursor_context_t;

namespace platform::display::x11 {

class X11Display : public Display {
 public:
  // Connects to the named display (null: $DISPLAY); null with `problem` set when it cannot.
  static std::unique_ptr<X11Display> open(const char* name, std::string* problem);
  ~X11Display() override;

  const char* name() const override { return "x11"; }
  ScreenInfo screen() const override;
  DecorationExtents decorationExtents() const override;
  void createWindow(uint64_t windowId, const Rect& rect, bool decorated) override;
  void destroyWindow(uint64_t windowId) override;
  void setVisible(uint64_t windowId, bool visible) override;
  void setGeometry(uint64_t windowId, const Rect& rect) override;
  void setStacking(uint64_t windowId, uint64_t below, bool topmost) override;
  void setOpacity(uint64_t windowId, uint8_t alpha) override;
  void setShape(uint64_t windowId, const std::vector<Rect>& rects) override;
  void setTitle(uint64_t windowId, const std::u16string& title) override;
  void setCursor(CursorShape shape) override;
  void present(uint64_t windowId, const SurfaceView& surface, const std::vector<Rect>& changed) override;
  void setTraits(uint64_t windowId, const WindowTraits& traits) override;
  void setShowState(uint64_t windowId, ShowState state) override;
  void activate(uint64_t windowId) override;
  bool beginMoveSize(uint64_t windowId, int edge, int x, int y) override;
  void setIcons(uint64_t windowId, const std::vector<IconImage>& icons) override;
  void setEventSink(IDisplayEventSink* sink) override;
  bool pointerPosition(int& x, int& y) override;

  // Waits until the server has carried out every request sent so far (for benchmarks and tests).
  void sync();
  // The X window of a window id, 0 for none (for tests and tools).
  xcb_window_t xWindow(uint64_t windowId) const;
  bool hasWindowManager() const { return windowManager_; }
  bool usesSharedMemory() const { return shm_; }

  enum Atom {
    WM_PROTOCOLS, WM_DELETE_WINDOW, WM_CHANGE_STATE, WM_STATE, WM_CLIENT_MACHINE, UTF8_STRING, _NET_WM_NAME,
    _NET_WM_PID, _NET_WM_PING, _NET_WM_STATE, _NET_WM_STATE_ABOVE, _NET_WM_STATE_SKIP_TASKBAR,
    _NET_WM_STATE_MAXIMIZED_VERT, _NET_WM_STATE_MAXIMIZED_HORZ, _NET_WM_STATE_HIDDEN, _NET_WM_WINDOW_TYPE,
    _NET_WM_WINDOW_TYPE_NORMAL, _NET_WM_WINDOW_TYPE_DIALOG, _NET_WM_WINDOW_TYPE_UTILITY,
    _NET_WM_WINDOW_TYPE_POPUP_MENU, _NET_WM_WINDOW_TYPE_TOOLTIP, _NET_WM_WINDOW_OPACITY, _NET_WM_ICON,
    _NET_WM_USER_TIME, _NET_WM_MOVERESIZE, _NET_ACTIVE_WINDOW, _NET_RESTACK_WINDOW, _NET_FRAME_EXTENTS,
    _NET_REQUEST_FRAME_EXTENTS, _NET_WORKAREA, _NET_SUPPORTING_WM_CHECK, _NET_SUPPORTED, _MOTIF_WM_HINTS,
    AtomCount
  };

 private:
  struct Window {
    uint64_t id = 0;
    xcb_window_t xid = 0;
    Rect rect;  // the window system's rectangle, frame included
    WindowTraits traits;
    ShowState state = ShowState::normal;
    // A state asked of the window manager: its reports are not taken until it has got there (or a
    // second has passed), so the window does not flicker back through the states on the way.
    ShowState asked = ShowState::normal;
    std::chrono::steady_clock::time_point askedUntil{};
    bool topmost = false;
    bool wanted = false;  // the window system shows it
    bool mapped = false;  // mapped by us (iconified windows stay mapped for the window manager)
    bool viewable = false;  // the server has mapped it (after the window manager framed and placed it)
    // The window manager has taken the window (it wrote WM_STATE): before that, the state properties
    // are the program's own words, not the window manager's.
    bool managed = false;
    uint8_t alpha = 255;
    // The shared-memory picture of the window's client part, when presenting through MIT-SHM.
    uint32_t shmSeg = 0;
    uint8_t* shmPixels = nullptr;
    size_t shmSize = 0;
    int shmWidth = 0;
    int shmHeight = 0;
    int shmId = -1;           // the segment's id until the server's attach is confirmed
    unsigned shmAttach = 0;   // the attach request, checked when the picture is first needed
    unsigned pendingSync = 0;  // a round trip whose answer proves the server has read the last picture
    // The pictures sent lately (X window coordinates) with the request that carried each: an exposure
    // the server reports before such a request was carried out is already painted over.
    struct Sent {
      uint32_t sequence = 0;
      xcb_rectangle_t area{};
    };
    std::vector<Sent> sent;
  };

  X11Display() = default;
  bool connect(const char* name, std::string* problem);
  // Questions sent ahead, answered by sequence number.
  struct WindowManagerQuery {
    unsigned check = 0;
    unsigned supported = 0;
  };
  struct ScreenQuery {
    unsigned monitors = 0;  // 0: not asked
    unsigned workArea = 0;
  };
  WindowManagerQuery askWindowManager();
  void probeWindowManager(const WindowManagerQuery& query);
  ScreenQuery askScreen(bool monitors);
  void takeScreen(const ScreenQuery& query);
  void readScreen();
  DecorationExtents insetsLocked(const Window& w) const;
  xcb_rectangle_t xRectLocked(const Window& w) const;
  Window* findLocked(uint64_t windowId);
  uint64_t idOfLocked(xcb_window_t xid) const;
  void applyTraitsLocked(Window& w);
  void writeStateLocked(Window& w);
  void writeHintsLocked(Window& w, bool iconic);
  void changeStateLocked(Window& w, bool add, xcb_atom_t first, xcb_atom_t second = 0);
  void sendToRoot(xcb_window_t window, xcb_atom_t type, uint32_t d0, uint32_t d1, uint32_t d2, uint32_t d3,
                  uint32_t d4);
  void mapLocked(Window& w);
  void unmapLocked(Window& w);
  void showWantedLocked(Window& w);
  void updateGrabLocked();
  void releaseShmLocked(Window& w);
  bool ensureShmLocked(Window& w, int width, int height);
  bool shmReadyLocked(Window& w);
  unsigned putImageLocked(Window& w, const SurfaceView& surface, const Rect& area, int dx, int dy);
  void rememberSentLocked(Window& w, unsigned sequence, const Rect& area, int dx, int dy);
  bool paintedSinceLocked(const Window& w, uint32_t sequence, xcb_rectangle_t area) const;
  xcb_cursor_t cursorFor(CursorShape shape);

  // The event thread (X11Events.cpp).
  void runEvents();
  void handleEvent(xcb_generic_event_t* event);
  void handleConfigure(xcb_window_t xid, int x, int y, int width, int height, bool synthetic);
  void handleProperty(xcb_window_t xid, xcb_atom_t atom);
  void handleShowState(xcb_window_t xid);
  void handleWmState(xcb_window_t xid);
  void handleFrameExtents(xcb_window_t xid);
  void handleClientMessage(const xcb_client_message_event_t* message);
  IDisplayEventSink* sink();

  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* xscreen_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_atom_t atoms_[AtomCount] = {};
  std::string displayName_;
  bool windowManager_ = false;
  bool moveResize_ = false;
  bool shm_ = false;
  bool shape_ = false;
  uint8_t randrEvent_ = 0;
  bool randr_ = false;
  uint8_t shapeEvent_ = 0;
  uint32_t maxRequestBytes_ = 0;
  xcb_gcontext_t gc_ = 0;
  xcb_window_t probe_ = 0;  // an unmapped window for server timestamps and frame extents
  xcb_cursor_context_t* cursorContext_ = nullptr;
  bool cursorContextTried_ = false;
  std::map<CursorShape, xcb_cursor_t> cursors_;
  xcb_cursor_t hiddenCursor_ = 0;
  CursorShape cursor_ = CursorShape::arrow;
  xcb_window_t grabbed_ = 0;
  std::atomic<uint32_t> userTime_{0};
  X11Keyboard keyboard_;

  mutable std::mutex mutex_;
  ScreenInfo screen_;
  DecorationExtents extents_;
  std::map<uint64_t, Window> windows_;
  std::map<xcb_window_t, uint64_t> byXid_;
  std::vector<uint64_t> stack_;  // this process's windows, bottom first
  IDisplayEventSink* sink_ = nullptr;
  std::atomic<bool> lost_{false};
  std::atomic<bool> closing_{false};
  std::thread events_;
};

}  // namespace platform::display::x11
