/*
 * Lays out and paints a horizontal menu bar. measure places entries edge to edge and writes four
 * ints per entry (left, top, right, bottom) into entryRects, and paint reads those rectangles
 * back. paint must therefore come after a measure with the same captions, font and spacing. In
 * single-entry mode, the bar is painted as one drop-down box by the owned combo drawer. Fonts,
 * highlight colours and the press offset are kept as state shared between calls.
 */
#include "gui/drawer/menu/win/Basic.h"

#include <win/user.h>

#include <algorithm>

#include "base/col/_array/ArrayS32.h"
#include "base/str/strarray/StrArray.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "base/thread/EasyPooler.h"
#include "gui/drawer/combo/win/Thin.h"
#include "gui/drawer/text/win/Basic.h"
#include "gui/win/Font.h"
#include "gui/win/FontSetting.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::menu::win {

S_POOLED_IMPL(Basic, s::thread::EasyPooler::kDefaultLimit)

namespace {

// A null entry in the array reads as an empty caption rather than a null pointer.
const char16_t* captionAt(const s::str::strarray::StrArray* captions, uint32_t i) {
  s::str::strbuffer::StrBuffer* text = captions->get(i);
  return text ? text->getText() : u"";
}

}  // namespace

void Basic::reset() {
  itemStyle.reset();
  itemStyle.setSizeCode(-2);
  highlightStyle.reset();
  highlightStyle.setSizeCode(-2);
  COLORREF text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  // The highlight text colour is copied from the system, channel by channel, into the highlight
  // style.
  highlightStyle.setTextColour(GetRValue(text), GetGValue(text), GetBValue(text));
  highlightColour = GetSysColor(COLOR_HIGHLIGHT);
  fillHighlight = true;
  pressOffset = false;
  entryText.reset();
  singleEntryDrawer.reset();
}

s::gui::IFontSetting* Basic::getItemStyle() { return &itemStyle; }
s::gui::IFontSetting* Basic::getHighlightStyle() { return &highlightStyle; }
s::gui::drawer::ICombo* Basic::getSingleEntryDrawer() { return &singleEntryDrawer; }

void Basic::setHighlightColour(int32_t red, int32_t green, int32_t blue) { highlightColour = RGB(red, green, blue); }

void Basic::setItemTextColour(int32_t red, int32_t green, int32_t blue) {
  itemStyle.setTextColour(red, green, blue);
}

void Basic::setHighlightTextColour(int32_t red, int32_t green, int32_t blue) {
  highlightStyle.setTextColour(red, green, blue);
}

void Basic::applyStyleSettings(s::gui::IFont* font, s::gui::IFont* highlightFont) {
  // Each style first takes the font's own size code, so the merge that follows hands the font back
  // its size along with the style's other settings. A null font leaves its style unchanged.
  if (font) {
    itemStyle.setSizeCode(font->getSizeCode());
    font->mergeFromSetting(&itemStyle);
  }
  if (highlightFont) {
    highlightStyle.setSizeCode(highlightFont->getSizeCode());
    highlightFont->mergeFromSetting(&highlightStyle);
  }
}

void Basic::measure(const s::str::strarray::StrArray* captions, s::col::_array::ArrayS32* entryRects,
                    s::gui::IFont* font, int32_t* minWidth, int32_t* minHeight, int32_t* preferredWidth,
                    int32_t* preferredHeight, int32_t spacingX, int32_t spacingY, bool singleEntryMode) {
  int32_t minW = 0, minH = 0, prefW = 0, prefH = 0;
  const uint32_t count = captions ? captions->size() : 0;
  // entryRects is resized to four slots per caption; with no captions it becomes empty and all
  // outputs are 0.
  if (entryRects) entryRects->setSize(count * 4);
  int32_t x = 0;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t entryMinW = 0, entryMinH = 0, entryPrefW = 0, entryPrefH = 0;
    entryText.measure(nullptr, captionAt(captions, i), font, &entryMinW, &entryMinH, &entryPrefW, &entryPrefH);
    // Each entry is its preferred width plus spacingX on both sides, starting where the previous
    // one ended. Example with spacingX = 4 and widths 30 and 50: the entries span 0..38 and
    // 38..96, and preferredWidth is 96.
    const int32_t right = x + entryPrefW + 2 * spacingX;
    if (entryRects) {
      entryRects->set(i * 4, x);
      entryRects->set(i * 4 + 1, 0);
      entryRects->set(i * 4 + 2, right);
      entryRects->set(i * 4 + 3, entryPrefH + 2 * spacingY);
    }
    x = right;
    minW += entryMinW + 2 * spacingX;
    prefW += entryPrefW + 2 * spacingX;
    minH = std::max(minH, entryMinH + 2 * spacingY);
    prefH = std::max(prefH, entryPrefH + 2 * spacingY);
  }
  if (entryRects)
    for (uint32_t i = 0; i < count; ++i) entryRects->set(i * 4 + 3, minH);
  if (singleEntryMode) {
    // Room for the drop-down mark.
    minW += 15;
    prefW += 15;
    minH += 4;
    prefH += 4;
  }
  // Each output pointer is optional and is written only when non-null.
  if (minWidth) *minWidth = minW;
  if (minHeight) *minHeight = minH;
  if (preferredWidth) *preferredWidth = prefW;
  if (preferredHeight) *preferredHeight = prefH;
}

