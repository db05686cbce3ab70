/*
 * Turns a caption that starts with the number sign into a picture drawn in solid rectangles of one
 * colour. paintGlyph looks the caption up in kShapes by exact name, in table order. For a named
 * shape it fits a Square into the caption rectangle, and the shape draws only through that
 * Square's fill, which turns and mirrors coordinates so one routine serves several directions.
 * "#X" is drawn straight from the rectangle by cross. A "#Color-" caption is parsed as a swatch.
 * When nothing matches, false tells the caller to paint the caption as text.
 */
#include "gui/drawer/Glyphs.h"

#include <algorithm>
#include <utility>

namespace s::gui::drawer {

namespace {

// The square a glyph is drawn in: the largest even size that fits the caption rectangle less one
// pixel on each side, centred. Shapes are given in the square's own coordinates and can be mirrored
// or turned, so that one shape serves the glyphs that point left, right, up and down.
struct Square {
  CDC* dc;
  COLORREF colour;
  int x0, y0, s;
  bool flipX = false, flipY = false, transpose = false;

  // Turning swaps the coordinates before mirroring, so the flips act on the turned shape. For
  // example, with s = 8 and flipX set, fill(1, 2, 3, 2) moves x to 8 - 1 - 3 = 4 and covers square
  // columns 4 to 6. Empty or negative sizes draw nothing.
  void fill(int x, int y, int w, int h) const {
    if (w <= 0 || h <= 0) return;
    if (transpose) {
      std::swap(x, y);
      std::swap(w, h);
    }
    if (flipX) x = s - x - w;
    if (flipY) y = s - y - h;
    dc->FillSolidRect(x0 + x, y0 + y, w, h, colour);
  }
  void dot(int x, int y) const { fill(x, y, 2, 2); }
  // A frame with a heavier top edge, as window buttons draw them.
  void window(int x, int y, int w, int h) const {
    fill(x, y, w, 2);
    fill(x, y, 1, h);
    fill(x + w - 1, y, 1, h);
    fill(x, y + h - 1, w, 1);
  }
  void frame(int x, int y, int w, int h) const {
    fill(x, y, w, 1);
    fill(x, y, 1, h);
    fill(x + w - 1, y, 1, h);
    fill(x, y + h - 1, w, 1);
  }
  // Each flag is XORed with the current one, so mirroring an already mirrored square on the same
  // axis undoes it.
  Square mirrored(bool x, bool y = false) const {
    Square m = *this;
    m.flipX = x != flipX;
    m.flipY = y != flipY;
    return m;
  }
  Square turned() const {
    Square t = *this;
    t.transpose = !transpose;
    return t;
  }
};

// A triangle pointing right: n columns from x, 2n high at its base, centred on the square's middle.
void arrowRight(const Square& q, int x, int n) {
  // Each column is one pixel narrower in reach and one pixel shorter at each end than the one
  // before. For s = 8, x = 2, n = 3 the columns are at x 2, 3, 4, starting at y 1, 2, 3 with
  // heights 6, 4, 2.
  for (int i = 0; i < n; ++i) q.fill(x + i, q.s / 2 - (n - i), 1, 2 * (n - i));
}

// The size is never below 2. For s = 8 it is 3; for s = 4 it is 2.
int arrowSize(const Square& q) { return std::max(2, q.s / 4 + 1); }

void speaker(const Square& q) {
  // The box is the middle third of the height. The cone then grows by one pixel above and below
  // per column. For s = 12 the body is 4 tall at y 4, and the cone spans columns 4 to 7.
  int body = q.s - 2 * (q.s / 3);
  q.fill(0, q.s / 3, q.s / 4 + 1, body);
  for (int i = 0; i < q.s / 3; ++i) q.fill(q.s / 4 + 1 + i, q.s / 3 - i, 1, body + 2 * i);
}

void plus(const Square& q, int cx, int cy, int half) {
  q.fill(cx - half, cy - 1, 2 * half, 2);
  q.fill(cx - 1, cy - half, 2, 2 * half);
}

void turn(const Square& q) {
  int s = q.s;
  q.fill(s / 4, s / 4, s / 2, 2);
  q.fill(s / 4, s / 4, 2, s / 2);
  q.fill(s / 4, 3 * s / 4 - 2, s / 2, 2);
  int n = s / 6 + 1;
  // The small arrowhead sits at the right end of the top stroke and is centred on that stroke's y.
  for (int i = 0; i < n; ++i) q.fill(3 * s / 4 + i, s / 4 + 1 - (n - i), 1, 2 * (n - i));
}

void fitCorners(const Square& q) {
  int l = std::max(2, q.s / 3);
  for (int corner = 0; corner < 4; ++corner) {
    // Corner bit 1 mirrors across x and bit 2 across y, giving top-left, top-right, bottom-left
    // and bottom-right in turn.
    Square c = q.mirrored(corner & 1, corner & 2);
    c.fill(0, 0, l, 2);
    c.fill(0, 0, 2, l);
  }
}

void palm(const Square& q) {
  int s = q.s, x = s / 2 - 3;
  for (int f = 0; f < 4; ++f) q.fill(x + 2 * f, (f == 0 || f == 3) ? 2 : 0, 1, s / 2);
  q.fill(x, s / 2, 7, s / 2 - 1);
  q.fill(x - 2, s / 2 - 1, 2, 2);
}

void check(const Square& q) {
  int s = q.s, x = 0, y = s / 2 - 1;
  // The down stroke leaves x and y at its last dot. The up stroke continues from there until it
  // reaches column s - 2 or row 0.
  for (int i = 0; i <= s / 3; ++i) q.dot(x = i, y = s / 2 - 1 + i);
  for (int j = 1; x + j <= s - 2 && y - j >= 0; ++j) q.dot(x + j, y - j);
}

using Shape = void (*)(const Square& q);

// A null draw marks the entry painted by cross from the caption rectangle rather than through a
// Square.
struct NamedShape {
  const char16_t* name;
  Shape draw;
};

// In the order the names are tested; "#X" and the swatch are drawn apart, from the caption rectangle.
const NamedShape kShapes[] = {
    {u"#_", [](const Square& q) { q.fill(q.s / 4, q.s - 2, q.s - 2 * (q.s / 4), 2); }},
    {u"#Transform",
     [](const Square& q) {
       int b = q.s - q.s / 3;
       q.window(q.s - b, 0, b, b);
       q.window(0, q.s - b, b, b);
     }},
    {u"#.", [](const Square& q) { q.dot(q.s / 2 - 1, q.s / 2 - 1); }},
    {u"#X", nullptr},
    {u"#\u25A1", [](const Square& q) { q.window(0, 0, q.s, q.s); }},
    {u"#\u2199",
     [](const Square& q) {
       // Dots run from the top-right corner to the bottom-left one. The two fills add the
       // arrowhead's arms along the bottom and left edges.
       for (int i = 0; i + 2 <= q.s; ++i) q.dot(q.s - 2 - i, i);
       q.fill(0, q.s - 2, q.s / 2, 2);
       q.fill(0, q.s / 2, 2, q.s / 2);
     }},
    {u"#Play", [](const Square& q) { arrowRight(q, q.s / 4, q.s / 2); }},
    {u"#Pause",
     [](const Square& q) {
       int w = std::max(2, q.s / 4);
       q.fill(q.s / 2 - w - 1, 0, w, q.s);
       q.fill(q.s / 2 + 1, 0, w, q.s);
     }},
    {u"#Stop",
     [](const Square& q) {
       int m = q.s / 6;
       q.fill(m, m, q.s - 2 * m, q.s - 2 * m);
     }},
    {u"#Speaker",
     [](const Square& q) {
       speaker(q);
       q.fill(q.s - 3, q.s / 4, 1, q.s - 2 * (q.s / 4));
       q.fill(q.s - 1, q.s / 6, 1, q.s - 2 * (q.s / 6));
     }},
    {u"#Mute",
     [](const Square& q) {
       speaker(q);
       int k = q.s / 3, top = q.s / 2 - k / 2;
       for (int i = 0; i < k; ++i) {
         q.fill(q.s - k + i, top + i, 1, 1);
         q.fill(q.s - 1 - i, top + i, 1, 1);
       }
     }},
    {u"#Right", [](const Square& q) { arrowRight(q, (q.s - arrowSize(q)) / 2, arrowSize(q)); }},
    {u"#RightRight",
     [](const Square& q) {
       int n = arrowSize(q);
       arrowRight(q, q.s / 2 - n, n);
       arrowRight(q, q.s / 2, n);
     }},
    {u"#Left", [](const Square& q) { arrowRight(q.mirrored(true), (q.s - arrowSize(q)) / 2, arrowSize(q)); }},
    {u"#LeftLeft",
     [](const Square& q) {
       int n = arrowSize(q);
       arrowRight(q.mirrored(true), q.s / 2 - n, n);
       arrowRight(q.mirrored(true), q.s / 2, n);
     }},
    {u"#Down", [](const Square& q) { arrowRight(q.turned(), (q.s - arrowSize(q)) / 2, arrowSize(q)); }},
    {u"#Up",
     [](const Square& q) { arrowRight(q.turned().mirrored(false, true), (q.s - arrowSize(q)) / 2, arrowSize(q)); }},
    {u"#ThumbLineV",
     [](const Square& q) {
       // Three one-pixel lines two pixels apart, around the middle, inset by a quarter on each
       // side.
       for (int k = 0; k < 3; ++k) q.fill(q.s / 4, q.s / 2 - 2 + 2 * k, q.s - 2 * (q.s / 4), 1);
     }},
    {u"#ThumbLineH",
     [](const Square& q) {
       Square t = q.turned();
       for (int k = 0; k < 3; ++k) t.fill(q.s / 4, q.s / 2 - 2 + 2 * k, q.s - 2 * (q.s / 4), 1);
     }},
    {u"#Minus", [](const Square& q) { q.fill(q.s / 6, q.s / 2 - 1, q.s - 2 * (q.s / 6), 2); }},
    {u"#Plus", [](const Square& q) { plus(q, q.s / 2, q.s / 2, q.s / 2 - q.s / 6); }},
    {u"#PlusMinus",
     [](const Square& q) {
       plus(q, q.s / 2, q.s / 4 + 1, q.s / 4);
       q.fill(q.s / 4, q.s - 2, q.s / 2, 2);
     }},
    {u"#Check", check},
    {u"#Next",
     [](const Square& q) {
       int n = std::max(2, q.s / 3);
       arrowRight(q, q.s / 4, n);
       q.fill(q.s / 4 + n, q.s / 2 - n, 2, 2 * n);
     }},
    {u"#Prev",
     [](const Square& q) {
       Square m = q.mirrored(true);
       int n = std::max(2, q.s / 3);
       arrowRight(m, q.s / 4, n);
       m.fill(q.s / 4 + n, q.s / 2 - n, 2, 2 * n);
     }},
    {u"#Resizer",
     [](const Square& q) {
       // The size grip's triangle of dots, four pixels apart, in the bottom-right corner.
       for (int a = 0; a < 3; ++a)
         for (int b = 0; a + b < 3; ++b) q.dot(q.s - 2 - a * 4, q.s - 2 - b * 4);
     }},
    {u"#TreeClosed",
     [](const Square& q) {
       q.frame(0, 0, q.s, q.s);
       q.fill(2, q.s / 2 - 1, q.s - 4, 2);
       q.fill(q.s / 2 - 1, 2, 2, q.s - 4);
     }},
    {u"#TreeOpen",
     [](const Square& q) {
       q.frame(0, 0, q.s, q.s);
       q.fill(2, q.s / 2 - 1, q.s - 4, 2);
     }},
    {u"#TurnRight", turn},
    {u"#TurnLeft", [](const Square& q) { turn(q.mirrored(true)); }},
    {u"#OnTop",
     [](const Square& q) {
       q.fill(0, 0, q.s, 2);
       q.fill(q.s / 2 - 1, 4, 2, q.s - 4);
       for (int i = 0; i <= q.s / 4; ++i) q.fill(q.s / 2 - 1 - i, 3 + i, 2 + 2 * i, 1);
     }},
    {u"#FitWindow", fitCorners},
    {u"#FitToWindow",
     [](const Square& q) {
       q.frame(0, 0, q.s, q.s);
       q.fill(q.s / 4, q.s / 4, q.s / 2, q.s / 2);
     }},
    {u"#Palm", palm},
    {u"#KeepRatio",
     [](const Square& q) {
       int top = q.s / 4, h = q.s / 2;
       q.frame(0, top, q.s, h);
       // The diagonal runs from the frame's top-left to its bottom-right. The division by q.s - 1
       // is never zero, because paintGlyph draws only when the size is at least 2.
       for (int i = 0; i < q.s; ++i) q.fill(i, top + i * (h - 1) / (q.s - 1), 1, 1);
     }},
};

// A match must be exact to the terminator, so "#Play" does not match "#PlayAll" and a prefix is
// never enough.
bool equals(const char16_t* a, const char16_t* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

int hexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// "#Color-" and eight hexadecimal digits: the value 0x00BBGGRR, its top byte ignored.
bool swatch(CDC* dc, int32_t left, int32_t top, int32_t right, int32_t bottom, const char16_t* digits) {
  // A ninth digit fails inside the loop, and fewer than eight fail after it. For "#Color-000000FF"
  // the value is 0xFF, which is red in the 0x00BBGGRR layout. The value is painted inside a
  // one-pixel black ring that is inset one pixel from the rectangle.
  uint32_t value = 0;
  int count = 0;
  for (; digits[count]; ++count) {
    int d = hexValue(digits[count]);
    if (d < 0 || count == 8) return false;
    value = value << 4 | static_cast<uint32_t>(d);
  }
  if (count != 8) return false;
  dc->FillSolidRect(left + 1, top + 1, right - left - 2, bottom - top - 2, RGB(0, 0, 0));
  dc->FillSolidRect(left + 2, top + 2, right - left - 4, bottom - top - 4, value & 0xFFFFFF);
  return true;
}

// Two strokes of 2 x 2 dots, one down to the right and one down to the left.
void cross(CDC* dc, int32_t l, int32_t t, int32_t r, int32_t b, COLORREF colour) {
  // The size is the even inner square, as in paintGlyph. Each stroke steps one pixel per 2 x 2
  // dot, so the dots overlap into a line two pixels thick. The second stroke starts at the right
  // edge less the dot width.
  int innerW = r - l - 2, innerH = b - t - 2;
  int size = std::min(innerW, innerH) & ~1;
  int padX = (innerW - size) / 2, padY = (innerH - size) / 2;
  for (int x = l + 1 + padX, y = t + 1 + padY; x < r - 1 && y < b - 2; ++x, ++y)
    dc->FillSolidRect(x, y, 2, 2, colour);
  for (int x = r - 3 - padX, y = t + 1 + padY; x >= l + 1 && y < b - 2; --x, ++y)
    dc->FillSolidRect(x, y, 2, 2, colour);
}

}  // namespace

bool paintGlyph(CDC* dc, int32_t left, int32_t top, int32_t right, int32_t bottom, const char16_t* caption,
                COLORREF colour) {
  // A null context or caption, or any caption without the leading sign, draws nothing.
  if (!dc || !caption || caption[0] != u'#') return false;
  for (const NamedShape& shape : kShapes) {
    if (!equals(caption, shape.name)) continue;
    if (!shape.draw) {
      cross(dc, left, top, right, bottom, colour);
      return true;
    }
    int innerW = right - left - 2, innerH = bottom - top - 2;
    // For a rectangle 0, 0, 20, 16 the inner size is 18 by 14, so size is 14. The square's origin
    // is then (3, 1).
    int size = std::min(innerW, innerH) & ~1;
    // A rectangle too small for a 2-pixel square draws nothing but still returns true, so the
    // glyph's name is not painted as text.
    if (size >= 2) {
      Square square{dc, colour, left + 1 + (innerW - size) / 2, top + 1 + (innerH - size) / 2, size};
      shape.draw(square);
    }
    return true;
  }
  static constexpr char16_t kSwatch[] = u"#Color-";
  // A shorter caption fails on its terminator, because every prefix character is non-zero. The
  // digits start just after the seven prefix characters.
  for (int i = 0; kSwatch[i]; ++i)
    if (caption[i] != kSwatch[i]) return false;
  return swatch(dc, left, top, right, bottom, caption + 7);
}

}  // namespace s::gui::drawer
