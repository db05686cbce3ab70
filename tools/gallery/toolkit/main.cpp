// vesper-toolkit-gallery: the toolkit's own controls in a window laid out like the program's main
// window (menu bar, push buttons, drawn toggles, glyph and colour-swatch buttons, a check box, labels
// cut with an ellipsis or wrapped, a link, a progress bar and the status bar with its size grip),
// first in English and then in Hebrew, a right-to-left language; then the View popup below its entry
// and an information box. On the headless display it drives itself and writes a picture of each step
// when VESPER_SNAPSHOT_DIR is set, then ends.
#include <win/windows.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "../Snapshots.h"
#include "display/DisplaySelection.h"
#include "display/headless/HeadlessDisplay.h"
#include "gui/drawer/button/win/Thin.h"
#include "gui/menuitem/MenuItem.h"
#include "gui/win/Box.h"
#include "gui/win/Button.h"
#include "gui/win/CheckBox.h"
#include "gui/win/Label.h"
#include "gui/win/MenuEx.h"
#include "gui/win/MessageBox.h"
#include "gui/win/PopupMenu.h"
#include "gui/win/ProgressBar.h"
#include "gui/win/StatusBar.h"
#include "gui/win/Window.h"
#include "lang/Localizer.h"

namespace {

using namespace s::gui::win;
using s::gui::menuitem::makeMenuItem;
using s::gui::menuitem::makeSeparator;
using s::gui::menuitem::makeTextItem;

// A language pack with two languages, tagged `eng` and `heb`, and entries 1 to 14, each with a
// text in both. The numbers passed to `setTextId`, `makePopupMenu` and `makeMenuItem` below refer
// to these entry ids.
constexpr const char16_t* kPacks =
    u"<lang><languages>"
    u"<entry tagName=\"eng\" engName=\"English\" trueName=\"English\"/>"
    u"<entry tagName=\"heb\" engName=\"Hebrew\" trueName=\"\u05e2\u05d1\u05e8\u05d9\u05ea\"/>"
    u"</languages><entries>"
    u"<entry id=\"1\"><eng>Stand By</eng><heb>\u05d4\u05de\u05ea\u05e0\u05d4</heb></entry>"
    u"<entry id=\"2\"><eng>Hibernate</eng><heb>\u05ea\u05e8\u05d3\u05de\u05d4</heb></entry>"
    u"<entry id=\"3\"><eng>Log Off</eng><heb>\u05d9\u05e6\u05d9\u05d0\u05d4</heb></entry>"
    u"<entry id=\"4\"><eng>Reboot</eng><heb>\u05d0\u05ea\u05d7\u05d5\u05dc \u05de\u05d7\u05d3\u05e9</heb></entry>"
    u"<entry id=\"5\"><eng>Shutdown</eng><heb>\u05db\u05d9\u05d1\u05d5\u05d9</heb></entry>"
    u"<entry id=\"6\"><eng>View</eng><heb>\u05ea\u05e6\u05d5\u05d2\u05d4</heb></entry>"
    u"<entry id=\"7\"><eng>Keep on Top</eng><heb>\u05ea\u05de\u05d9\u05d3 \u05dc\u05de\u05e2\u05dc\u05d4</heb></entry>"
    u"<entry id=\"8\"><eng>Easy Drag</eng><heb>\u05d2\u05e8\u05d9\u05e8\u05d4 \u05e7\u05dc\u05d4</heb></entry>"
    u"<entry id=\"9\"><eng>Language</eng><heb>\u05e9\u05e4\u05d4</heb></entry>"
    u"<entry id=\"10\"><eng>About</eng><heb>\u05d0\u05d5\u05d3\u05d5\u05ea</heb></entry>"
    u"<entry id=\"11\"><eng>Version Information</eng><heb>\u05de\u05d9\u05d3\u05e2 \u05e2\u05dc \u05d4\u05d2\u05e8\u05e1\u05d4</heb></entry>"
    u"<entry id=\"12\"><eng>Close By Mouse-Wheel Click</eng><heb>\u05e1\u05d2\u05d9\u05e8\u05d4 \u05d1\u05dc\u05d7\u05d9\u05e6\u05ea \u05d2\u05dc\u05d2\u05dc\u05ea</heb></entry>"
    u"<entry id=\"13\"><eng>A longer note that wraps onto more lines when the column is narrow.</eng>"
    u"<heb>\u05d4\u05e2\u05e8\u05d4 \u05d0\u05e8\u05d5\u05db\u05d4 \u05d9\u05d5\u05ea\u05e8 \u05e9\u05e0\u05e9\u05d1\u05e8\u05ea \u05dc\u05db\u05de\u05d4 \u05e9\u05d5\u05e8\u05d5\u05ea \u05db\u05e9\u05d4\u05e2\u05de\u05d5\u05d3\u05d4 \u05e6\u05e8\u05d4.</heb></entry>"
    u"<entry id=\"14\"><eng>Ready for the next power action</eng><heb>\u05de\u05d5\u05db\u05df \u05dc\u05e4\u05e2\u05d5\u05dc\u05ea \u05d4\u05d7\u05e9\u05de\u05dc \u05d4\u05d1\u05d0\u05d4</heb></entry>"
    u"</entries></lang>";

// Only sleeps the calling thread, giving the window time to draw before a picture is taken.
void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// A fixed 28 by 22 button painted by the `Thin` drawer, with the given caption.
Button* drawnButton(const char16_t* caption) {
  Button* b = Button::acquire();
  b->setText(caption);
  b->setDrawer(s::gui::drawer::button::win::Thin::acquire(), true);
  b->setFixedWidth(28);
  b->setFixedHeight(22);
  return b;
}

// Keeps the localizer, window and menu bar after `build`. `main` uses them to switch languages and
// lay out again, to find the menu bar on screen, and to release them at the end.
struct Page {
  s::lang::Localizer* localizer = nullptr;
  Window* window = nullptr;
  MenuEx* bar = nullptr;

