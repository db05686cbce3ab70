// The toolkit's top-level window. Each window runs on a thread of its own (UIThread), which creates
// the frame and its hidden owner and pumps their messages; the building thread reaches that thread
// through sent messages. The window keeps no bounds of its own: they are the frame's, in screen
// coordinates. Its pool keeps no objects, so giving a window back always destroys it: the frame is
// closed on its thread, the thread is stopped (suspended if it does not end within 5000 ms) and the
// component tree goes back to its pools.
//
// The class is split by aspect: Window.cpp (life, thread, tree), WindowBounds.cpp (bounds, sizes,
// showing), WindowFrame.cpp (styles, caption, icons, localizer, skin, events received) and
// WindowBehaviour.cpp (the frame's messages, closing, listeners) and WindowEffects.cpp (fading and
// collapsing while the mouse is over the window).
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "app/IAppWindow.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "gui/ClassIds.h"
#include "gui/IWindow.h"
#include "gui/win/Container.h"
#include "gui/win/InvisibleWindow.h"

namespace s::gui::win {

class UIThread;

// "HotKey Ctrl+Shift+F9 has been occupied by another application.": what the user reads when a hot
// key cannot be registered.
std::u16string hotKeyFailureText(bool alt, bool ctrl, bool shift, bool win, uint32_t virtualKey);

class Window final : public Container<s::gui::IWindow> {
  S_CLASS_ID(s::gui::classid::Window)
  S_POOLED(Window)

 public:
  using IListener = s::gui::IWindow::IListener;
  using IComponent = s::gui::IComponent;

  // How long giving a window back waits for its thread, in all.
  static constexpr uint32_t kStopMilliseconds = 5000;

  // Starts the window's thread and waits until its native windows exist.
  Window();
  ~Window() override;

  // Destroys the window: see the class comment.
  void reset() override;
  int32_t onEvent(s::base::IObject* source, int32_t type) override;

  // Component operations, on the frame.
  int32_t getX() override;
  int32_t getY() override;
  void setX(int32_t newX) override { setLocation(newX, getY()); }
  void setY(int32_t newY) override { setLocation(getX(), newY); }
  void setWidth(int32_t w) override { setSize(w, getHeight()); }
  void setHeight(int32_t h) override { setSize(getWidth(), h); }
  int32_t getScreenX() override { return getX(); }
  int32_t getScreenY() override { return getY(); }
  bool containsScreenPoint(int32_t px, int32_t py) override;
  int32_t getWidth() override;
  int32_t getHeight() override;
  int32_t getClientWidth() override;
  int32_t getClientHeight() override;
  void setClientWidth(int32_t w) override { setWidth(w + getFrameWidth()); }
  void setClientHeight(int32_t h) override { setHeight(h + getFrameHeight()); }
  void setLocation(int32_t newX, int32_t newY) override;
  void setSize(int32_t newWidth, int32_t newHeight) override;
  void setBounds(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) override;
  void setOrigin(int32_t, int32_t) override {}
  int32_t getMinWidth() override;
  int32_t getMinHeight() override;
  int32_t getMinClientWidth() override;
  int32_t getMinClientHeight() override;
  int32_t getPreferredWidth() override;
  int32_t getPreferredHeight() override;
  int32_t getPreferredClientWidth() override { return getPreferredWidth() - getFrameWidth(); }
  int32_t getPreferredClientHeight() override { return getPreferredHeight() - getFrameHeight(); }
  bool isShowing() override { return shown && m_hWnd; }
  void setVisible(bool visible, bool) override { show(visible, false); }
  void centerInParent() override;
  void repaintArea(int32_t rx, int32_t ry, int32_t rw, int32_t rh) override;
  void repaint() override;
  bool setParent(IComponent*) override { return false; }
  s::gui::IWindow* getWindow() override { return this; }
  bool isLayoutSuspended() override { return false; }
  void suspendLayout() override;
  void resumeLayout() override;
  void setSizeWithin(int32_t w, int32_t h) override;

  // Container.
  void layout() override;
  s::gui::ILayoutManager* getLayoutManager() override;

