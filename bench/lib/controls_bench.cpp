// The controls in a window on the headless display. A language change on a window with the main
// window's controls (menu bar with three popups, five buttons, a status bar with a text and a link),
// made on the window's thread as the Language menu makes it (one sent user message away), against the
// localizer's selection with nobody listening; target under 2 ms. And one paint of a drawn
// button, a label and the menu bar as their window's thread does it (sent from this thread, so the
// figures include the hand-over to that thread), against an empty message sent the same way; target
// under 50 us per paint.
#include <win/user.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "RatioReport.h"
#include "gui/drawer/button/win/Thin.h"
#include "gui/menuitem/MenuItem.h"
#include "gui/win/Box.h"
#include "gui/win/Button.h"
#include "gui/win/Label.h"
#include "gui/win/MenuEx.h"
#include "gui/win/PopupMenu.h"
#include "gui/win/StatusBar.h"
#include "gui/win/Window.h"
#include "lang/Localizer.h"

namespace {

// Two language packs in one text, English first. Entries 1 to 5 are the button texts, 6, 9 and 10
// the popup titles, and 7, 8 and 11 the menu items, so that a language change retranslates every
// kind of control the main window has.
constexpr const char16_t* kPacks =
    u"<lang><languages>"
    u"<entry tagName=\"eng\" engName=\"English\" trueName=\"English\"/>"
    u"<entry tagName=\"heb\" engName=\"Hebrew\" trueName=\"\u05e2\u05d1\u05e8\u05d9\u05ea\"/>"
    u"</languages><entries>"
    u"<entry id=\"1\"><eng>Stand By</eng><heb>\u05d4\u05de\u05ea\u05e0\u05d4</heb></entry>"
    u"<entry id=\"2\"><eng>Hibernate</eng><heb>\u05ea\u05e8\u05d3\u05de\u05d4</heb></entry>"
    u"<entry id=\"3\"><eng>Log Off</eng><heb>\u05d4\u05ea\u05e0\u05ea\u05e7</heb></entry>"
    u"<entry id=\"4\"><eng>Reboot</eng><heb>\u05d0\u05ea\u05d7\u05dc</heb></entry>"
    u"<entry id=\"5\"><eng>Shutdown</eng><heb>\u05db\u05d9\u05d1\u05d5\u05d9</heb></entry>"
    u"<entry id=\"6\"><eng>View</eng><heb>\u05ea\u05e6\u05d5\u05d2\u05d4</heb></entry>"
    u"<entry id=\"7\"><eng>Keep on Top</eng><heb>\u05ea\u05de\u05d9\u05d3 \u05dc\u05de\u05e2\u05dc\u05d4</heb></entry>"
    u"<entry id=\"8\"><eng>Easy Drag</eng><heb>\u05d2\u05e8\u05d9\u05e8\u05d4</heb></entry>"
    u"<entry id=\"9\"><eng>Language</eng><heb>\u05e9\u05e4\u05d4</heb></entry>"
    u"<entry id=\"10\"><eng>About</eng><heb>\u05d0\u05d5\u05d3\u05d5\u05ea</heb></entry>"
    u"<entry id=\"11\"><eng>Version Information</eng><heb>\u05d2\u05e8\u05e1\u05d4</heb></entry>"
    u"</entries></lang>";

// Selects the language that the window's user message names, on the window's thread, as the
// program's Language menu does.
struct LanguageSwitch : s::gui::events::IEventListener {
  s::gui::win::Window* window = nullptr;
  s::lang::Localizer* localizer = nullptr;
  // Called on the window's thread for each user message. The message's first value is the pack
  // index: BM_LanguageChange sends 1 and 0 in turn.
  int32_t onEvent(s::base::IObject*, int32_t) override {
    localizer->selectByIndex(static_cast<uint32_t>(window->getUserMessageValue1()));
    return 0;
  }
};

// The main window's controls, built once for the whole run.
struct MainWindow {
  // Runs once, on the first call to mainWindow(), so building the window is never timed. The last
  // argument 0 of setenv keeps a VESPER_DISPLAY that is already set, and only a missing one
  // becomes headless; it has to be set before the first window is made.
  MainWindow() {
    setenv("VESPER_DISPLAY", "headless", 0);
    // loadFromText hands back the localizer itself, so the pointer kept is the acquired one.
    localizer = s::lang::Localizer::acquire()->loadFromText(kPacks);
    localizer->selectByIndex(0);
    window = s::gui::win::Window::acquire();
    window->setBounds(100, 100, 230, 230);
    window->setLocalizer(localizer);
    using s::gui::menuitem::makeMenuItem;
    auto* view = s::gui::win::makePopupMenu(6, localizer);
    view->add(makeMenuItem(7, localizer, 100, true));
    view->add(makeMenuItem(8, localizer, 120, false));
    auto* language = s::gui::win::makePopupMenu(9, localizer);
    // The language items are plain text under the values 0 and 1, the pack indices the user
    // message carries, and they are not retranslated.
    language->add(s::gui::menuitem::makeTextItem(u"English", 0, false));
    language->add(s::gui::menuitem::makeTextItem(u"\u05e2\u05d1\u05e8\u05d9\u05ea", 1, false));
    language->checkRadioItem(0);
    auto* about = s::gui::win::makePopupMenu(10, localizer);
    about->add(makeMenuItem(11, localizer, 10000, false));
    bar = s::gui::win::makeMenuBar(100);
    bar->addPopup(view);
    bar->addPopup(language);
    bar->addPopup(about);
    window->add(bar);
    auto* buttons = s::gui::win::makeBox(100, 100, 0, 1, 0, 2, 8, 10, s::gui::IBox::kColumn);
    for (int32_t id = 1; id <= 5; ++id) {
      auto* b = s::gui::win::Button::acquire();
      b->setTextId(id);
      b->setPercentWidth(100);
      buttons->add(b);
      // Keeps the first of the five localized buttons.
      if (!button) button = b;
    }
    window->add(buttons);
    auto* status = s::gui::win::makeStatusBar();
    label = s::gui::win::makeLabel(u"Ready", true, 100001);
    status->add(label);
    auto* link = s::gui::win::makeLabel(u"tarn", false, 100001);
    link->setLink(true);
    status->add(link);
    window->add(status);
    // The drawn button is added after the window is shown, so it is created in a window that is
    // already visible.
    window->show(true, true);
    drawn = s::gui::win::Button::acquire();
    drawn->setText(u"Drawn");
    drawn->setDrawer(s::gui::drawer::button::win::Thin::acquire(), true);
    drawn->setFixedWidth(80);
    drawn->setFixedHeight(22);
    buttons->add(drawn);
    // The listener's pointers are filled in before it is registered, so a user message never finds
    // them null.
    languageSwitch.window = window;
    languageSwitch.localizer = localizer;
    window->addUserMessageListener(&languageSwitch);
  }
  LanguageSwitch languageSwitch;
  s::lang::Localizer* localizer = nullptr;
  s::gui::win::Window* window = nullptr;
  s::gui::win::MenuEx* bar = nullptr;
  s::gui::win::Button* button = nullptr;
  s::gui::win::Button* drawn = nullptr;
  s::gui::win::Label* label = nullptr;
};

MainWindow& mainWindow() {
  // Built on the heap and never deleted, so the window outlives every benchmark and nothing tears
  // it down at exit while its thread may still be running.
  static MainWindow* built = new MainWindow();
  return *built;
}

void BM_LanguageChange(benchmark::State& state) {
  MainWindow& w = mainWindow();
  uint32_t next = 1;
  for (auto _ : state) {
    // XOR with 1 gives 1, 0, 1, ..., so every iteration is a real change of language rather than a
    // repeated selection of the same pack.
    w.window->sendUserMessage(static_cast<int32_t>(next), 0, 0, 0);
    next ^= 1;
  }
  // Leaves the window on pack 0 whatever the iteration count was, so the paint benchmarks that
  // follow draw the same texts.
  w.window->sendUserMessage(0, 0, 0, 0);
}
BENCHMARK(BM_LanguageChange)->Unit(benchmark::kMicrosecond);

void BM_LanguageChangeUnheard(benchmark::State& state) {
  // A localizer of its own with no window attached: what selecting a pack costs when nobody has to
  // be told.
  s::lang::Localizer* alone = s::lang::Localizer::acquire()->loadFromText(kPacks);
  uint32_t next = 1;
  for (auto _ : state) {
    alone->selectByIndex(next);
    next ^= 1;
  }
  alone->release();
}
BENCHMARK(BM_LanguageChangeUnheard)->Unit(benchmark::kMicrosecond);

void paintLoop(benchmark::State& state, HWND control) {
  // Sent from the benchmark thread, so each call waits until the window's thread has handled the
  // paint and returned.
  for (auto _ : state) SendMessageW(control, WM_PAINT, 0, 0);
}

void BM_ButtonPaint(benchmark::State& state) { paintLoop(state, mainWindow().drawn->m_hWnd); }
BENCHMARK(BM_ButtonPaint)->Unit(benchmark::kMicrosecond);

void BM_LabelPaint(benchmark::State& state) { paintLoop(state, mainWindow().label->m_hWnd); }
BENCHMARK(BM_LabelPaint)->Unit(benchmark::kMicrosecond);

void BM_MenuBarPaint(benchmark::State& state) { paintLoop(state, mainWindow().bar->m_hWnd); }
BENCHMARK(BM_MenuBarPaint)->Unit(benchmark::kMicrosecond);

void BM_EmptySend(benchmark::State& state) {
  // The same control and the same cross-thread send as the paint loops, with a message that does
  // nothing: the hand-over cost alone.
  HWND control = mainWindow().label->m_hWnd;
  for (auto _ : state) SendMessageW(control, WM_NULL, 0, 0);
}
BENCHMARK(BM_EmptySend)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  struct Figure {
    const char* label;
    const char* measured;
    const char* reference;
    double targetUs;
    const char* unit;
  } figures[] = {{"language change", "BM_LanguageChange", "BM_LanguageChangeUnheard", 2000.0, "change"},
                 {"drawn button paint", "BM_ButtonPaint", "BM_EmptySend", 50.0, "paint"},
                 {"label paint", "BM_LabelPaint", "BM_EmptySend", 50.0, "paint"},
                 {"menu bar paint", "BM_MenuBarPaint", "BM_EmptySend", 50.0, "paint"}};
  for (const Figure& f : figures) {
    auto ours = reporter.nsPerIteration.find(f.measured);
    auto ref = reporter.nsPerIteration.find(f.reference);
    // A figure is skipped when either benchmark did not run, for instance when a filter left it
    // out, or when the reference took no time, which keeps the ratio from dividing by zero.
    if (ours == reporter.nsPerIteration.end() || ref == reporter.nsPerIteration.end() || ref->second <= 0) continue;
    const double us = ours->second;
    // The ratio divides the measured time by its reference: 30 against 10 prints 3.00 times.
    std::printf("%s: %.2f us per %s (target < %.0f us: %s); %.2f times its reference\n", f.label, us, f.unit,
                f.targetUs, us < f.targetUs ? "met" : "missed", ours->second / ref->second);
  }
  benchmark::Shutdown();
  return 0;
}