  void build() {
    // Index 0 is the first language in the pack, `eng`.
    localizer = s::lang::Localizer::acquire()->loadFromText(kPacks);
    localizer->selectByIndex(0);
    window = Window::acquire();
    window->setTitle(u"Vesper controls");
    window->setResizable(true);
    window->setBounds(40, 40, 420, 400);
    window->setLocalizer(localizer);

    // The three popups take their titles from entries 6, 9 and 10. The View items use entries 7, 8
    // and 12.
    PopupMenu* view = makePopupMenu(6, localizer);
    view->add(makeMenuItem(7, localizer, 100, true));
    view->add(makeMenuItem(8, localizer, 120, false));
    view->add(makeMenuItem(12, localizer, 125, true));
    PopupMenu* language = makePopupMenu(9, localizer);
    // Language names are plain texts with indexes 0 to 2; the radio mark starts on index 0.
    language->add(makeTextItem(u"English", 0, false));
    language->add(makeTextItem(u"\u05e2\u05d1\u05e8\u05d9\u05ea", 1, false));
    language->add(makeSeparator());
    language->add(makeTextItem(u"Translate? (online)", 2, false));
    language->checkRadioItem(0);
    PopupMenu* about = makePopupMenu(10, localizer);
    about->add(makeMenuItem(11, localizer, 10000, false));
    bar = makeMenuBar(100);
    bar->addPopup(view);
    bar->addPopup(language);
    bar->addPopup(about);

    Box* buttons = makeBox(60, 100, 0, 1, 0, 2, 8, 10, s::gui::IBox::kColumn);
    // Five full-width buttons labelled from entries 1 to 5.
    for (int32_t id = 1; id <= 5; ++id) {
      Button* b = Button::acquire();
      b->setTextId(id);
      b->setPercentWidth(100);
      buttons->add(b);
    }
    Box* drawn = makeBox(-1, -1, 0, 0, 4, 0, 0, 0, s::gui::IBox::kRow);
    Button* toggle = drawnButton(u"#Play");
    // The first drawn button is made a toggle and shown pressed. The others are two glyph buttons,
    // a colour swatch set to (0, 0, 238) and a disabled button.
    toggle->setToggle(true, true, false, 0);
    toggle->setChecked(true);
    drawn->add(toggle);
    drawn->add(drawnButton(u"#X"));
    drawn->add(drawnButton(u"#Check"));
    Button* swatch = drawnButton(u"");
    swatch->setColourSwatch(0, 0, 238);
    drawn->add(swatch);
    Button* off = drawnButton(u"#Stop");
    off->setEnabled(false);
    drawn->add(off);
    buttons->add(drawn);
    CheckBox* check = CheckBox::acquire();
    // The check box reuses entry 8, the text of the second View item.
    check->setTextId(8);
    check->setChecked(true);
    buttons->add(check);

    Box* notes = makeBox(40, 100, 0, 0, 0, 6, 6, 10, s::gui::IBox::kColumn);
    // The full-width label shows entry 14. The wrapped label is held to 140 px, so the long entry
    // 13 breaks into several lines.
    Label* cut = makeLabel(u"", true, 100001);
    cut->setTextId(14);
    cut->setPercentWidth(100);
    notes->add(cut);
    Label* wrapped = Label::acquire();
    wrapped->setWordWrap(true);
    wrapped->setTextId(13);
    wrapped->setFixedWidth(140);
    notes->add(wrapped);
    ProgressBar* progress = makeProgressBar();
    progress->setRange(0, 100);
    // The bar stands at 60 of 0 to 100.
    progress->setPosition(60);
    notes->add(progress);

    // The buttons column sits beside the notes column.
    Box* middle = makeBox(100, 100, 0, 0, 0, 0, 0, 0, s::gui::IBox::kRow);
    middle->add(buttons);
    middle->add(notes);

    // The status bar holds a text box with the "Ready" label, then a box with the link label.
    StatusBar* status = makeStatusBar();
    Box* textBox = makeBox(100, 100, 0, 1, 0, 0, 0, 0, s::gui::IBox::kColumn);
    textBox->add(makeLabel(u"Ready", true, 100001));
    Box* linkBox = makeBox(-1, 100, 2, 1, 0, 0, 3, 0, s::gui::IBox::kColumn);
    Label* link = makeLabel(u"tarn", false, 100001);
    linkBox->add(link);
    status->add(textBox);
    status->add(linkBox);

    window->add(bar);
    window->add(middle);
    window->add(status);
    link->setLink(true);
    // The link is grey (51, 51, 51) normally and (0, 0, 238) under the pointer.
    link->getLinkFont()->setTextColour(51, 51, 51);
    link->getLinkHoverFont()->setTextColour(0, 0, 238);
    window->layout();
    window->layout();
    window->show(true, true);
  }
};

}  // namespace

