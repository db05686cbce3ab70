/*
 * Builds and runs the about box. bind takes a pooled instance and copies the window record's
 * localizer, skinner and settings. open then makes a window that cannot be resized, maximized or
 * minimized, whose column holds a title row with a glyph close button, a content column (logo,
 * icon and product name, caption and value rows, a donation panel) and a Close button. The box
 * listens to its window's close event and to clicks on the home-page and donation links, and the
 * links open their addresses through the shell. While the window exists the owner is held in modal
 * state, which the close event releases; reset, run by the destructor, releases the window and
 * clears every pointer and count.
 */
#include "gui/dialogs/About3.h"

#include <win/shellapi.h>

#include "app/IAppBase.h"
#include "app/IAppWindow.h"
#include "base/thread/EasyPooler.h"
#include "gui/win/Box.h"
#include "gui/win/Button.h"
#include "gui/win/Image.h"
#include "gui/win/Label.h"
#include "gui/win/Spacer.h"
#include "gui/win/StatusBar.h"
#include "gui/win/Window.h"
#include "image/win/BufferedImage.h"
#include "lang/Localizer.h"

namespace s::gui::dialogs {

S_POOLED_IMPL(About3, 1000)

namespace {

// Language entries of the box's own texts; the product's texts are numbered from the text base.
constexpr int32_t kTitleText = 400100;
constexpr int32_t kVersionCaption = 400010;
constexpr int32_t kUpdatedCaption = 400020;
constexpr int32_t kLicenseCaption = 400050;
constexpr int32_t kUrlCaption = 400080;
constexpr int32_t kHomePage = 101000;
constexpr int32_t kCloseText = 400120;

// Short names for the box alignments used by every makeBox call below.
constexpr int32_t kStart = s::gui::IBox::kAlignStart;
constexpr int32_t kCentre = s::gui::IBox::kAlignCentre;
constexpr int32_t kEnd = s::gui::IBox::kAlignEnd;

// A spacer takes space along one direction only, so a horizontal spacer with a fixed width is a
// gap in a row, and a vertical one with a fixed height is a gap in a column.
s::gui::win::Spacer* horizontalSpacer(int32_t width) {
  s::gui::win::Spacer* spacer = s::gui::win::Spacer::acquire();
  spacer->setHorizontal();
  spacer->setFixedWidth(width);
  return spacer;
}

s::gui::win::Spacer* verticalSpacer(int32_t height) {
  s::gui::win::Spacer* spacer = s::gui::win::Spacer::acquire();
  spacer->setVertical();
  spacer->setFixedHeight(height);
  return spacer;
}

// Makes the label a link, green normally and olive while hovered.
void linkColours(s::gui::ILabel* link) {
  link->setLink(true);
  link->getLinkFont()->setTextColour(0, 170, 0);
  link->getLinkHoverFont()->setTextColour(170, 170, 0);
}

}  // namespace

About3::~About3() { reset(); }

// Returns null when the pool gives no instance. With a null record, localizer, skinner and
// settings stay null, and the rest falls back: an empty title, a text base of 500000, and no logo
// or icon.
About3* About3::bind(s::app::IAppWindow* record) {
  About3* box = acquire();
  if (!box) return nullptr;
  box->record = record;
  if (record) {
    box->localizer = record->getLocalizer();
    box->skinner = record->getSkinner();
    if (s::app::IAppBase* application = record->getApplication()) box->settings = application->getSettings();
  }
  return box;
}

// Only the window is released; every other pointer is just cleared, and the counts go back to
// zero.
void About3::reset() {
  if (window) window->release();
  window = nullptr;
  owner = nullptr;
  record = nullptr;
  settings = nullptr;
  localizer = nullptr;
  skinner = nullptr;
  closeGlyphButton = nullptr;
  closeButton = nullptr;
  urlLink = nullptr;
  donationLink = nullptr;
  donationEntry = 0;
  blackLabelCount = 0;
}

// Product texts are numbered from this base: the base itself is the product name, then +10
// version, +20 updated, +50 licence, +89 and +90 the donation question and link, and +100 the
// donation address. With no record, for example, the version text is 500010.
int32_t About3::textBase() const { return record ? record->getTextBase() : 500000; }

// Each label starts with no text and takes it by number through setTextId; ellipsis is off so that
// the text is not cut short.
s::gui::ILabel* About3::label(int32_t textId, bool wordWrap, int32_t sizeCode) {
  s::gui::win::Label* made = s::gui::win::makeLabel(u"", false, sizeCode);
  made->setWordWrap(wordWrap);
  made->setEllipsis(false);
  made->setTextId(textId);
  return made;
}

// Can run again on a bound box: the previous window is released and the per-window pointers and
// the black-label count are restarted before the build, while record, localizer and skinner stay
// as bind left them.
void About3::open(s::gui::IWindow* newOwner) {
  owner = newOwner;
  if (window) window->release();
  window = nullptr;
  closeGlyphButton = nullptr;
  closeButton = nullptr;
  urlLink = nullptr;
  donationLink = nullptr;
  blackLabelCount = 0;

  s::gui::win::Window* frame = s::gui::win::Window::acquire();
  // With no window from the pool, nothing is built and the owner is not made modal.
  if (!frame) return;
  window = frame;
  frame->setResizable(false);
  frame->setClientEdge(false);
  frame->setMaximizeBox(false);
  frame->setMinimizeBox(false);
  frame->applyApplication(record, false);
  // A window that did not take the record takes what the box needs of it here.
  if (!frame->hasLocalizer() && record) {
    frame->setLocalizer(localizer);
    if (skinner) frame->setSkinner(skinner);
    if (s::app::IAppBase* application = record->getApplication()) {
      frame->setSmallIcon(application->getIcon16(), false);
      frame->setLargeIcon(application->getIcon32(), false);
    }
    frame->setEasyDrag(record->getEasyDrag());
    frame->setKeepOnTop(record->getKeepOnTop());
    frame->setOnMClick(record->getOnMClick());
  }
  frame->setTitle(localizer ? localizer->text(kTitleText) : u"");

  s::gui::win::Box* outer = s::gui::win::makeBox(100, 100, kStart, kStart, 0, 0, 0, 0, s::gui::IBox::kColumn);
  outer->setInsets(2);
  frame->add(outer);
  outer->add(buildTitleRow());
  outer->add(verticalSpacer(4));
  outer->add(buildContent());
  outer->add(verticalSpacer(3));
  s::gui::win::Box* buttonRow = s::gui::win::makeBox(100, -1, kCentre, kStart, 0, 0, 0, 0, s::gui::IBox::kRow);
  s::gui::win::Button* close = s::gui::win::Button::acquire();
  close->setTextId(kCloseText);
  close->setEnabled(true);
  close->setPercentWidth(100);
  close->setFixedHeight(20);
  closeButton = close;
  buttonRow->add(close);
  outer->add(buttonRow);

  // Colours and link listeners are applied only after the whole tree is built, because the
  // builders are what fill urlLink and blackLabels. A full build puts ten labels in blackLabels:
  // the product name, caption and value of the four detail rows, and the donation question.
  if (urlLink) linkColours(urlLink);
  for (int32_t i = 0; i < blackLabelCount; ++i) blackLabels[i]->setTextColour(0, 0, 0);
  if (urlLink) urlLink->addClickListener(this);

  // closeGlyphButton is the X button that buildTitleRow made.
  frame->addCloseButton(closeButton);
  frame->addCloseButton(closeGlyphButton);
  frame->addCloseListener(this);

  for (int i = 0; i < 3; ++i) frame->layout();
  frame->sizeToMinimum();
  frame->keepOnScreen();
  frame->show(true, true);
  frame->sizeToMinimum();
  // The owner is disabled only when the box's window exists: only such a window gives the input
  // back through its close event.
  if (owner && frame->m_hWnd && ::IsWindow(frame->m_hWnd)) owner->setModalState(true);
}

s::gui::IBox* About3::buildTitleRow() {
  s::gui::win::Box* row = s::gui::win::makeBox(100, -1, kStart, kCentre, 0, 0, 0, 0, s::gui::IBox::kRow);
  row->setInsetTop(1);
  row->setInsetBottom(1);
  row->add(horizontalSpacer(54));
  s::gui::win::Box* titleBox = s::gui::win::makeBox(100, -1, kCentre, kCentre, 0, 0, 0, 0, s::gui::IBox::kRow);
  titleBox->add(label(kTitleText, false, -104));
  row->add(titleBox);
  row->add(horizontalSpacer(4));
  s::gui::win::Button* glyph = s::gui::win::Button::acquire();
  glyph->setText(u"#X");
  glyph->setEnabled(true);
  glyph->setFixedWidth(50);
  glyph->setFixedHeight(14);
  closeGlyphButton = glyph;
  row->add(glyph);
  return row;
}

s::gui::IBox* About3::buildContent() {
  s::gui::win::Box* content = s::gui::win::makeBox(100, 100, kStart, kStart, 0, 0, 0, 0, s::gui::IBox::kColumn);
  content->setBackgroundWhite(false);
  s::app::IAppBase* application = record ? record->getApplication() : nullptr;
  // The logo is null when there is no application.
  content->add(s::gui::win::makeImageComponent(100, application ? application->getLogo1() : nullptr));

  s::gui::win::Box* productRow = s::gui::win::makeBox(100, -1, kCentre, kCentre, 0, 0, 7, 0, s::gui::IBox::kRow);
  productRow->setFixedHeight(22, false);
  // The application's 64-pixel icon becomes an image for the icon component, and this reference is
  // released right after it is handed over; with no application it stays null and nothing is
  // released.
  s::image::win::BufferedImage* icon = application ? s::gui::win::imageOfIcon(application->getIcon64()) : nullptr;
  productRow->add(s::gui::win::makeIconComponent16(icon));
  if (icon) icon->release();
  productRow->add(horizontalSpacer(5));
  s::gui::ILabel* title = label(textBase(), true, -103);
  blackLabels[blackLabelCount++] = title;
  productRow->add(title);
  content->add(productRow);

  content->add(verticalSpacer(3));
  s::gui::win::Box* details = s::gui::win::makeBox(100, 100, kCentre, kStart, 0, 0, 0, 0, s::gui::IBox::kColumn);
  addDetailRow(details, kVersionCaption, textBase() + 10, false);
  addDetailRow(details, kUpdatedCaption, textBase() + 20, false);
  addDetailRow(details, kLicenseCaption, textBase() + 50, false);
  // The home-page row takes a fixed text number that is not offset by the base, and its value
  // label becomes urlLink, whose own text is the address opened on click.
  addDetailRow(details, kUrlCaption, kHomePage, true);
  details->add(verticalSpacer(7));
  details->add(buildDonationPanel());
  details->add(verticalSpacer(7));
  content->add(details);
  return content;
}

void About3::addDetailRow(s::gui::IBox* details, int32_t captionId, int32_t valueId, bool link) {
  s::gui::win::Box* row = s::gui::win::makeBox(100, -1, kEnd, kStart, 0, 0, 7, 0, s::gui::IBox::kRow);
  s::gui::win::Box* captionCell = s::gui::win::makeBox(-1, -1, kStart, kCentre, 0, 0, 0, 0, s::gui::IBox::kColumn);
  captionCell->setFixedWidth(140, false);
  captionCell->setFixedHeight(20, false);
  s::gui::ILabel* caption = label(captionId, false, 0);
  captionCell->add(caption);
  s::gui::win::Box* valueCell = s::gui::win::makeBox(100, -1, kStart, kCentre, 0, 0, 0, 0, s::gui::IBox::kRow);
  valueCell->setFixedHeight(20, false);
  s::gui::ILabel* value = label(valueId, false, 0);
  valueCell->add(value);
  row->add(captionCell);
  row->add(valueCell);
  details->add(row);
  blackLabels[blackLabelCount++] = caption;
  blackLabels[blackLabelCount++] = value;
  if (link) urlLink = value;
}

// Two nested coloured boxes draw a frame, the outer one green and the inner one pale green.
// donationEntry keeps only the text number of the address, which onEvent looks up through the
// localizer at click time.
s::gui::IBox* About3::buildDonationPanel() {
  s::gui::win::Box* frameBox = s::gui::win::makeBox(100, -1, kCentre, kStart, 0, 0, 7, 0, s::gui::IBox::kColumn);
  s::gui::win::Box* border = s::gui::win::makeBox(100, -1, kCentre, kStart, 0, 0, 2, 2, s::gui::IBox::kColumn);
  border->setBackground(154, 206, 2, false);
  s::gui::win::Box* inner = s::gui::win::makeBox(100, -1, kCentre, kStart, 0, 2, 3, 3, s::gui::IBox::kColumn);
  inner->setBackground(238, 250, 199, false);
  s::gui::ILabel* question = label(textBase() + 89, true, -1);
  blackLabels[blackLabelCount++] = question;
  inner->add(question);
  s::gui::ILabel* donation = label(textBase() + 90, true, -103);
  linkColours(donation);
  donation->addClickListener(this);
  donationLink = donation;
  inner->add(donation);
  border->add(inner);
  frameBox->add(border);
  donationEntry = textBase() + 100;
  return frameBox;
}

// Matches the source by identity against the window and the two links, and only kClose from the
// window releases the owner's modal state. Every path returns 0.
int32_t About3::onEvent(s::base::IObject* source, int32_t type) {
  if (window && source == static_cast<s::base::IObject*>(window) && type == s::gui::IWindow::kClose) {
    if (owner) owner->setModalState(false);
    return 0;
  }
  if (urlLink && source == static_cast<s::base::IObject*>(urlLink)) {
    openAddress(urlLink->getText());
    return 0;
  }
  if (donationLink && source == static_cast<s::base::IObject*>(donationLink)) {
    openAddress(localizer ? localizer->text(donationEntry) : u"");
    return 0;
  }
  return 0;
}

// Asks the shell to open the address with the open verb and no parameters, shown normally.
void About3::openAddress(const char16_t* address) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.lpVerb = u"open";
  info.lpFile = address;
  info.lpParameters = u"";
  info.nShow = SW_SHOW;
  ::ShellExecuteExW(&info);
}

}  // namespace s::gui::dialogs
