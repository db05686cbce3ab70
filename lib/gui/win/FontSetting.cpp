/*
 * Pools font settings and realizes them. A setting merges in another only when that other is also
 * a FontSetting. createFont hands its whole description to a pooled Font.
 */
#include "gui/win/FontSetting.h"

#include "base/thread/EasyPooler.h"
#include "gui/win/Font.h"

namespace s::gui::win {

S_POOLED_IMPL(FontSetting, s::thread::EasyPooler::kDefaultLimit)

void FontSetting::mergeFrom(const s::gui::IFontSetting* other) {
  if (const auto* that = dynamic_cast<const FontSetting*>(other)) description.mergeFrom(that->description);
}

s::gui::IFont* FontSetting::createFont() const {
  Font* font = Font::acquire();
  // The pool may give no font, and then null is returned.
  if (font) font->setDescription(description);
  return font;
}

}  // namespace s::gui::win