int main() {
  // Without any display the program stops with status 1 before building anything.
  if (!platform::display::DisplaySelection::available()) {
    std::fprintf(stderr,
                 "vesper-toolkit-gallery: no display is open; run it with VESPER_DISPLAY=headless (and "
                 "VESPER_SNAPSHOT_DIR for pictures)\n");
    return 1;
  }
  auto* headless = platform::display::DisplaySelection::headless();
  if (headless) {
    platform::display::ScreenInfo screen;
    // A single 640 by 480 monitor whose work area is the whole screen.
    screen.monitors.push_back({{0, 0, 640, 480}, {0, 0, 640, 480}, true});
    headless->setScreen(screen);
  }
  Page page;
  page.build();
  pause(400);
  gallery::Snapshots::take("toolkit-english");
  // Index 1 is `heb`. Laying out again after the switch sizes every control for its new text.
  page.localizer->selectByIndex(1);
  page.window->layout();
  pause(400);
  gallery::Snapshots::take("toolkit-hebrew");
  // Switches back to English, so the menu and box pictures show the English texts.
  page.localizer->selectByIndex(0);
  page.window->layout();
  pause(200);

  if (headless) {
    // The View popup below its entry, opened by a click as a user would.
    POINT entry{page.bar->getScreenX() + 12, page.bar->getScreenY() + page.bar->getHeight() / 2};
    headless->injectClick(platform::display::MouseButton::left, entry.x, entry.y);
    pause(400);
    gallery::Snapshots::take("toolkit-menu");
    // A key press is sent as a down event and then an up event; Escape closes the open popup.
    headless->injectKey(VK_ESCAPE, true);
    headless->injectKey(VK_ESCAPE, false);
    pause(200);

    // The box runs on its own thread, so this thread is free to take the picture and press Enter.
    // `join` then waits until the box has closed.
    std::thread box([] { s::gui::win::showInformationBox(u"The controls are shown in English and Hebrew."); });
    pause(400);
    gallery::Snapshots::take("toolkit-box");
    headless->injectKey(VK_RETURN, true);
    headless->injectKey(VK_RETURN, false);
    box.join();
  } else {
    // On a display a person can see, the program waits until the window is closed.
    page.window->waitUntilClosed();
  }
  // Releases the window and localizer that `build` acquired.
  page.window->release();
  page.localizer->release();
  return 0;
}
