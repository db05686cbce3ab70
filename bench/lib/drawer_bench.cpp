// Painting with the built-in drawers as a control does it: an image of the client size, a memory
// context over it, the background, the drawer's paint, and both given back. Measured for a label (the
// main window's "Ready" field) and for the main window's menu bar, each against the bare text drawing
// the drawer does on a kept device context; the target is under 50 us per paint.
#include <win/gdi.h>
#include <win/text.h>

#include <benchmark/benchmark.h>

#include <cstdio>

#include "RatioReport.h"
#include "base/col/_array/ArrayS32.h"
#include "base/str/strarray/StrArray.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "gui/drawer/menu/win/Basic.h"
#include "gui/drawer/text/win/Basic.h"
#include "gui/win/Font.h"
#include "gui/win/MemDC.h"
#include "image/win/Images.h"

namespace {

// The client sizes used for every image, so each paint fills the same number of pixels.
constexpr int kLabelWidth = 120, kLabelHeight = 17;
constexpr int kBarWidth = 260, kBarHeight = 19;

// Makes the image and the memory context anew on each call, as a control does on each paint, so
// their setup is part of what is timed.
void paintLabel(s::gui::drawer::text::win::Basic* drawer, s::gui::win::Font* font) {
  s::image::win::BufferedImage* image = s::image::win::makeImage(kLabelWidth, kLabelHeight);
  s::gui::win::MemDC* dc = s::gui::win::makeMemDC(nullptr, image, true);
  dc->FillSolidRect(0, 0, kLabelWidth, kLabelHeight, RGB(236, 233, 216));
  drawer->paint(dc, 0, 0, kLabelWidth, kLabelHeight, u"Ready", font);
  dc->release();
}

void BM_LabelPaint(benchmark::State& state) {
  auto* drawer = s::gui::drawer::text::win::Basic::acquire();
  auto* font = s::gui::win::Font::acquire();
  drawer->applyStyles(font, nullptr, nullptr, nullptr, nullptr);
  // One untimed paint first, so the costs of the first paint fall outside the loop.
  paintLabel(drawer, font);
  for (auto _ : state) paintLabel(drawer, font);
  font->release();
  drawer->release();
}
BENCHMARK(BM_LabelPaint)->Unit(benchmark::kMicrosecond);

struct MenuBar {
  // Measures the three captions once, so each paint only draws the rectangles kept from that
  // measurement.
  MenuBar() {
    for (const char16_t* caption : {u"View", u"Language", u"About"})
      captions->add(s::str::strbuffer::StrBuffer::acquireText(caption));
    font->setSizeCode(-2);
    highlightFont->setSizeCode(-2);
    drawer->applyStyleSettings(font, highlightFont);
    int32_t w, h;
    // The width and height are written twice over and never read; only the rectangles that measure
    // leaves in rects are used.
    drawer->measure(captions, rects, font, &w, &h, &w, &h, 6, 3, false);
  }
  // Releases in the reverse order of the declarations below.
  ~MenuBar() {
    highlightFont->release();
    font->release();
    rects->release();
    captions->release();
    drawer->release();
  }
  void paint(int highlighted) {
    s::image::win::BufferedImage* image = s::image::win::makeImage(kBarWidth, kBarHeight);
    s::gui::win::MemDC* dc = s::gui::win::makeMemDC(nullptr, image, true);
    dc->FillSolidRect(0, 0, kBarWidth, kBarHeight, RGB(236, 233, 216));
    // The same highlighted index, 1, on every call, so every iteration draws the same picture.
    drawer->paint(dc, 0, 0, kBarWidth, kBarHeight, captions, rects, font, highlightFont, 6, 3, highlighted, false,
                  false, false, false);
    dc->release();
  }
  // Members are initialised in the order they are declared, before the constructor body runs, so
  // the constructor can use every one of them.
  s::gui::drawer::menu::win::Basic* drawer = s::gui::drawer::menu::win::Basic::acquire();
  s::str::strarray::StrArray* captions = s::str::strarray::StrArray::acquire();
  s::col::_array::ArrayS32* rects = s::col::_array::ArrayS32::acquire();
  s::gui::win::Font* font = s::gui::win::Font::acquire();
  s::gui::win::Font* highlightFont = s::gui::win::Font::acquire();
};

void BM_MenuBarPaint(benchmark::State& state) {
  MenuBar bar;
  bar.paint(1);
  for (auto _ : state) bar.paint(1);
}
BENCHMARK(BM_MenuBarPaint)->Unit(benchmark::kMicrosecond);

// The reference: only the text drawing, on a context and font kept from one call to the next.
struct BareCanvas {
  BareCanvas() {
    image = s::image::win::makeImage(kBarWidth, kBarHeight);
    // A memory context with the image's bitmap selected into it, made once and then kept, unlike
    // the contexts the drawers get on each paint.
    dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, image->getBitmapHandle());
    // The font is built from the same size code, -2, that the menu bar's fonts use, so both draw
    // text of the same size.
    LOGFONTW lf = *setting();
    font = CreateFontIndirectW(&lf);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
  }
  ~BareCanvas() {
    // The context goes first: a font still selected into a live context cannot be deleted.
    DeleteDC(dc);
    DeleteObject(font);
    image->release();
  }
  static const LOGFONTW* setting() {
    // The Font object is made once for the whole process; lf is filled again on every call.
    static s::gui::win::Font* described = [] {
      auto* f = s::gui::win::Font::acquire();
      f->setSizeCode(-2);
      return f;
    }();
    static LOGFONTW lf{};
    described->GetLogFont(&lf);
    return &lf;
  }
  void draw(const char16_t* text, int left, int right) {
    RECT box{left, 0, right, kBarHeight};
    DrawTextW(dc, text, -1, &box, DT_SINGLELINE | DT_NOPREFIX);
  }
  s::image::win::BufferedImage* image;
  HDC dc;
  HFONT font;
};

