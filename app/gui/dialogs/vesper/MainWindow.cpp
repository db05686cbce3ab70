#include "gui/dialogs/vesper/MainWindow.h"

#include <win/user.h>

#include "app/win/AppWindow.h"
#include "gui/IFont.h"
#include "gui/dialogs/vesper/Dialog.h"
#include "gui/drawer/border/win/UnderWindowMenu.h"
#include "gui/menuitem/MenuItem.h"
#include "gui/win/Box.h"
#include "gui/win/Button.h"
#include "gui/win/Label.h"
#include "gui/win/MenuEx.h"
#include "gui/win/PopupMenu.h"
#include "gui/win/StatusBar.h"
#include "gui/win/Window.h"
#include "lang/LangPack.h"
#include "lang/Localizer.h"

namespace s::system::gui::dialogs::vesper {

using s::gui::IBox;
using s::gui::menuitem::makeMenuItem;
using s::gui::menuitem::makeSeparator;
using s::gui::menuitem::makeTextItem;
using s::gui::win::Box;
using s::gui::win::Button;
using s::gui::win::makeBox;
using s::gui::win::makeLabel;
using s::gui::win::makePopupMenu;
using s::gui::win::PopupMenu;

namespace {

// 8-point text of normal weight.
constexpr int32_t kSmallText = 100001;
constexpr int32_t kStart = s::gui::IBox::kAlignStart;
constexpr int32_t kMiddle = s::gui::IBox::kAlignCentre;
constexpr int32_t kEnd = s::gui::IBox::kAlignEnd;

constexpr int32_t kViewTitle = 609000;
constexpr int32_t kKeepOnTopText = 609100;
constexpr int32_t kEasyDragText = 609300;
constexpr int32_t kWheelClickText = 609350;
constexpr int32_t kLanguageTitle = 700000;
constexpr int32_t kTranslateText = 700001;
constexpr int32_t kAboutTitle = 701000;
constexpr int32_t kVersionText = 701100;
constexpr int32_t kSoftwarePageText = 701200;
constexpr int32_t kTellDevelopersText = 701300;
constexpr int32_t kMoreSoftwareText = 107000;
constexpr int32_t kWorkplaceText = 108100;

Button* makeActionButton(int32_t textId) {
  Button* button = Button::acquire();
  button->setTextId(textId);
  button->setEnabled(true);
  button->setPercentWidth(100);
  return button;
}

PopupMenu* makeLanguageMenu(s::lang::Localizer* localizer) {
  PopupMenu* menu = makePopupMenu(kLanguageTitle, localizer);
  const uint32_t packs = localizer ? localizer->packCount() : 0;
  for (uint32_t i = 0; i < packs; ++i)
    menu->add(makeTextItem(localizer->packAt(i)->getTrueName()->getText(), static_cast<int32_t>(i), false));
  menu->add(makeSeparator());
  menu->add(makeMenuItem(kTranslateText, localizer, static_cast<int32_t>(packs), false));
  // The mark goes to the current pack's place in the list; without a current pack nothing is marked.
  s::lang::LangPack* current = packs ? localizer->getCurrent() : nullptr;
  for (uint32_t i = 0; i < packs; ++i)
    if (localizer->packAt(i) == current) menu->checkRadioByCommand(static_cast<int32_t>(i));
  return menu;
}

}  // namespace

void composeMainWindow(Dialog* controller) {
  s::app::win::AppWindow* record = controller->getRecord();
  s::lang::Localizer* localizer = controller->getLocalizer();

  // 1. The frame, with the record's title, icons, language, options and placement.
  s::gui::win::Window* window = s::gui::win::Window::acquire();
  controller->window = window;
  window->setMaximizeBox(false);
  window->setResizable(true);
  window->setClientEdge(false);
  window->applyApplication(record, false);

  // 2. Language: one item per pack, a separator and the translation page.
  controller->languageMenu = makeLanguageMenu(localizer);

  // 3. The status text, a literal that no language changes.
  controller->statusText = makeLabel(u"Ready", true, kSmallText);

  // 4. View: the three options as the record keeps them.
  PopupMenu* view = makePopupMenu(kViewTitle, localizer);
  view->add(makeMenuItem(kKeepOnTopText, localizer, Dialog::kKeepOnTop, record && record->getKeepOnTop()));
  view->add(makeMenuItem(kEasyDragText, localizer, Dialog::kEasyDrag, record && record->getEasyDrag()));
  view->add(makeMenuItem(kWheelClickText, localizer, Dialog::kCloseByWheelClick, record && record->isOnMClickClose()));

  // 5. The link to the maker's home page.
  controller->siteLink = makeLabel(u"tarn", false, kSmallText);

  // 6. The status bar with its size grip.
  controller->statusBar = s::gui::win::makeStatusBar();

  // 7. The five buttons, each as wide as its box allows.
  controller->standByButton = makeActionButton(1001000);
  controller->hibernateButton = makeActionButton(1002000);
  controller->logOffButton = makeActionButton(1003000);
  controller->rebootButton = makeActionButton(1004000);
  controller->shutDownButton = makeActionButton(1005000);

  // 8. The button box: a column, 8 pixels in from the sides and 10 from top and bottom, 2 apart.
  Box* buttonBox = makeBox(100, 100, kStart, kMiddle, 0, 2, 8, 10, IBox::kColumn);
  controller->buttonBox = buttonBox;

  // 9. The menu bar across the window.
  controller->menuBar = s::gui::win::makeMenuBar(100);

  // 10. The link box at the right end of the status bar.
  Box* linkBox = makeBox(-1, 100, kEnd, kMiddle, 0, 0, 3, 0, IBox::kColumn);
  linkBox->add(controller->siteLink);

  // 11. The status-text box, taking the rest of the bar.
  Box* textBox = makeBox(100, 100, kStart, kMiddle, 0, 0, 0, 0, IBox::kColumn);
  textBox->add(controller->statusText);

  // 12. Status text left, link right.
  controller->statusBar->add(textBox);
  controller->statusBar->add(linkBox);

  // 13. The gap box takes the height the buttons leave, splitting them into a top and a bottom group.
  Box* gapBox = makeBox(100, 100, kStart, kStart, 0, 0, 0, 0, IBox::kColumn);

  // 14. Stand By and Hibernate on top; Log Off, Reboot and Shutdown at the bottom.
  buttonBox->add(controller->standByButton);
  buttonBox->add(controller->hibernateButton);
  buttonBox->add(gapBox);
  buttonBox->add(controller->logOffButton);
  buttonBox->add(controller->rebootButton);
  buttonBox->add(controller->shutDownButton);

  // 15. About: the version box and the maker's pages, in three groups.
  PopupMenu* about = makePopupMenu(kAboutTitle, localizer);
  about->add(makeMenuItem(kVersionText, localizer, Dialog::kVersionInformation, false));
  about->add(makeSeparator());
  about->add(makeMenuItem(kSoftwarePageText, localizer, Dialog::kSoftwarePage, false));
  about->add(makeMenuItem(kTellDevelopersText, localizer, Dialog::kTellDevelopers, false));
  about->add(makeSeparator());
  about->add(makeMenuItem(kMoreSoftwareText, localizer, Dialog::kMoreSoftware, false));
  about->add(makeSeparator());
  about->add(makeMenuItem(kWorkplaceText, localizer, Dialog::kWorkplace, false));

  // 16. The popups on the bar, left to right.
  controller->menuBar->addPopup(view);
  controller->menuBar->addPopup(controller->languageMenu);
  controller->menuBar->addPopup(about);

  // 17. Top to bottom: menu bar, buttons, status bar.
  window->add(controller->menuBar);
  window->add(buttonBox);
  window->add(controller->statusBar);

  // 18. The link: dark grey, blue under the mouse.
  controller->siteLink->setLink(true);
  controller->siteLink->addClickListener(controller);
  controller->siteLink->getLinkFont()->setTextColour(51, 51, 51);
  controller->siteLink->getLinkHoverFont()->setTextColour(0, 0, 238);

  // 19. The controller hears the buttons and the menu bar.
  controller->standByButton->addClickListener(controller);
  controller->hibernateButton->addClickListener(controller);
  controller->logOffButton->addClickListener(controller);
  controller->rebootButton->addClickListener(controller);
  controller->shutDownButton->addClickListener(controller);
  controller->menuBar->addCommandListener(controller);

  // 20. The etched line under the menu bar.
  buttonBox->setBorderDrawer(s::gui::drawer::border::win::UnderWindowMenu::acquire(), true);
  // The free area around and between the buttons belongs to the frame: presses there drag the window
  // (Easy Drag) and a middle click there is the frame's wheel click.
  buttonBox->setDragThrough(true);
  gapBox->setDragThrough(true);

  // 21. The controller hears the frame close and the user message.
  window->addCloseListener(controller);
  window->addUserMessageListener(controller);

  // 22. A button on the task bar.
  window->setTaskbarButton(true);

  // 23.-25. Laid out twice, grown to what the contents need, kept on the screen, shown.
  window->layout();
  window->layout();
  window->enforceMinimumSize();
  window->keepOnScreen();
  window->show(true, true);
  if (record && record->getMaximized()) window->maximize();
}

void buildMainWindow(Dialog* controller) {
  composeMainWindow(controller);
  // 26. The calling thread only looks at the closed flag, every 10 ms. A frame that could not be
  // created (no display) was reported by the toolkit and will never close: nothing to wait for.
  if (::IsWindow(controller->window->m_hWnd)) controller->window->waitUntilClosed();
}

}  // namespace s::system::gui::dialogs::vesper