  // Window operations.
  void setLayoutManager(s::gui::ILayoutManager* manager) override { layoutManager = manager; }
  void setLeft(int32_t newX) override { setLocation(newX, getY()); }
  void setTop(int32_t newY) override { setLocation(getX(), newY); }
  bool isClosed() override { return closed; }
  void close() override;
  void cancelClose() override { closeCancelled = true; }
  void waitUntilClosed() override;
  void activate(bool bring) override;
  bool isMinimized() override { return m_hWnd && ::IsIconic(m_hWnd); }
  void minimize() override;
  bool isMaximized() override { return m_hWnd && ::IsZoomed(m_hWnd); }
  void maximize() override;
  void restore() override;
  void showNormal() override;
  void iconize() override;
  bool isIconized() override { return iconized; }
  void setEasyDrag(bool on) override;
  void setMaximizeBox(bool on) override;
  void setMinimizeBox(bool on) override;
  void setSystemMenu(bool on) override;
  void setTitleBar(bool on) override;
  void setToolWindow(bool on) override;
  void setFramed(bool on) override;
  void setClientEdge(bool on) override;
  void setTaskbarButton(bool on) override;
  void showTrayIcon(bool on) override;
  void updateTrayIcon() override;
  void setTrayIconLocked(bool on) override { trayIconLocked = on; }
  bool isTrayIconShown() override { return trayIconShown; }
  bool isResizable() override { return resizable; }
  void setResizable(bool on) override;
  void setTrayIconAlways(bool on) override { trayIconAlways = on; }
  void setCloseToTray(bool on) override { closeToTray = on; }
  void setModalState(bool on) override;
  void setKeepOnTop(bool on) override;
  bool isKeepOnTop() override { return keepOnTop; }
  const char16_t* getTitle() override;
  void setTitle(const char16_t* text) override;
  void setCaptionText(int32_t newTitleId, int32_t newVersionId) override;
  HICON getSmallIcon() override { return smallIcon; }
  void setSmallIcon(HICON icon, bool owned) override;
  HICON getLargeIcon() override { return largeIcon; }
  void setLargeIcon(HICON icon, bool owned) override;
  bool hasLocalizer() override { return localizer != nullptr; }
  s::lang::Localizer* getLocalizer() override { return localizer; }
  void setLocalizer(s::lang::Localizer* newLocalizer) override;
  bool hasSkinner() override { return skinner != nullptr; }
  s::gui::drawer::Skinner* getSkinner() override { return skinner; }
  void setSkinner(s::gui::drawer::Skinner* newSkinner) override;
  void addCloseButton(s::gui::IButton* button) override;
  void addCloseListener(IListener* l) override { addListener(kClose, l); }
  void addRightButtonDownListener(IListener* l) override { addListener(kRightButtonDown, l); }
  void addResizeListener(IListener* l) override { addListener(kResize, l); }
  void addLeftButtonDownListener(IListener* l) override { addListener(kLeftButtonDown, l); }
  void addActivateListener(IListener* l) override { addListener(kActivate, l); }
  void addDeactivateListener(IListener* l) override { addListener(kDeactivate, l); }
  void addMiddleButtonListener(IListener* l) override { addListener(kMiddleButton, l); }
  void addPositionChangingListener(IListener* l) override { addListener(kPositionChanging, l); }
  void addMoveListener(IListener* l) override { addListener(kMove, l); }
  void addKeyDownListener(IListener* l) override { addListener(kKeyDown, l); }
  void addDoubleClickListener(IListener* l) override { addListener(kDoubleClick, l); }
  void addDragEndListener(IListener* l) override { addListener(kDragEnd, l); }
  void addTrayRightClickListener(IListener* l) override { addListener(kTrayRightClick, l); }
  void addContextMenuListener(IListener* l) override { addListener(kContextMenu, l); }
  void addRestoreListener(IListener* l) override { addListener(kRestore, l); }
  void addTrayClickListener(IListener* l) override { addListener(kTrayClick, l); }
  void addHotKeyListener(IListener* l) override { addListener(kHotKey, l); }
  void addRightButtonUpListener(IListener* l) override { addListener(kRightButtonUp, l); }
  void addLeftButtonUpListener(IListener* l) override { addListener(kLeftButtonUp, l); }
  void addTimerListener(IListener* l) override { addListener(kTimer, l); }
  void setNativeMenu(s::gui::IPopupMenu* popup) override;
  void setTrayMenu(s::gui::IPopupMenu* menu) override { trayMenu = menu; }
  int32_t sendUserMessage(int32_t a, int32_t b, int32_t c, int32_t d) override;
  bool postUserMessage(int32_t a, int32_t b, int32_t c, int32_t d) override;
  int32_t getUserMessageValue1() override { return userMessage[0]; }
  int32_t getUserMessageValue2() override { return userMessage[1]; }
  int32_t getUserMessageValue3() override { return userMessage[2]; }
  int32_t getUserMessageValue4() override { return userMessage[3]; }
  void setUserMessageReply(int32_t value) override { userMessageReply = value; }
  void addUserMessageListener(IListener* l) override { addListener(kUserMessage, l); }
  void focus() override;
  void setContextMenu(s::gui::IPopupMenu* menu) override { contextMenu = menu; }
  int32_t getSizingEdge() override { return sizingEdge; }
  RECT* getSizingRect() override { return &sizingRect; }
  void addSizingListener(IListener* l) override { addListener(kSizing, l); }
  void setFrameDrawer(s::gui::drawer::IWindow* drawer, bool owned) override;
  void setFixedWidth(int32_t w) override;
  void setFixedHeight(int32_t h) override;
  void setEnforceMinimumSize(bool on) override { enforceMinWidth = enforceMinHeight = on; }
  void setEnforceMinimumSize(bool onWidth, bool onHeight) override {
    enforceMinWidth = onWidth;
    enforceMinHeight = onHeight;
  }
  void enforceMinimumSize() override;
  void sizeToMinimumHeight() override { setSize(getWidth(), getMinHeight()); }
  void sizeToMinimum() override { setSize(getMinWidth(), getMinHeight()); }
  void sizeToPreferred() override { setSize(getPreferredWidth(), getPreferredHeight()); }
  uint32_t getLastKey() override { return lastKey; }
  // Where the cursor was when the last beginDrag drag ended, in screen coordinates.
  POINT getDragEndPoint() const { return dragEndedAt; }
  bool isDragging() const { return dragging; }
  int32_t getWheelLines() override { return wheelLines; }
  void addMouseMoveListener(IListener* l) override { addListener(kMouseMove, l); }
  void addWheelListener(IListener* l) override { addListener(kWheel, l); }
  int32_t getFrameWidth() override;
  int32_t getFrameHeight() override;
  void setMinimumWidth(int32_t w) override { explicitMinWidth = w; }
  void setMinimumHeight(int32_t h) override { explicitMinHeight = h; }
  void sendTabKey() override;
  // Boxes shown on the window's thread, owned by its frame; without a frame, straight away.
  void showInformationOnWindow(const char16_t* text) override;
  void showErrorOnWindow(const char16_t* text) override;
  bool askYesNoOnWindow(const char16_t* text) override;
  void applyApplication(s::app::IAppWindow* newRecord, bool withVersion) override;
  void savePlacement(bool stopEffects) override;
  void setOnMClick(const char16_t* action) override;
  bool isPlacementValid() override;
  void keepOnScreen() override;
  void show(bool showIt, bool activateIt) override;
  void setTransparency(int32_t percent, bool onlyWhenTopmost) override;
  void setAutoHide(bool enabled, bool collapse, bool onlyWhenTopmost, int32_t delaySeconds, int32_t newCollapsedWidth,
                   int32_t newCollapsedHeight, bool newShiftKeepsVisible) override;
  void setCheckPlacement(bool on) override { checkPlacement = on; }
  void setKeepInsideScreen(bool on) override;
  // Captures the mouse for a drag of the application's own; losing the capture ends it (event 17).
  void beginDrag() override;
  void setFollowMouse(bool on) override { followMouse = on; }
  void setTrayClickToggles(bool on) override { trayClickToggles = on; }
  void setHideCursor(bool on) override { hideCursor = on; }
  void setDoubleClickDefault(bool on) override { doubleClickDefault = on; }
  void addLanguageListener(IListener* l) override { addListener(kLanguage, l); }
  bool isSuspended() override { return suspended; }
  bool isSessionEnding() override { return sessionEnding; }
  bool registerHotKey(bool alt, bool ctrl, bool shift, bool win, uint32_t virtualKey, const char16_t* name,
                      bool report) override;
  void unregisterHotKey(const char16_t* name) override;
  void unregisterAllHotKeys() override;
  bool isHotKey(const char16_t* name) override;
  bool startUserTimer(int32_t number, uint32_t milliseconds) override;
  void stopUserTimer(int32_t number) override;
  int32_t getTimerNumber() override { return timerNumber; }
  void setTimerHandled() override { timerHandled = true; }
  void setClipboardViewer(bool on) override;
  void addClipboardListener(IListener* l) override { addListener(kClipboard, l); }

