// The program's only window: a menu bar with the View, Language and About menus, a column of the five
// action buttons in two groups, and a status bar with a status text and a link to the maker's home
// page. Every text but the two literals of the status bar comes from the language pack by number.
#pragma once

namespace s::system::gui::dialogs::vesper {

class Dialog;

// Builds the window for the controller (bound to the main-window record), fills the controller's
// component references and shows the window; answers at once.
void composeMainWindow(Dialog* controller);
// composeMainWindow, then waits until the user closes the window. The window is given back by the
// caller after the controller, whose version box is owned by the window.
void buildMainWindow(Dialog* controller);

}  // namespace s::system::gui::dialogs::vesper
