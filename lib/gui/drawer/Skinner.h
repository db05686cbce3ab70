// The skin manager: a family of skins with their names, the one in use, and the windows and controls
// to tell when it changes, so that each takes its new drawer and repaints. createSkinner fills one
// with the sixteen colour themes of the "ThinWindow" family.
#pragma once

#include <cstdint>

#include "base/IObject.h"
#include "base/col/_array/ArrayP.h"
#include "base/str/strarray/StrArray.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "base/thread/IPoolable.h"

namespace s::gui::events {
class IEventListener;
}

namespace s::gui::drawer {

class ISkin;

class Skinner : public s::base::IObject, public s::thread::IPoolable {
  S_CLASS_NAME(u"s_gui_drawer_Skinner")
  S_POOLED(Skinner)

 public:
  // A theme colour, as the theme table gives it.
  struct Colour {
    uint8_t red, green, blue;
  };
  static constexpr int kThemeColours = 15;

  Skinner();
  ~Skinner() override;
  Skinner(const Skinner&) = delete;
  Skinner& operator=(const Skinner&) = delete;

  // A manager from the pool with the sixteen themes in list order; no skin is current yet.
  static Skinner* createSkinner();

  // Appends the skin (now owned by the manager) and a copy of its name.
  void addSkin(ISkin* skin);
  // The position of the skin of that name, ignoring ASCII case; -1 and false when there is none.
  bool findSkin(const char16_t* name, int32_t* index) const;
  // Makes the named skin current and tells the listeners when that changes the skin. An unknown name
  // keeps the current skin; only a manager without a current skin falls back to its first one.
  void selectSkin(const char16_t* name);
  ISkin* getCurrentSkin() const { return currentSkin; }
  // Listeners are told with onEvent (this manager, 0); they are not owned.
  void addListener(s::gui::events::IEventListener* listener);
  // Forgets a listener, as a control that leaves its window asks.
  void removeListener(s::gui::events::IEventListener* listener);
  void notifySkinChange();

  uint32_t getSkinCount() const { return skins.size(); }
  ISkin* getSkin(uint32_t index) const;
  const char16_t* getFamilyName() const;

  // The skin of one theme number of the table, or null for a number the table does not have.
  static ISkin* makeTheme(int32_t number);
  // A "ThinWindow" skin named name whose fifteen drawers are coloured from the theme colours C1 to C15.
  static ISkin* buildSkin(const char16_t* name, const Colour (&colours)[kThemeColours]);

  // Gives every skin back, forgets the names, the current skin and the listeners; family "Basic".
  void reset() override;

 private:
  s::str::strbuffer::StrBuffer familyName;
  s::col::_array::ArrayP skins;
  s::str::strarray::StrArray skinNames;
  ISkin* currentSkin = nullptr;
  s::col::_array::ArrayP listeners;
};

}  // namespace s::gui::drawer