  bool handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override;
  void afterMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Messages of the frame and its children pass the system's dialog navigation first.
  BOOL PreTranslateMessage(MSG* message) override;

  // On the window's thread: the hidden owner, then the frame. False when the owner could not be
  // made (the thread then ends).
  bool createNativeWindows();
  // On the window's thread, after its loop: what is left of the native windows.
  void destroyNativeWindows();
  // Whether the thread stopped answering while the window was given back.
  bool isThreadLost() const { return threadLost; }
  UIThread* getThread() const { return thread; }
  HWND getOwnerHandle() const { return owner.m_hWnd; }
  int32_t getExplicitMinWidth() const { return explicitMinWidth; }
  bool isEasyDrag() const { return easyDrag; }
  int32_t getCurrentOpacity() const { return currentOpacity; }
  // Whether a fade has taken the window away from its opacity, and whether a collapse remembers a
  // size to return to.
  bool isFaded() const { return fadePhase != FadePhase::opaque; }
  bool isCollapsed() const { return restoreWidth >= 0; }
  s::gui::drawer::IWindow* getFrameDrawer() const { return frameDrawer; }
  const char16_t* getOnMClick() const { return mouseWheelClickAction; }
  // The last position and size while neither minimized nor maximized.
  RECT getNormalPlacement() const { return RECT{normalX, normalY, normalX + normalWidth, normalY + normalHeight}; }
  // How often a show or hide trimmed the working set, process-wide.
  static uint32_t workingSetTrims();

