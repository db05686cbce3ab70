/*
 * Makes the native font from the font description and measures it. Setters change the description
 * first and make the handle again only when the logical font changed. Merging takes effect only
 * when the source is of this same kind.
 */
#include "gui/win/Font.h"

#include <cstring>

#include "base/thread/EasyPooler.h"
#include "gui/win/FontSetting.h"

namespace s::gui::win {

S_POOLED_IMPL(Font, s::thread::EasyPooler::kDefaultLimit)

Font::Font() { remake(); }

void Font::remake() { CreateFontIndirect(&description.logFont); }

void Font::reset() {
  description.setDefaults();
  remake();
}

void Font::setDescription(const FontDescription& other) {
  // Only a change to the logical font itself makes a new handle. Colours, flags and marks change
  // nothing native. A font that has no handle yet is always made.
  bool logicalChange = std::memcmp(&description.logFont, &other.logFont, sizeof(LOGFONTW)) != 0;
  description = other;
  if (logicalChange || !GetSafeHandle()) remake();
}

void Font::mergeFromSetting(const s::gui::IFontSetting* setting) {
  if (const auto* that = dynamic_cast<const FontSetting*>(setting)) remakeIf(description.mergeFrom(that->getDescription()));
}

void Font::mergeFromFont(const s::gui::IFont* font) {
  if (const auto* that = dynamic_cast<const Font*>(font)) remakeIf(description.mergeFrom(that->description));
}

int32_t Font::getTextHeight() const {
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return 0;
  HGDIOBJ previous = SelectObject(dc, GetSafeHandle());
  RECT box{0, 0, 0, 0};
  // DT_CALCRECT draws nothing. It only sets the box to the size of one line of the sample text, so
  // the answer is the font's line height.
  DrawTextW(dc, u"TEST", -1, &box, DT_CALCRECT | DT_NOPREFIX);
  if (previous) SelectObject(dc, previous);
  DeleteDC(dc);
  return box.bottom - box.top;
}

}  // namespace s::gui::win
