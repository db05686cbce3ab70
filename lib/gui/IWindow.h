// The toolkit's top-level window: a container whose native window is an overlapped frame, run by a
// thread of its own that creates the frame and pumps its messages. It binds a localizer (its title
// and every component's texts), a skin manager (its frame drawer and the components' drawers), a
// window record (options kept in the settings) and close buttons, and reports what happens to the
// frame to listeners, one list per event code. The operation order below is the slot order.
#pragma once

#include <win/gdi.h>
#include <win/types.h>

#include "gui/IContainer.h"

// HICON is declared the way the system headers declare it, as a pointer to an opaque struct, so
// the icon methods below can name the handle without further includes.
struct HICON__;
typedef HICON__* HICON;

namespace s::app {
// The types below are used only through pointers here, so forward declarations are enough.
class IAppWindow;
}
namespace s::lang {
class Localizer;
}
namespace s::gui::drawer {
class Skinner;
class IWindow;
class IDrawer;
}

namespace s::gui {

class IButton;
class IPopupMenu;
class IMenuEx;

class IWindow : public IContainer {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IWindow";
  using IListener = s::gui::events::IEventListener;

  // Event codes raised with the window as source.
  static constexpr int32_t kClose = 1;
  // Raised for the private UM_USER_MESSAGE; its four values come back through getUserMessageValue1
  // to getUserMessageValue4.
  static constexpr int32_t kUserMessage = 2;
  static constexpr int32_t kRightButtonDown = 3;
  static constexpr int32_t kResize = 4;
  static constexpr int32_t kLeftButtonDown = 5;
  static constexpr int32_t kActivate = 6;
  static constexpr int32_t kDeactivate = 7;
  static constexpr int32_t kSizing = 8;
  static constexpr int32_t kMiddleButton = 9;
  static constexpr int32_t kPositionChanging = 10;
  static constexpr int32_t kMove = 11;
  static constexpr int32_t kKeyDown = 12;
  static constexpr int32_t kMouseMove = 13;
  static constexpr int32_t kWheel = 14;
  // Raised for UM_USER_MESSAGE2, a second private message kept apart from kUserMessage.
  static constexpr int32_t kUserMessage2 = 15;
  static constexpr int32_t kDoubleClick = 16;
  static constexpr int32_t kDragEnd = 17;
  // The tray events come from UM_TRAY_CALLBACK, the tray icon's message to this window.
  static constexpr int32_t kTrayRightClick = 18;
  static constexpr int32_t kContextMenu = 19;
  static constexpr int32_t kLanguage = 20;
  static constexpr int32_t kRestore = 21;
  static constexpr int32_t kTrayClick = 22;
  // Raised for the hot keys set up through registerHotKey.
  static constexpr int32_t kHotKey = 23;
  static constexpr int32_t kRightButtonUp = 24;
  static constexpr int32_t kLeftButtonUp = 25;
  // Raised for the user timers of startUserTimer; getTimerNumber tells which one it was.
  static constexpr int32_t kTimer = 26;
  static constexpr int32_t kClipboard = 27;
  // One past the highest code: codes start at 1, so a table indexed by code needs kEventCount
  // slots, with slot 0 unused.
  static constexpr int32_t kEventCount = 28;

