/*
 * Runs a modal move or size drag for one window on the calling thread. A top-level window is
 * handed to the display first; only if the display declines does the loop capture the mouse and
 * pump the thread's messages. It turns each mouse move into a rectangle built from the starting
 * rectangle and the pointer's offset from start. The window receives WM_ENTERSIZEMOVE, WM_MOVING
 * or WM_SIZING on each step, and WM_EXITSIZEMOVE at the end; a button release ends the drag, and
 * Escape restores the starting rectangle.
 */
#include "user/MoveSizeLoop.h"

#include "user/WindowManager.h"
#include "user/WindowPositioner.h"

#include <algorithm>

namespace platform::user {

namespace {

// The rectangle in the coordinates SetWindowPos takes: the parent's client area for a child.
RECT placementRect(HWND window) {
  auto& wm = WindowManager::instance();
  auto guard = wm.lock();
  Window* w = wm.find(window);
  return w ? w->windowRect : RECT{};
}

}  // namespace

void MoveSizeLoop::run(HWND window, WPARAM command, POINT start) {
  auto& wm = WindowManager::instance();
  // The low four bits of the command carry the WMSZ edge, as in SC_SIZE | WMSZ_BOTTOMRIGHT.
  bool sizing = (command & 0xFFF0) == SC_SIZE;
  int edge = static_cast<int>(command & 0x0F);
  if (sizing && (edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT)) return;
  // Where a window manager runs, it moves and sizes the window; its changes come back as placements.
  bool topLevel = !(GetWindowLongW(window, GWL_STYLE) & WS_CHILD);
  // When the display accepts, no loop runs and no enter or exit message is sent.
  if (topLevel && wm.display().beginMoveSize(displayId(window), sizing ? edge : 0, start.x, start.y)) return;
  MINMAXINFO limits = WindowPositioner::minMaxInfo(window);
  // Every step starts again from origin and the total pointer offset, so small changes never pile
  // up across moves.
  RECT origin = placementRect(window);
  SetCapture(window);
  wm.send(window, WM_ENTERSIZEMOVE);
  RECT current = origin;
  MSG msg;
  for (;;) {
    // Ends when the window is destroyed or another capture call takes the mouse away.
    if (!IsWindow(window) || GetCapture() != window) break;
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave the quit for the outer loop
      break;
    }
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
      int dx = msg.pt.x - start.x, dy = msg.pt.y - start.y;
      RECT r = origin;
      if (!sizing) {
        OffsetRect(&r, dx, dy);
        // The procedure may edit r in WM_MOVING before it is applied.
        wm.send(window, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
      } else {
        bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
        bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
        bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
        bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
        if (left) r.left += dx;
        if (right) r.right += dx;
        if (top) r.top += dy;
        if (bottom) r.bottom += dy;
        // The tracking limits hold the moving edges; the opposite edges stay where they are.
        int minW = limits.ptMinTrackSize.x, maxW = std::max(minW, static_cast<int>(limits.ptMaxTrackSize.x));
        int minH = limits.ptMinTrackSize.y, maxH = std::max(minH, static_cast<int>(limits.ptMaxTrackSize.y));
        // Example: dragging the left edge with right at 500 to left 450 gives width 50. A minimum
        // width of 100 sets left to 400, and right stays at 500.
        int w = std::clamp<int>(r.right - r.left, minW, maxW), h = std::clamp<int>(r.bottom - r.top, minH, maxH);
        if (left) r.left = r.right - w; else r.right = r.left + w;
        if (top) r.top = r.bottom - h; else r.bottom = r.top + h;
        wm.send(window, WM_SIZING, static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(&r));
      }
      // The window is moved only when the rectangle actually changes.
      if (!EqualRect(&r, &current)) {
        current = r;
        // A move passes SWP_NOSIZE, so size edits made in WM_MOVING are ignored.
        WindowPositioner::setWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                       SWP_NOZORDER | SWP_NOACTIVATE | (sizing ? 0 : SWP_NOSIZE));
      }
      continue;
    }
    // A button release keeps the last applied rectangle.
    if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) break;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      WindowPositioner::setWindowPos(window, nullptr, origin.left, origin.top, origin.right - origin.left,
                                     origin.bottom - origin.top, SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) continue;  // the loop owns the mouse
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // Capture is released only if this window still holds it, and the exit message goes only to a
  // window that still exists.
  if (GetCapture() == window) ReleaseCapture();
  if (IsWindow(window)) wm.send(window, WM_EXITSIZEMOVE);
}

}  // namespace platform::user
