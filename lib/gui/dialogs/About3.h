// The version information box: a small skinned window with its own title row and close glyph, the
// product logo, the product title with the application icon, the version, the date of the last update,
// the licence terms and the home-page address as a link, a donation note with its link, and a Close
// button. While it is open its owner takes no input; every way of closing it gives the owner its input
// back. One box object serves every showing: each open builds a fresh window and gives the last one back.
#pragma once

#include <cstdint>

#include "base/IObject.h"
#include "base/thread/IPoolable.h"
#include "gui/events/IEventListener.h"

namespace s::app {
class IAppWindow;
}
namespace s::map {
class IMappedData;
}
namespace s::lang {
class Localizer;
}
namespace s::gui {
class IBox;
class IButton;
class ILabel;
class IWindow;
}
namespace s::gui::drawer {
class Skinner;
}

namespace s::gui::dialogs {

class About3 final : public s::gui::events::IEventListener, public s::base::IObject, public s::thread::IPoolable {
  S_CLASS_NAME(u"s_gui_dialogs_About3")
  S_POOLED(About3)

 public:
  using IObject::destroy;

  About3() = default;
  ~About3() override;
  About3(const About3&) = delete;
  About3& operator=(const About3&) = delete;

  // A box from the pool bound to the window record: its localizer, settings and skin manager.
  static About3* bind(s::app::IAppWindow* record);
  // Builds a new window for the box and shows it; returns at once. The owner is disabled until the
  // box closes.
  void open(s::gui::IWindow* owner);
  int32_t onEvent(s::base::IObject* source, int32_t type) override;
  void reset() override;

  // What the box holds now, for the program's tests.
  s::gui::IWindow* getWindow() const { return window; }
  s::gui::IWindow* getOwner() const { return owner; }
  s::gui::IButton* getCloseGlyphButton() const { return closeGlyphButton; }
  s::gui::IButton* getCloseButton() const { return closeButton; }
  s::gui::ILabel* getUrlLink() const { return urlLink; }
  s::gui::ILabel* getDonationLink() const { return donationLink; }
  int32_t getDonationEntry() const { return donationEntry; }
  s::app::IAppWindow* getRecord() const { return record; }

 private:
  // Builders of the content tree, each adding to the given box.
  s::gui::IBox* buildTitleRow();
  s::gui::IBox* buildContent();
  void addDetailRow(s::gui::IBox* details, int32_t captionId, int32_t valueId, bool link);
  s::gui::IBox* buildDonationPanel();
  s::gui::ILabel* label(int32_t textId, bool wordWrap, int32_t sizeCode);
  void openAddress(const char16_t* address);
  int32_t textBase() const;

  s::gui::IWindow* owner = nullptr;
  s::app::IAppWindow* record = nullptr;
  s::map::IMappedData* settings = nullptr;
  s::lang::Localizer* localizer = nullptr;
  s::gui::drawer::Skinner* skinner = nullptr;
  s::gui::IWindow* window = nullptr;
  s::gui::IButton* closeGlyphButton = nullptr;
  s::gui::ILabel* urlLink = nullptr;
  s::gui::ILabel* donationLink = nullptr;
  int32_t donationEntry = 0;
  // The Close button, kept for the program's tests.
  s::gui::IButton* closeButton = nullptr;
  // Labels whose text colour is set after the tree is built.
  s::gui::ILabel* blackLabels[10] = {};
  int32_t blackLabelCount = 0;
};

}  // namespace s::gui::dialogs