 private:
  void addListener(int32_t code, IListener* listener);
  void raise(int32_t code);
  // Closes the frame on its thread, stops the thread, gives the tree back; runs once.
  void teardown();
  void stopThread(uint64_t deadline);
  // The frame's outer and client rectangles; empty without a frame.
  RECT frameRect();
  RECT clientRect();
  // Position changes of the frame; the show flag only while the window is shown.
  void placeFrame(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight, UINT flags);
  void frameChanged(DWORD removeStyle, DWORD addStyle, bool extended);
  void setIcon(HICON icon, bool owned, bool big);
  void applyCaption();
  static void trimWorkingSet();
  // The frame zone of a skinned frame at a point relative to the window's top-left corner, or
  // `fallback` away from the edges.
  LRESULT frameZone(int32_t px, int32_t py, LRESULT fallback);
  void handleSizing(WPARAM edge, RECT* proposed);
  void clampInsideScreen(WINDOWPOS* position);
  void afterPositionChanged(const WINDOWPOS* position);
  void afterSize(WPARAM kind);
  // The opacity in force (100 while not topmost when transparency is only for topmost windows),
  // and applying an opacity to the frame through the layered style.
  int32_t opacityInForce() const;
  void applyOpacity(int32_t percent);
  // The topmost band without the record: for raising the window, which is not the user's choice.
  void applyKeepOnTop(bool on);
  void endSession(WPARAM ending, LPARAM flags);
  LRESULT sendBoxMessage(UINT message, const char16_t* text);
  // The tray icon's record sent with `action`; false when the tray refused it.
  bool notifyTray(DWORD action, UINT flags);
  // The icon goes whether locked or not: the window it calls back is going.
  void removeTrayIcon();
  void trayCallback(LPARAM mouseMessage);
  bool handleHotKeyMessage(LRESULT* result, UINT message, WPARAM wParam);
  void dropHotKey(const char16_t* name);
  bool handleClipboardMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void leaveClipboardChain();
  // What the frame holds outside the process's windows (tray icon, clipboard chain, hot keys), given
  // back while the frame still exists.
  void releaseSystemHolds();
  // The user timers and the follow-mouse timer stopped: nothing fires on a closed or freed window.
  void stopTimersAndEffects();
  void forgetUserTimer(int32_t number);
  // Fading and collapsing: what a mouse move over the window starts, one tick of their timers (false
  // for a timer that is not theirs), and stopping them with the size and opacity given back.
  void startEffects();
  bool effectTick(UINT_PTR id);
  void stopEffects();
  void killEffectTimers();
  void fadeTick(UINT_PTR id);
  void collapseTick(UINT_PTR id);
  // Moves the size one step towards (targetWidth, targetHeight); true when it got there or can get
  // no closer.
  bool resizeTowards(int32_t targetWidth, int32_t targetHeight, int32_t stepWidth, int32_t stepHeight);
  // Centres the window on the cursor and, while shown, runs again 100 ms later.
  void followStep();
  // A menu command offered to the native menu, the tray menu and the context menu in turn; true
  // when one of them owned it and carried it out.
  bool offerCommand(int32_t command);
  void attachNativeMenu();