void BM_LabelTextOnly(benchmark::State& state) {
  BareCanvas canvas;
  canvas.draw(u"Ready", 0, kLabelWidth);
  for (auto _ : state) canvas.draw(u"Ready", 0, kLabelWidth);
}
BENCHMARK(BM_LabelTextOnly)->Unit(benchmark::kMicrosecond);

void BM_MenuBarTextOnly(benchmark::State& state) {
  BareCanvas canvas;
  auto drawAll = [&] {
    // Fixed left and right edges, set by hand instead of being measured by the drawer.
    canvas.draw(u"View", 6, 40);
    canvas.draw(u"Language", 46, 110);
    canvas.draw(u"About", 116, 160);
  };
  drawAll();
  for (auto _ : state) drawAll();
}
BENCHMARK(BM_MenuBarTextOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  struct Figure {
    const char* label;
    const char* measured;
    const char* reference;
  } figures[] = {{"label paint", "BM_LabelPaint", "BM_LabelTextOnly"},
                 {"menu bar paint", "BM_MenuBarPaint", "BM_MenuBarTextOnly"}};
  for (const Figure& f : figures) {
    auto ours = reporter.nsPerIteration.find(f.measured);
    auto ref = reporter.nsPerIteration.find(f.reference);
    // Skips a pair when either benchmark did not run or the reference took no time, so the ratio
    // never divides by zero.
    if (ours == reporter.nsPerIteration.end() || ref == reporter.nsPerIteration.end() || ref->second <= 0) continue;
    // The benchmarks report in microseconds, their unit.
    const double us = ours->second;
    std::printf("%s: %.2f us per paint (target < 50 us: %s); %.2f times its bare text drawing\n", f.label, us,
                us < 50.0 ? "met" : "missed", ours->second / ref->second);
  }
  benchmark::Shutdown();
  return 0;
}
