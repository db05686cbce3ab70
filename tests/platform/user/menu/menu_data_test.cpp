// Building and reading menus: items by position and by command (searched into submenus), states and
// their previous values, radio groups, separators, submenus destroyed with their menu or left to the
// caller, the menu-data word, and stale or bad handles.
#include <win/error.h>
#include <win/menu.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Casts a menu handle into the `UINT_PTR` id argument, which is where `AppendMenuW` takes the
// submenu handle for an `MF_POPUP` item.
UINT_PTR asId(HMENU menu) { return reinterpret_cast<UINT_PTR>(menu); }

// Both handles are kept so a test can check `sub` after the item holding it is removed or deleted,
// or after `top` is destroyed.
struct Built {
  HMENU top, sub;
};

// Top: 100 "&Open", separator, 101 "Save" (checked), submenu "More" with 200 "Alpha", 201 "Beta".
Built build() {
  // The resulting positions in top are 0 "&Open", 1 separator, 2 "Save" and 3 "More". The
  // separator takes a position even though it has no command.
  HMENU top = CreatePopupMenu(), sub = CreatePopupMenu();
  AppendMenuW(top, MF_STRING, 100, u"&Open");
  AppendMenuW(top, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(top, MF_STRING | MF_CHECKED, 101, u"Save");
  AppendMenuW(sub, MF_STRING, 200, u"Alpha");
  AppendMenuW(sub, MF_STRING | MF_GRAYED, 201, u"Beta");
  // The submenu is filled before it is attached, so its two items are counted in the high byte of
  // the "More" state.
  AppendMenuW(top, MF_POPUP, asId(sub), u"More");
  return Built{top, sub};
}

TEST(MenuData, ItemsReadBackByPositionAndByCommand) {
  Built m = build();
  EXPECT_EQ(4, GetMenuItemCount(m.top));
  // `item` is a position or a command id, depending on `flags`; `state` is what `GetMenuState` is
  // expected to answer.
  struct Case {
    UINT item;
    UINT flags;
    UINT state;
  } cases[] = {
      {0, MF_BYPOSITION, MF_STRING},
      {1, MF_BYPOSITION, MF_SEPARATOR},
      {101, MF_BYCOMMAND, MF_CHECKED},
      {201, MF_BYCOMMAND, MF_GRAYED},  // found inside the submenu
      {3, MF_BYPOSITION, MF_POPUP | (2u << 8)},
      {999, MF_BYCOMMAND, static_cast<UINT>(-1)},
      {9, MF_BYPOSITION, static_cast<UINT>(-1)},
  };
  // For the popup entry, the item count sits in the high byte: 2 items give `2 << 8 = 0x200`, ORed
  // with `MF_POPUP`. An unknown command (999) and a position past the four items (9) both answer
  // `-1` as `UINT`.
  for (const Case& c : cases) EXPECT_EQ(c.state, GetMenuState(m.top, c.item, c.flags)) << c.item;
  EXPECT_EQ(100u, GetMenuItemID(m.top, 0));
  // Position 3 holds the submenu, so it has no id to return.
  EXPECT_EQ(static_cast<UINT>(-1), GetMenuItemID(m.top, 3)) << "a submenu entry has no command";
  // Position 4 is one past the last item.
  EXPECT_EQ(static_cast<UINT>(-1), GetMenuItemID(m.top, 4));
  EXPECT_EQ(m.sub, GetSubMenu(m.top, 3));
  char16_t text[16];
  // The answer counts characters without the terminator, and the `&` is kept: "&Open" gives 5.
  EXPECT_EQ(5, GetMenuStringW(m.top, 100, text, 16, MF_BYCOMMAND));
  EXPECT_EQ(std::u16string(u"&Open"), text);
  // Command 200 is found in the submenu. A buffer of 4 holds 3 characters plus the terminator, so
  // the answer is 3.
  EXPECT_EQ(3, GetMenuStringW(m.top, 200, text, 4, MF_BYCOMMAND)) << "cut to the buffer";
  EXPECT_EQ(std::u16string(u"Alp"), text);
  // Destroying top also destroys its submenu, so one call frees both handles.
  DestroyMenu(m.top);
}

TEST(MenuData, CheckAndEnableAnswerThePreviousState) {
  Built m = build();
  // The first call answers `MF_CHECKED`, because `build` checked 101. That call leaves 101
  // unchecked, so the second call answers `MF_UNCHECKED`.
  EXPECT_EQ(static_cast<DWORD>(MF_CHECKED), CheckMenuItem(m.top, 101, MF_BYCOMMAND | MF_UNCHECKED));
  EXPECT_EQ(static_cast<DWORD>(MF_UNCHECKED), CheckMenuItem(m.top, 101, MF_BYCOMMAND | MF_CHECKED));
  EXPECT_EQ(static_cast<DWORD>(-1), CheckMenuItem(m.top, 555, MF_BYCOMMAND | MF_CHECKED));
  // Item 201 is found inside the submenu and was grayed by `build`, so the previous state is
  // `MF_GRAYED`.
  EXPECT_EQ(MF_GRAYED, EnableMenuItem(m.top, 201, MF_BYCOMMAND | MF_ENABLED));
  // Position 0 is command 100. The next line reads it back by command to show the gray took
  // effect.
  EXPECT_EQ(MF_ENABLED, EnableMenuItem(m.top, 0, MF_BYPOSITION | MF_GRAYED));
  EXPECT_EQ(static_cast<UINT>(MF_GRAYED), GetMenuState(m.top, 100, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(-1, EnableMenuItem(m.top, 555, MF_BYCOMMAND));
  DestroyMenu(m.top);
}

TEST(MenuData, RadioMarksMoveWithinTheirGroupOnly) {
  HMENU menu = CreatePopupMenu();
  // Ids 10 to 13 land at positions 0 to 3, so the position range below (0 to 2) covers the same
  // items as the command range (10 to 12).
  for (UINT id = 10; id < 14; ++id) AppendMenuW(menu, MF_STRING, id, u"Language");
  CheckMenuItem(menu, 13, MF_BYCOMMAND | MF_CHECKED);  // outside the group below
  // Checks 11 as the radio item. The next call moves the mark to position 2, which is id 12, so 11
  // ends up neither checked nor radio.
  EXPECT_TRUE(CheckMenuRadioItem(menu, 10, 12, 11, MF_BYCOMMAND));
  EXPECT_TRUE(CheckMenuRadioItem(menu, 0, 2, 2, MF_BYPOSITION));
  // Only type and state are requested, and the same struct is reused for every case.
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_STATE;
  struct Case {
    UINT id;
    bool radio, checked;
  } cases[] = {{10, false, false}, {11, false, false}, {12, true, true}, {13, false, true}};
  for (const Case& c : cases) {
    // `FALSE` means `c.id` names a command, not a position.
    ASSERT_TRUE(GetMenuItemInfoW(menu, c.id, FALSE, &info));
    EXPECT_EQ(c.radio, (info.fType & MFT_RADIOCHECK) != 0) << c.id;
    EXPECT_EQ(c.checked, (info.fState & MFS_CHECKED) != 0) << c.id;
  }
  EXPECT_FALSE(CheckMenuRadioItem(menu, 10, 11, 13, MF_BYCOMMAND)) << "the item to check lies outside the group";
  DestroyMenu(menu);
}

TEST(MenuData, InsertModifyAndRemove) {
  Built m = build();
  // Everything from `build` shifts down by one position: separator 0, Open 1, separator 2, Save 3,
  // More 4.
  EXPECT_TRUE(InsertMenuW(m.top, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));
  EXPECT_EQ(static_cast<UINT>(MF_SEPARATOR), GetMenuState(m.top, 0, MF_BYPOSITION));
  // Inserting by command places 150 at Save's position, 3, and pushes Save to 4.
  EXPECT_TRUE(InsertMenuW(m.top, 101, MF_BYCOMMAND | MF_STRING, 150, u"Before Save"));
  EXPECT_EQ(150u, GetMenuItemID(m.top, 3));
  // The id changes from 150 to 151 as well, so 150 is no longer found afterwards.
  EXPECT_TRUE(ModifyMenuW(m.top, 150, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 151, u"Renamed"));
  EXPECT_EQ(static_cast<UINT>(MF_CHECKED), GetMenuState(m.top, 151, MF_BYCOMMAND));
  EXPECT_EQ(static_cast<UINT>(-1), GetMenuState(m.top, 150, MF_BYCOMMAND));

  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  // No type is set, so the new item is a plain string item with id 300 and item data 77.
  info.fMask = MIIM_ID | MIIM_STRING | MIIM_DATA;
  info.wID = 300;
  info.dwTypeData = const_cast<LPWSTR>(u"Inserted");
  info.dwItemData = 77;
  // Using the current count as the position appends the item after the last one.
  EXPECT_TRUE(InsertMenuItemW(m.top, GetMenuItemCount(m.top), TRUE, &info));
  MENUITEMINFOW back{};
  back.cbSize = sizeof(back);
  // `back` is zeroed, so `dwTypeData` is null and `cch` is 0. With no buffer, `cch` comes back
  // holding the length of "Inserted", which is 8.
  back.fMask = MIIM_DATA | MIIM_STRING;
  EXPECT_TRUE(GetMenuItemInfoW(m.top, 300, FALSE, &back));
  EXPECT_EQ(77u, back.dwItemData);
  EXPECT_EQ(8u, back.cch) << "without a buffer the length is answered";

  // RemoveMenu leaves the submenu alive; DeleteMenu destroys it.
  int more = GetMenuItemCount(m.top) - 2;
  // The menu now holds 7 items: separator, Open, separator, 151, Save, More, Inserted. Count minus
  // 2 is therefore 5, the "More" entry.
  EXPECT_TRUE(RemoveMenu(m.top, static_cast<UINT>(more), MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(m.sub));
  // Re-appending puts "More" last, so count minus 1 reaches it for `DeleteMenu`.
  AppendMenuW(m.top, MF_POPUP, asId(m.sub), u"More");
  EXPECT_TRUE(DeleteMenu(m.top, static_cast<UINT>(GetMenuItemCount(m.top) - 1), MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(m.sub));
  EXPECT_FALSE(DeleteMenu(m.top, 999, MF_BYCOMMAND));
  // The failed delete reports the not-found code in the thread's last error.
  EXPECT_EQ(static_cast<DWORD>(ERROR_MENU_ITEM_NOT_FOUND), GetLastError());
  DestroyMenu(m.top);
}

TEST(MenuData, DestroyingAMenuDestroysItsSubmenusAndStaleHandlesFail) {
  Built m = build();
  EXPECT_TRUE(DestroyMenu(m.top));
  EXPECT_FALSE(IsMenu(m.top));
  EXPECT_FALSE(IsMenu(m.sub));
  // A destroyed handle cannot be destroyed a second time.
  EXPECT_FALSE(DestroyMenu(m.top));
  // Reading the count through the stale handle answers -1, not 0.
  EXPECT_EQ(-1, GetMenuItemCount(m.top));
  EXPECT_FALSE(AppendMenuW(m.top, MF_STRING, 1, u"x"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE), GetLastError());
  HMENU fresh = CreatePopupMenu();
  EXPECT_NE(fresh, m.top) << "a new menu never answers to an old handle";
  // Both a menu nested in itself and an already destroyed submenu are refused as popup targets.
  EXPECT_FALSE(AppendMenuW(fresh, MF_POPUP, asId(fresh), u"itself")) << "a menu cannot hold itself";
  EXPECT_FALSE(AppendMenuW(fresh, MF_POPUP, asId(m.sub), u"gone"));
  DestroyMenu(fresh);
}

TEST(MenuData, TheMenuDataWordIsKeptAndCanReachSubmenus) {
  Built m = build();
  MENUINFO info{};
  info.cbSize = sizeof(info);
  // `MIM_APPLYTOSUBMENUS` carries the data word down to `sub`, which the loop below reads back
  // from both menus.
  info.fMask = MIM_MENUDATA | MIM_APPLYTOSUBMENUS;
  info.dwMenuData = 0x1234;
  EXPECT_TRUE(SetMenuInfo(m.top, &info));
  for (HMENU menu : {m.top, m.sub}) {
    MENUINFO back{};
    back.cbSize = sizeof(back);
    back.fMask = MIM_MENUDATA;
    EXPECT_TRUE(GetMenuInfo(menu, &back));
    EXPECT_EQ(0x1234u, back.dwMenuData);
  }
  MENUINFO wrong = info;
  // A `cbSize` smaller than the structure makes the call fail.
  wrong.cbSize = 4;
  EXPECT_FALSE(SetMenuInfo(m.top, &wrong));
  EXPECT_FALSE(GetMenuInfo(m.top, nullptr));
  DestroyMenu(m.top);
}

TEST(MenuData, AWindowKeepsItsMenuBar) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"MenuBarHolder";
  // The registration result is not checked; only the window created from the class is used.
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, u"MenuBarHolder", u"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_STRING, 1, u"&View");
  // The bar is created with `CreateMenu`, not `CreatePopupMenu`, because it is attached to the
  // window as its menu bar.
  EXPECT_TRUE(SetMenu(window, bar));
  EXPECT_EQ(bar, GetMenu(window));
  EXPECT_TRUE(DrawMenuBar(window));
  // Destroying the menu detaches it from the window; `SetMenu` is not called again.
  DestroyMenu(bar);
  EXPECT_EQ(nullptr, GetMenu(window)) << "a destroyed menu is no longer the bar";
  // Attaching to a null window fails, even with a null menu.
  EXPECT_FALSE(SetMenu(nullptr, nullptr));
  DestroyWindow(window);
}

}  // namespace

#include <framework/Menu.h>

namespace {

TEST(FrameworkMenu, OwnsItsMenuUntilDetached) {
  HMENU kept = nullptr, destroyed = nullptr;
  {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // A `CMenu` already holding a menu refuses to create another one.
    EXPECT_FALSE(menu.CreatePopupMenu()) << "one menu per object";
    EXPECT_TRUE(menu.AppendMenu(MF_STRING, 5, u"Five"));
    EXPECT_EQ(5u, menu.GetMenuItemID(0));
    // Without `MF_BYPOSITION`, 5 names a command. The answer is the state before the check,
    // `MF_UNCHECKED`.
    EXPECT_EQ(static_cast<UINT>(MF_UNCHECKED), menu.CheckMenuItem(5, MF_CHECKED));
    // The handle is copied out so it can be tested once the destructor has run.
    destroyed = menu.GetSafeHmenu();
  }
  EXPECT_FALSE(IsMenu(destroyed)) << "the object destroys its menu";
  {
    CMenu menu;
    menu.CreateMenu();
    // `Detach` hands the handle to the caller, so this object's destructor leaves the menu alive.
    kept = menu.Detach();
  }
  EXPECT_TRUE(IsMenu(kept));
  DestroyMenu(kept);
}

}  // namespace
