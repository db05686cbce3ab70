#include "gui/dialogs/vesper/RecordOptions.h"

#include "app/win/AppBase.h"
#include "app/win/AppWindow.h"
#include "gui/win/Window.h"

namespace s::system::gui::dialogs::vesper {

void applyRecordOptions(s::gui::win::Window* window, s::app::win::AppWindow* record) {
  if (!window || !record) return;
  if (s::app::IAppBase* application = record->getApplication()) {
    window->setSmallIcon(application->getIcon16(), false);
    window->setLargeIcon(application->getIcon32(), false);
  }
  window->setLocalizer(record->getLocalizer());
  window->setCaptionText(record->getTextBase(), -1);
  if (record->hasSkinner()) window->setSkinner(record->getSkinner());
  window->setEasyDrag(record->getEasyDrag());
  window->setKeepOnTop(record->getKeepOnTop());
  window->setOnMClick(record->getOnMClick());
  // A saved place off every screen, or a first start, puts the window in the middle of the work area.
  if (record->hasPosition()) {
    window->setBounds(record->getX(), record->getY(), record->getWidth(), record->getHeight());
    if (!window->isPlacementValid()) window->centerInParent();
  } else {
    window->setSize(record->getWidth(), record->getHeight());
    window->centerInParent();
  }
}

}  // namespace s::system::gui::dialogs::vesper