  virtual void setLayoutManager(ILayoutManager* manager) = 0;
  virtual void setLeft(int32_t x) = 0;
  virtual void setTop(int32_t y) = 0;
  // A closed window is the state that waitUntilClosed waits for.
  virtual bool isClosed() = 0;
  virtual void close() = 0;
  virtual void cancelClose() = 0;
  // Blocks the calling thread until the window is closed, testing every 10 ms.
  virtual void waitUntilClosed() = 0;
  virtual void activate(bool bring) = 0;
  virtual bool isMinimized() = 0;
  virtual void minimize() = 0;
  virtual bool isMaximized() = 0;
  virtual void maximize() = 0;
  virtual void restore() = 0;
  virtual void showNormal() = 0;
  virtual void iconize() = 0;
  virtual bool isIconized() = 0;
  virtual void setEasyDrag(bool on) = 0;
  virtual void setMaximizeBox(bool on) = 0;
  virtual void setMinimizeBox(bool on) = 0;
  virtual void setSystemMenu(bool on) = 0;
  virtual void setTitleBar(bool on) = 0;
  virtual void setToolWindow(bool on) = 0;
  virtual void setFramed(bool on) = 0;
  virtual void setClientEdge(bool on) = 0;
  virtual void setTaskbarButton(bool on) = 0;
  virtual void showTrayIcon(bool on) = 0;
  virtual void updateTrayIcon() = 0;
  virtual void setTrayIconLocked(bool on) = 0;
  virtual bool isTrayIconShown() = 0;
  virtual bool isResizable() = 0;
  virtual void setResizable(bool on) = 0;
  virtual void setTrayIconAlways(bool on) = 0;
  virtual void setCloseToTray(bool on) = 0;
  // The about box turns this on for its owner once its own window exists, and off again from its
  // handler for the window's kClose event.
  virtual void setModalState(bool on) = 0;
  virtual void setKeepOnTop(bool on) = 0;
  virtual bool isKeepOnTop() = 0;
  virtual const char16_t* getTitle() = 0;
  virtual void setTitle(const char16_t* text) = 0;
  virtual void setCaptionText(int32_t titleId, int32_t versionId) = 0;
  virtual HICON getSmallIcon() = 0;
  // owned tells whether the window takes the icon over; the about box passes false for the
  // application's 16- and 32-pixel icons.
  virtual void setSmallIcon(HICON icon, bool owned) = 0;
  virtual HICON getLargeIcon() = 0;
  virtual void setLargeIcon(HICON icon, bool owned) = 0;
  virtual bool hasLocalizer() = 0;
  virtual s::lang::Localizer* getLocalizer() = 0;
  virtual void setLocalizer(s::lang::Localizer* localizer) = 0;
  virtual bool hasSkinner() = 0;
  virtual s::gui::drawer::Skinner* getSkinner() = 0;
  virtual void setSkinner(s::gui::drawer::Skinner* skinner) = 0;
  // The about box adds both of its close buttons here and then registers itself for kClose.
  virtual void addCloseButton(IButton* button) = 0;
  virtual void addCloseListener(IListener* listener) = 0;
  virtual void addRightButtonDownListener(IListener* listener) = 0;
  virtual void addResizeListener(IListener* listener) = 0;
  virtual void addLeftButtonDownListener(IListener* listener) = 0;
  virtual void addActivateListener(IListener* listener) = 0;
  virtual void addDeactivateListener(IListener* listener) = 0;
  virtual void addMiddleButtonListener(IListener* listener) = 0;
  virtual void addPositionChangingListener(IListener* listener) = 0;
  virtual void addMoveListener(IListener* listener) = 0;
  virtual void addKeyDownListener(IListener* listener) = 0;
  virtual void addDoubleClickListener(IListener* listener) = 0;
  virtual void addDragEndListener(IListener* listener) = 0;
  virtual void addTrayRightClickListener(IListener* listener) = 0;
  virtual void addContextMenuListener(IListener* listener) = 0;
  virtual void addRestoreListener(IListener* listener) = 0;
  virtual void addTrayClickListener(IListener* listener) = 0;
  virtual void addHotKeyListener(IListener* listener) = 0;
  virtual void addRightButtonUpListener(IListener* listener) = 0;
  virtual void addLeftButtonUpListener(IListener* listener) = 0;
  virtual void addTimerListener(IListener* listener) = 0;
  virtual void setNativeMenu(IPopupMenu* popup) = 0;
  // Like any IPopupMenu, the chosen item's command comes back to the owner's window as a command
  // message.
  virtual void setTrayMenu(IPopupMenu* menu) = 0;
  // The user message: sent (blocking) or posted (returning at once) with four values.
  virtual int32_t sendUserMessage(int32_t a, int32_t b, int32_t c, int32_t d) = 0;
  virtual bool postUserMessage(int32_t a, int32_t b, int32_t c, int32_t d) = 0;
  // The four values passed to sendUserMessage or postUserMessage, in the same order.
  virtual int32_t getUserMessageValue1() = 0;
  virtual int32_t getUserMessageValue2() = 0;
  virtual int32_t getUserMessageValue3() = 0;
  virtual int32_t getUserMessageValue4() = 0;
  // The reply of a sent user message, which sendUserMessage returns as int32_t; a posted message
  // returns only whether it was posted.
  virtual void setUserMessageReply(int32_t value) = 0;
  virtual void addUserMessageListener(IListener* listener) = 0;
  virtual void focus() = 0;
  virtual void setContextMenu(IPopupMenu* menu) = 0;
  // The edge and rectangle of a sizing in progress, for kSizing listeners.
  virtual int32_t getSizingEdge() = 0;
  virtual RECT* getSizingRect() = 0;
  virtual void addSizingListener(IListener* listener) = 0;
  virtual void setFrameDrawer(s::gui::drawer::IWindow* drawer, bool owned) = 0;
  virtual void setFixedWidth(int32_t width) = 0;
  virtual void setFixedHeight(int32_t height) = 0;
  virtual void setEnforceMinimumSize(bool on) = 0;
  // The one-flag form above sets both directions alike.
  virtual void setEnforceMinimumSize(bool onWidth, bool onHeight) = 0;
  virtual void enforceMinimumSize() = 0;
  virtual void sizeToMinimumHeight() = 0;
  // The about box runs layout three times before this and calls it again after show.
  virtual void sizeToMinimum() = 0;
  virtual void sizeToPreferred() = 0;
  // getLastKey belongs to kKeyDown and getWheelLines to kWheel.
  virtual uint32_t getLastKey() = 0;
  virtual int32_t getWheelLines() = 0;
  virtual void addMouseMoveListener(IListener* listener) = 0;
  virtual void addWheelListener(IListener* listener) = 0;
  virtual int32_t getFrameWidth() = 0;
  virtual int32_t getFrameHeight() = 0;
  virtual void setMinimumWidth(int32_t width) = 0;
  virtual void setMinimumHeight(int32_t height) = 0;
  virtual void sendTabKey() = 0;
  // These correspond to UM_SHOW_INFORMATION, UM_SHOW_ERROR and UM_ASK_YES_NO, which run the boxes
  // on the window's thread with the text in wParam.
  virtual void showInformationOnWindow(const char16_t* text) = 0;
  virtual void showErrorOnWindow(const char16_t* text) = 0;
  virtual bool askYesNoOnWindow(const char16_t* text) = 0;
  // The about box passes false for withVersion, and if the frame still has no localizer
  // afterwards, it copies the localizer, skinner, icons, drag, keep-on-top and middle-click
  // options itself.
  virtual void applyApplication(s::app::IAppWindow* record, bool withVersion) = 0;
  virtual void savePlacement(bool stopEffects) = 0;
  virtual void setOnMClick(const char16_t* action) = 0;
  virtual bool isPlacementValid() = 0;
  virtual void keepOnScreen() = 0;
  // The first flag shows or hides the window; the second also activates it.
  virtual void show(bool show, bool activate) = 0;
  virtual void setTransparency(int32_t percent, bool onlyWhenTopmost) = 0;
  // The delay is in seconds, and the collapsed width and height are the size the window keeps
  // while hidden.
  virtual void setAutoHide(bool enabled, bool collapse, bool onlyWhenTopmost, int32_t delaySeconds,
                           int32_t collapsedWidth, int32_t collapsedHeight, bool shiftKeepsVisible) = 0;
  virtual void setCheckPlacement(bool on) = 0;
  virtual void setKeepInsideScreen(bool on) = 0;
  virtual void beginDrag() = 0;
  virtual void setFollowMouse(bool on) = 0;
  virtual void setTrayClickToggles(bool on) = 0;
  virtual void setHideCursor(bool on) = 0;
  virtual void setDoubleClickDefault(bool on) = 0;
  virtual void addLanguageListener(IListener* listener) = 0;
  virtual bool isSuspended() = 0;
  virtual bool isSessionEnding() = 0;
  // Four modifier flags plus a virtual-key code; name is the key under which unregisterHotKey and
  // isHotKey find the hot key again. Hot-key work is done on the window's thread through
  // UM_REGISTER_HOTKEY and its siblings.
  virtual bool registerHotKey(bool alt, bool ctrl, bool shift, bool win, uint32_t virtualKey,
                              const char16_t* name, bool report) = 0;
  virtual void unregisterHotKey(const char16_t* name) = 0;
  virtual void unregisterAllHotKeys() = 0;
  virtual bool isHotKey(const char16_t* name) = 0;
  // number names the timer for stopUserTimer and getTimerNumber; the work goes to the window's
  // thread through UM_START_TIMER and UM_STOP_TIMER.
  virtual bool startUserTimer(int32_t number, uint32_t milliseconds) = 0;
  virtual void stopUserTimer(int32_t number) = 0;
  virtual int32_t getTimerNumber() = 0;
  virtual void setTimerHandled() = 0;
  // Paired with kClipboard and addClipboardListener below.
  virtual void setClipboardViewer(bool on) = 0;
  virtual void addClipboardListener(IListener* listener) = 0;
};

}  // namespace s::gui
