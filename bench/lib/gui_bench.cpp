// The toolkit building, laying out and painting the main window's tree on the headless display, and
// laying it out again after a resize. The tree: a menu-bar stand-in, a column box of five button
// stand-ins with a gap box between the second and third, and a status-bar row of two boxes.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "gui/win/Box.h"
#include "gui/win/Spacer.h"
#include "gui/win/Window.h"

namespace {

using s::gui::win::Box;
using s::gui::win::Spacer;
using s::gui::win::Window;

Box* fixedBox(int32_t w, int32_t h) {
  Box* box = Box::acquire();
  if (w >= 0) box->setFixedWidth(w, false);
  if (h >= 0) box->setFixedHeight(h, false);
  box->setBackgroundSystem(false);
  return box;
}

void buildMainTree(Window* window) {
  Box* menuBar = fixedBox(-1, 19);
  menuBar->setPercentWidth(100, false);
  window->add(menuBar);
  Box* buttons = Box::acquire();
  buttons->fillParent();
  buttons->setInsets(7);
  buttons->setVerticalGap(4);
  for (int i = 0; i < 5; ++i) {
    if (i == 2) {
      Spacer* gap = Spacer::acquire();
      gap->setVertical();
      gap->setFixedHeight(6);
      buttons->add(gap);
    }
    Box* button = fixedBox(-1, 23);
    button->setPercentWidth(100, false);
    buttons->add(button);
  }
  window->add(buttons);
  Box* status = Box::acquire();
  status->setRowLayout();
  status->setFixedHeight(20, false);
  status->setPercentWidth(100, false);
  Box* text = fixedBox(-1, 20);
  text->setPercentWidth(70, false);
  status->add(text);
  status->add(fixedBox(40, 20));
  window->add(status);
  window->setSize(240, 260);
}

// Takes a window, builds the tree, lays it out, shows and paints it, gives it all back.
void BM_BuildPaintAndGiveBack(benchmark::State& state) {
  for (auto _ : state) {
    Window* window = Window::acquire();
    buildMainTree(window);
    window->show(true, false);
    window->release();
  }
}
BENCHMARK(BM_BuildPaintAndGiveBack)->Unit(benchmark::kMillisecond);

// The same without the window's thread start and stop: the tree on a window kept between runs.
void BM_BuildAndPaintTree(benchmark::State& state) {
  Window* window = Window::acquire();
  window->show(true, false);
  for (auto _ : state) {
    buildMainTree(window);
    window->repaint();
    state.PauseTiming();
    window->removeAll(true);
    state.ResumeTiming();
  }
  window->release();
}
BENCHMARK(BM_BuildAndPaintTree)->Unit(benchmark::kMicrosecond);

// A resize of the shown window: the frame's new size lays the tree out again and repaints it.
void BM_RelayoutAfterResize(benchmark::State& state) {
  Window* window = Window::acquire();
  buildMainTree(window);
  window->show(true, false);
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    window->setSize(wide ? 300 : 240, 260);
    window->repaint();
  }
  window->release();
}
BENCHMARK(BM_RelayoutAfterResize)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("VESPER_DISPLAY", "headless", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
