/*
 * Implements the skin manager. createSkinner takes a manager from the pool, renames its family and
 * appends one skin for each theme number the table knows. addSkin keeps skins and skinNames side
 * by side, so the index findSkin returns for a name is also the index of that name's skin.
 * selectSkin uses that index to change currentSkin and then calls notifySkinChange, which tells
 * the listeners. reset releases the owned skins and clears the rest, and the destructor runs it as
 * well.
 */
#include "gui/drawer/Skinner.h"

#include <vector>

#include "base/thread/EasyPooler.h"
#include "gui/drawer/ISkin.h"
#include "gui/events/IEventListener.h"

namespace s::gui::drawer {

S_POOLED_IMPL(Skinner, s::thread::EasyPooler::kDefaultLimit)

Skinner::Skinner() { familyName.setText(u"Basic"); }

// Runs reset so that every skin this manager still holds is released.
Skinner::~Skinner() { reset(); }

Skinner* Skinner::createSkinner() {
  // The list order of the themes: "White" first, so it is the fallback of a manager without a skin.
  static constexpr int32_t kListOrder[] = {3, 2, 1, 16, 17, 18, 19, 4, 6, 8, 9, 7, 10, 13, 11, 12};
  // A pool that has nothing to give makes createSkinner return null before any theme is built.
  Skinner* skinner = acquire();
  if (!skinner) return nullptr;
  skinner->familyName.setText(u"ThinWindow");
  // makeTheme gives null for numbers the table lacks, and buildSkin gives null when its own pool
  // is empty; addSkin drops a null, so such a theme is simply absent.
  for (int32_t number : kListOrder)
    if (ISkin* skin = makeTheme(number)) skinner->addSkin(skin);
  return skinner;
}

void Skinner::addSkin(ISkin* skin) {
  if (!skin) return;
  // The name is copied when the skin is added, so a later rename of the skin does not change what
  // findSkin matches.
  skinNames.add(s::str::strbuffer::StrBuffer::acquireText(skin->getName()));
  skins.appendPointer(skin);
}

// With duplicate names the lowest index wins.
bool Skinner::findSkin(const char16_t* name, int32_t* index) const {
  if (name) {
    for (uint32_t i = 0; i < skinNames.size(); ++i) {
      s::str::strbuffer::StrBuffer* candidate = skinNames.get(i);
      if (candidate && candidate->regionMatchesIgnoreCase(0, name, 0, -1)) {
        if (index) *index = static_cast<int32_t>(i);
        return true;
      }
    }
  }
  // Reached for a null name and for no match, so *index is never left unset.
  if (index) *index = -1;
  return false;
}

void Skinner::selectSkin(const char16_t* name) {
  int32_t index = -1;
  ISkin* chosen = nullptr;
  // After createSkinner, selectSkin(u"white") finds index 0 ("White"). An unknown name with no
  // current skin also picks index 0. On an empty manager getSkin(0) is null and nothing changes.
  if (findSkin(name, &index))
    chosen = getSkin(static_cast<uint32_t>(index));
  else if (!currentSkin)
    chosen = getSkin(0);
  // Selecting the current skin again tells nobody.
  if (!chosen || chosen == currentSkin) return;
  currentSkin = chosen;
  notifySkinChange();
}

ISkin* Skinner::getSkin(uint32_t index) const {
  return index < skins.size() ? static_cast<ISkin*>(skins.get(index)) : nullptr;
}

const char16_t* Skinner::getFamilyName() const {
  // getText is not const on StrBuffer, hence the cast.
  return const_cast<s::str::strbuffer::StrBuffer&>(familyName).getText();
}

void Skinner::addListener(s::gui::events::IEventListener* listener) {
  if (listener) listeners.appendPointer(listener);
}

void Skinner::removeListener(s::gui::events::IEventListener* listener) {
  // Walking down from the end lets remove shift later entries without skipping any, so every copy
  // of a listener added twice goes.
  for (uint32_t i = listeners.size(); i-- > 0;)
    if (listeners.get(i) == listener) listeners.remove(i, 1);
}

void Skinner::notifySkinChange() {
  // A listener may leave the list while it is told; every one present at the start hears once.
  std::vector<s::gui::events::IEventListener*> told;
  // Listeners added during the notification are not in the copy and wait for the next change.
  for (uint32_t i = 0; i < listeners.size(); ++i)
    told.push_back(static_cast<s::gui::events::IEventListener*>(listeners.get(i)));
  for (s::gui::events::IEventListener* listener : told) listener->onEvent(this, 0);
}

void Skinner::reset() {
  // Each skin is released before the array forgets it, because the array holds only raw pointers.
  for (uint32_t i = 0; i < skins.size(); ++i) static_cast<ISkin*>(skins.get(i))->release();
  skins.clear();
  skins.freeMemory();
  skinNames.reset();
  currentSkin = nullptr;
  listeners.clear();
  listeners.freeMemory();
  familyName.setText(u"Basic");
}

}  // namespace s::gui::drawer
