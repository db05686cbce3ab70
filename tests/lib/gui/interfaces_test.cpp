// The toolkit's interfaces and identifiers: each interface names itself, implementation classes are
// recognised by the address of their identifier, and the private messages keep their numbers.
#include <gtest/gtest.h>

#include <string>

#include "gui/ClassIds.h"
#include "gui/IBox.h"
#include "gui/IButton.h"
#include "gui/ICheckBox.h"
#include "gui/IGroupBox.h"
#include "gui/IImage.h"
#include "gui/ILabel.h"
#include "gui/ILayoutManager.h"
#include "gui/IMenuEx.h"
#include "gui/IMessageBox.h"
#include "gui/IPopupMenu.h"
#include "gui/IProgressBar.h"
#include "gui/IRadioButton.h"
#include "gui/ISlider.h"
#include "gui/ISpacer.h"
#include "gui/IStatusBar.h"
#include "gui/ITextField.h"
#include "gui/IWindow.h"
#include "gui/Messages.h"

namespace {

// Each interface name is its namespace path joined by underscores, as in s_gui_IWindow.
TEST(GuiInterfaces, InterfacesNameThemselvesByNamespacePath) {
  EXPECT_EQ(std::u16string(s::gui::IComponent::kInterfaceName), u"s_gui_IComponent");
  EXPECT_EQ(std::u16string(s::gui::IWindow::kInterfaceName), u"s_gui_IWindow");
  EXPECT_EQ(std::u16string(s::gui::ILabel::kInterfaceName), u"s_gui_ILabel");
  EXPECT_EQ(std::u16string(s::gui::ISpacer::kInterfaceName), u"s_gui_ISpacer");
}

// Class identifiers are compared as pointers, so one constant must give a single address and
// different classes different addresses; the text of each is checked as well.
TEST(GuiInterfaces, ClassIdentifiersHaveOneAddressEverywhere) {
  const char16_t* box = s::gui::classid::Box;
  EXPECT_EQ(box, s::gui::classid::Box);
  EXPECT_NE(static_cast<const void*>(s::gui::classid::Box), static_cast<const void*>(s::gui::classid::Window));
  EXPECT_EQ(std::u16string(s::gui::classid::Window), u"s_gui_win_Window");
  EXPECT_EQ(std::u16string(s::gui::classid::Vertical), u"s_gui_layout_Vertical");
}

// Each message number and the window class name are pinned here, so any change to them fails this
// test.
TEST(GuiInterfaces, PrivateMessagesKeepTheirNumbers) {
  EXPECT_EQ(s::gui::UM_CLOSE, 0x8001u);
  EXPECT_EQ(s::gui::UM_ATTACH, 0x8002u);
  EXPECT_EQ(s::gui::UM_DETACH, 0x040Fu);
  EXPECT_EQ(s::gui::UM_SET_TEXT, 0x1401u);
  EXPECT_EQ(std::u16string(s::gui::kWindowClassName), u"KestrelWindowClass");
}

}  // namespace