void Basic::paintEntry(s::gui::win::MemDC* image, const RECT& box, const char16_t* caption, s::gui::IFont* font,
                       bool asLink, bool highlightedLink) {
  // Link styling applies only when the font is a realised win::Font. Any other font, or a non-link
  // entry, is painted plainly.
  auto* realized = asLink ? dynamic_cast<s::gui::win::Font*>(font) : nullptr;
  if (!realized) {
    entryText.paint(image, box.left, box.top, box.right, box.bottom, caption, font);
    return;
  }
  // A link entry borrows the font for a moment: its colour and underline are put back afterwards,
  // marks included.
  const s::gui::win::FontDescription saved = realized->getDescription();
  realized->setTextColour(GetRValue(kLinkColour), GetGValue(kLinkColour), GetBValue(kLinkColour));
  // A link is underlined only while highlighted; otherwise it just takes kLinkColour.
  if (highlightedLink) realized->setUnderline(true);
  entryText.paint(image, box.left, box.top, box.right, box.bottom, caption, realized);
  realized->setDescription(saved);
}

void Basic::paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                  const s::str::strarray::StrArray* captions, const s::col::_array::ArrayS32* entryRects,
                  s::gui::IFont* font, s::gui::IFont* highlightFont, int32_t spacingX, int32_t spacingY,
                  int32_t highlighted, bool pressed, bool singleEntryMode, bool lastEntryAtRight, bool linkLast) {
  if (!image || !captions) return;
  const uint32_t count = captions->size();
  if (singleEntryMode) {
    if (count == 0) return;
    // In single-entry mode, entry 0 being highlighted means hot (1), or pressed (2) while pressed;
    // any other highlighted value gives the normal state 0. The combo drawer is always told it is
    // enabled.
    int32_t state = highlighted == 0 ? (pressed ? 2 : 1) : 0;
    singleEntryDrawer.paint(image, left, top, right, bottom, captionAt(captions, 0), font, state, true);
    return;
  }
  if (left >= right || top >= bottom || !entryRects) return;
  // Only entries that have both a caption and a full rectangle are painted, so an entryRects array
  // shorter than 4 × count is never read past its end.
  const uint32_t entries = std::min(count, entryRects->size() / 4);
  for (uint32_t i = 0; i < entries; ++i) {
    const int32_t* r = entryRects->data() + i * 4;
    const bool last = i + 1 == count;
    // With lastEntryAtRight set, the last entry keeps its width but its right edge moves to right.
    // Example: a rectangle of 60..100 with right = 300 is painted at 260..300.
    const int32_t x = lastEntryAtRight && last ? r[0] - r[2] + right : r[0];
    const RECT entry{x, r[1], x + r[2] - r[0], r[3]};
    const bool asLink = linkLast && last;
    const bool isHighlighted = static_cast<int32_t>(i) == highlighted;
    s::gui::IFont* entryFont = font;
    RECT box{entry.left + spacingX, entry.top + spacingY, entry.right - spacingX, entry.bottom - spacingY};
    if (isHighlighted) {
      // The highlight fill and the highlight font are used only when filling is on, the entry is
      // not the link, and the bar has more than one entry.
      if (fillHighlight && !asLink && count > 1) {
        image->FillSolidRect(&entry, highlightColour);
        if (highlightFont) entryFont = highlightFont;
      }
      // With pressOffset on, the highlighted entry's text moves one pixel down and right while
      // pressed, and one pixel up and left otherwise.
      if (pressOffset) OffsetRect(&box, pressed ? 1 : -1, pressed ? 1 : -1);
    }
    // isHighlighted is passed as highlightedLink, so a link entry underlines when it is the
    // highlighted one.
    paintEntry(image, box, captionAt(captions, i), entryFont, asLink, isHighlighted);
  }
}

}  // namespace s::gui::drawer::menu::win
