/*
 * Builds a window for viewing how text and standard controls look on the platform. `paintGrid`
 * draws every entry of `languageNames` in eight columns, one for each of four point sizes in
 * regular and bold, and then draws word-wrap, ellipsis and access-letter samples below the grid.
 * `create` registers the class whose `procedure` paints on `WM_PAINT`, and it places push buttons,
 * check boxes and a progress bar in set states. All child controls share the one cached font from
 * `uiFont`. The window size comes from the same column and row constants the painter uses.
 */
#include "GalleryWindow.h"

#include "LanguageNames.h"

#include <algorithm>
#include <iterator>

namespace gallery {

namespace {

// Width of one grid column in pixels. The eight columns come from four sizes times two weights.
constexpr int columnWidth = 118;
constexpr int rowHeight = 17;
constexpr int gridTop = 96;
// Each size gives two columns, regular then bold.
constexpr int pointSizes[] = {8, 9, 10, 11};

HFONT fontAt(int points, bool bold) {
  LOGFONTW lf{};
  // Converts points to pixels at 96 per inch, rounded to nearest: 8 pt gives (768+36)/72 = 11 and
  // 9 pt gives 900/72 = 12. The negative height asks GDI to match the character height rather than
  // the cell height.
  lf.lfHeight = -(points * 96 + 36) / 72;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfQuality = CLEARTYPE_QUALITY;
  // The array holds 15 units including its terminating null, all copied into the face name.
  const char16_t face[] = u"MS Shell Dlg 2";
  std::copy(std::begin(face), std::end(face), lf.lfFaceName);
  return CreateFontIndirectW(&lf);
}

HFONT uiFont() {
  // The font is created on the first call and then reused by the painter and every control; the
  // shown code never deletes it.
  static HFONT font = fontAt(9, false);
  return font;
}

void paintGrid(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  int column = 0;
  for (int points : pointSizes) {
    for (bool bold : {false, true}) {
      // Each column gets its own font, created here and deleted after the column is drawn. The
      // previous font is selected back first, so the deleted font is not left selected in the DC.
      HFONT font = fontAt(points, bold);
      HGDIOBJ old = SelectObject(dc, font);
      int x = 12 + column * columnWidth;
      int y = gridTop;
      for (const char16_t* name : languageNames) {
        // The rectangle stops 6 px short of the next column, so a long name is cut with an
        // ellipsis instead of running into its neighbour.
        RECT r{x, y, x + columnWidth - 6, y + rowHeight};
        DrawTextW(dc, name, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        y += rowHeight;
      }
      SelectObject(dc, old);
      DeleteObject(font);
      ++column;
    }
  }
  HGDIOBJ old = SelectObject(dc, uiFont());
  // The samples start 10 px below the last grid row: the top of the grid plus one row height per
  // language name.
  int y = gridTop + rowHeight * static_cast<int>(std::size(languageNames)) + 10;
  RECT wrap{12, y, 340, y + 60};
  DrawTextW(dc,
            u"Word wrap: stand by, hibernate, log off, reboot or shut down the computer with one click, from "
            u"the main window, the command line or the desktop's context menu.",
            -1, &wrap, DT_WORDBREAK | DT_NOPREFIX);
  RECT ellipsis{360, y, 560, y + 20};
  DrawTextW(dc, u"Ellipsis: a label that is far too long for its column", -1, &ellipsis,
            DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  RECT prefix{360, y + 22, 560, y + 42};
  // This call has no `DT_NOPREFIX`, so the `&` is not printed and the letter after it is drawn
  // underlined.
  DrawTextW(dc, u"&Underlined access letter", -1, &prefix, DT_SINGLELINE);
  SelectObject(dc, old);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      // `BeginPaint` can return null; `EndPaint` is still called so the paint request is ended
      // either way.
      if (dc) paintGrid(dc);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_CTLCOLORBTN:
      // Button backgrounds are painted with the window colour. System colour brushes are not owned
      // by the caller and are not freed.
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

HWND control(HWND parent, const char16_t* className, const char16_t* text, DWORD style, int x, int y, int w, int h,
             int id) {
  // The child id travels in the menu handle parameter, widened through `INT_PTR`.
  HWND c = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  if (c) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont()), FALSE);
  return c;
}

}  // namespace

HWND GalleryWindow::create() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &procedure;
  // The system-colour brush convention: colour index plus one, cast to a brush handle.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = u"VesperGallery";
  RegisterClassW(&wc);
  // Client size: a 12 px margin on each side plus eight columns gives 24 + 944 = 968 wide. The
  // height is the grid top, 34 rows and 90 px for the samples: 96 + 578 + 90 = 764.
  // `AdjustWindowRectEx` then grows this to the outer frame size.
  int width = 12 * 2 + columnWidth * 8, height = gridTop + rowHeight * 34 + 90;
  RECT frame{0, 0, width, height};
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  HWND window = CreateWindowExW(0, u"VesperGallery", u"Vesper gallery", style, 10, 10, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
  // The caller treats null as a failure to create the window.
  if (!window) return nullptr;
  int x = 12;
  const struct {
    const char16_t* text;
    DWORD style;
  } pushes[] = {{u"Normal", BS_PUSHBUTTON}, {u"Default", BS_DEFPUSHBUTTON}, {u"Pressed", BS_PUSHBUTTON},
                {u"Disabled", BS_PUSHBUTTON}, {u"&Focused", BS_PUSHBUTTON}};
  HWND made[5] = {};
  for (int i = 0; i < 5; ++i) {
    // Five 90 px buttons placed 98 px apart, with ids 100 to 104.
    made[i] = control(window, WC_BUTTONW, pushes[i].text, pushes[i].style, x, 12, 90, 25, 100 + i);
    x += 98;
  }
  // Holds the third button in its pushed look without a click.
  SendMessageW(made[2], BM_SETSTATE, TRUE, 0);
  EnableWindow(made[3], FALSE);
  HWND unchecked = control(window, WC_BUTTONW, u"Check box", BS_AUTOCHECKBOX, 12, 50, 110, 20, 200);
  HWND checked = control(window, WC_BUTTONW, u"Checked", BS_AUTOCHECKBOX, 130, 50, 110, 20, 201);
  HWND grayed = control(window, WC_BUTTONW, u"Disabled", BS_AUTOCHECKBOX, 248, 50, 110, 20, 202);
  (void)unchecked;
  SendMessageW(checked, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(grayed, BM_SETCHECK, BST_CHECKED, 0);
  EnableWindow(grayed, FALSE);
  HWND bar = control(window, PROGRESS_CLASSW, u"", 0, 520, 14, 200, 16, 300);
  SendMessageW(bar, PBM_SETRANGE32, 0, 100);
  SendMessageW(bar, PBM_SETPOS, 40, 0);
  ShowWindow(window, SW_SHOW);
  // Focus goes to the last button so its focus rectangle and access letter can be seen.
  SetFocus(made[4]);
  UpdateWindow(window);
  return window;
}

}  // namespace gallery