  UIThread* thread = nullptr;
  InvisibleWindow owner;
  std::atomic<bool> threadLost{false};
  bool tornDown = false;
  bool shown = false;
  s::str::strbuffer::StrBuffer title;
  int32_t titleId = -1;
  int32_t versionId = -1;
  s::lang::Localizer* localizer = nullptr;
  s::gui::drawer::Skinner* skinner = nullptr;
  s::gui::drawer::IWindow* frameDrawer = nullptr;
  bool frameDrawerOwned = false;
  s::app::IAppWindow* record = nullptr;
  s::gui::IPopupMenu* nativeMenu = nullptr;
  s::gui::IPopupMenu* trayMenu = nullptr;
  s::gui::IPopupMenu* contextMenu = nullptr;
  HICON smallIcon = nullptr;
  bool smallIconOwned = false;
  HICON largeIcon = nullptr;
  bool largeIconOwned = false;
  int32_t explicitMinWidth = -1;
  int32_t explicitMinHeight = -1;
  bool maximizeBox = true;
  bool minimizeBox = true;
  s::col::_array::ArrayP closeButtons;
  s::col::_array::ArrayP listeners[kEventCount];
  bool joinClipboardChain = false;
  bool inClipboardChain = false;
  HWND nextClipboardViewer = nullptr;
  std::vector<std::u16string> hotKeyNames;
  uint16_t lastHotKey = 0;
  std::vector<int32_t> userTimers;
  bool dragging = false;
  POINT dragEndedAt{0, 0};

  // Behaviour state of the frame's messages.
  std::atomic<bool> closed{false};
  bool closeCancelled = false;
  bool easyDrag = false;
  bool trayIconShown = false;
  bool trayIconAlways = false;
  bool taskbarButton = false;
  bool closeToTray = false;
  bool iconized = false;
  bool keepOnTop = false;
  bool trayIconLocked = false;
  bool resizable = true;
  bool checkPlacement = true;
  bool keepInsideScreen = false;
  bool followMouse = false;
  bool hideCursor = false;
  bool trayClickToggles = true;
  bool doubleClickDefault = true;
  bool enforceMinWidth = true;
  bool enforceMinHeight = true;
  bool active = false;
  uint64_t deactivatedAt = 0;
  bool suspended = false;
  bool sessionEnding = false;
  int32_t userMessage[4] = {0, 0, 0, 0};
  int32_t userMessageReply = 0;
  int32_t wheelLines = 0;
  uint32_t lastKey = 0;
  int32_t timerNumber = 0;
  bool timerHandled = false;
  // One of the window record's action constants ("DoNothing", "Iconize", "Close").
  const char16_t* mouseWheelClickAction = s::app::IAppWindow::kDoNothing;
  bool wasMaximized = false;
  int32_t opacity = 100;
  int32_t currentOpacity = 100;
  bool transparentOnlyWhenTopmost = false;
  enum class FadePhase : uint8_t { opaque, fadingOut, hidden, fadingIn };
  enum class CollapsePhase : uint8_t { normal, collapsing, collapsed, expanding };
  bool shiftKeepsVisible = false;
  bool autoFade = false;
  bool autoCollapse = false;
  bool effectsOnlyWhenTopmost = true;
  int32_t collapsedWidth = 23;
  int32_t collapsedHeight = 23;
  int32_t restoreWidth = -1;
  int32_t restoreHeight = -1;
  int32_t autoDelay = 5;
  int32_t countdown = 5000;
  FadePhase fadePhase = FadePhase::opaque;
  CollapsePhase collapsePhase = CollapsePhase::normal;
  int32_t normalX = 500;
  int32_t normalY = 500;
  int32_t normalWidth = 100;
  int32_t normalHeight = 100;
  int32_t sizingEdge = 0;
  RECT sizingRect{0, 0, 0, 0};
};

}  // namespace s::gui::win
