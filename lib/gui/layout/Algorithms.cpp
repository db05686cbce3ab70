/*
 * Four layout passes over the container's children in index order. A Pass guard suspends the
 * children for the run and resumes and repaints them when it ends. Each pass measures minimum and
 * preferred sizes, asks each child for a size through setSizeWithin and reads back what the child
 * took, shares spare room in proportion to each child's shortfall from its preference, places the
 * children with setLocation, and writes the totals when sizes is not null. A gap is counted only
 * after a child of nonzero size.
 */
#include "gui/layout/Algorithms.h"

#include <algorithm>
#include <vector>

#include "gui/IContainer.h"

namespace s::gui::layout {

namespace {

// One layout pass: unless the container itself is suspended, its children are suspended while the
// pass runs and resumed (moved once) and repainted at its end.
class Pass {
 public:
  // owns is false when the container is already suspended; then no child's suspension is touched
  // and the destructor does nothing.
  explicit Pass(IContainer* container) : container(container), owns(!container->isLayoutSuspended()) {
    if (owns)
      for (uint32_t i = 0; i < count(); ++i) child(i)->suspendLayout();
  }
  // Runs at every return of a layout function, including the early one for no children, so each
  // suspend is matched by a resume.
  ~Pass() {
    if (!owns) return;
    for (uint32_t i = 0; i < count(); ++i) {
      child(i)->resumeLayout();
      child(i)->repaint();
    }
  }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;

  uint32_t count() const { return container->getChildCount(); }
  IComponent* child(uint32_t i) const { return container->getChild(i); }

 private:
  IContainer* container;
  bool owns;
};

int32_t preferredWidthOf(IComponent* c) { return std::max(c->getMinWidth(), c->getPreferredWidth()); }
int32_t preferredHeightOf(IComponent* c) { return std::max(c->getMinHeight(), c->getPreferredHeight()); }

// Where content of `size` starts in `room` for an alignment of 0 (start), 1 (centre) or 2 (end);
// only content smaller than the room moves.
int32_t aligned(int32_t alignment, int32_t room, int32_t size) {
  if (size >= room) return 0;
  // Example: room 100, size 30, centred gives 35.
  if (alignment == 1) return (room - size) / 2;
  if (alignment == 2) return room - size;
  return 0;
}

// Where a line starts when `extra` pixels are free along it.
int32_t leadOf(int32_t alignment, int32_t extra) {
  // No free room, or an overfilled line, starts at 0; extra 7 centred gives 3.
  if (extra < 1) return 0;
  if (alignment == 1) return extra / 2;
  if (alignment == 2) return extra;
  return 0;
}

// Hidden or zero-width children get no gap on either side in a flow line.
bool takesPartInFlowGaps(IComponent* c) { return c->isShowing() && c->getWidth() > 0; }

}  // namespace

void layOutColumn(IContainer* container, const Alignment& alignment, ContentSizes* sizes) {
  Pass pass(container);
  uint32_t n = pass.count();
  if (n == 0) return;
  int32_t gap = alignment.verticalGap;
  int32_t maxMinWidth = 0, preferredWidth = 0;
  for (uint32_t i = 0; i < n; ++i) {
    IComponent* c = pass.child(i);
    maxMinWidth = std::max(maxMinWidth, c->getMinWidth());
    preferredWidth = std::max(preferredWidth, preferredWidthOf(c));
  }
  // The column is never narrower than its widest minimum, so a narrow client area overflows
  // instead of squeezing a child.
  int32_t contentWidth = std::max(container->getClientWidth(), maxMinWidth);

  int32_t sumHeights = 0, sumPreferred = 0, lastHeight = 0, lastPreferred = 0;
  for (uint32_t i = 0; i < n; ++i) {
    IComponent* c = pass.child(i);
    // A gap follows only a child with height: gap 4 and heights 10, 0, 6 sum to 10 + 4 + 0 + 6 =
    // 20.
    if (i > 0 && lastHeight > 0) sumHeights += gap;
    if (i > 0 && lastPreferred > 0) sumPreferred += gap;
    // A request for height 0 leaves each child at the least height its limits allow, which is read
    // back as its minimum.
    c->setSizeWithin(contentWidth, 0);
    lastHeight = c->getHeight();
    lastPreferred = std::max(c->getPreferredHeight(), lastHeight);
    sumHeights += lastHeight;
    sumPreferred += lastPreferred;
  }
  // A child of no height at the end keeps no gap before it in the minimum height. When it may still
  // grow, the space shared out keeps that gap, or the grown child would end one gap beyond the box.
  int32_t reserved = 0;
  if (lastHeight < 1 && sumHeights >= 1) {
    sumHeights -= gap;
    if (lastPreferred >= 1) reserved = gap;
  }
  if (lastPreferred < 1 && sumPreferred >= 1) sumPreferred -= gap;

  // available is at least the minimum sum plus the reserved gap, so extra never goes negative.
  int32_t available = std::max(container->getClientHeight(), sumHeights + reserved);
  int32_t extra = available - sumHeights - reserved;
  if (extra >= 1 && sumHeights + reserved < sumPreferred) {
    if (available < sumPreferred) {
      // Each child grows by the same fraction of its shortfall: extra 30 against a shortfall of 60
      // gives 0.5, so a child at 20 preferring 40 is asked for 30.
      float ratio = static_cast<float>(extra) / static_cast<float>(sumPreferred - sumHeights - reserved);
      for (uint32_t i = 0; i < n; ++i) {
        IComponent* c = pass.child(i);
        int32_t height = c->getHeight(), preferred = c->getPreferredHeight();
        if (height >= preferred) continue;
        c->setSizeWithin(contentWidth, height + static_cast<int32_t>(static_cast<float>(preferred - height) * ratio));
        // The growth is read back, as the child's limits may grant less than was asked.
        extra -= c->getHeight() - height;
      }
      // What truncation left over goes to the first children that can still grow.
      while (extra > 0) {
        bool grew = false;
        for (uint32_t i = 0; i < n && extra > 0; ++i) {
          IComponent* c = pass.child(i);
          int32_t height = c->getHeight(), preferred = c->getPreferredHeight();
          if (height >= preferred) continue;
          c->setSizeWithin(contentWidth, std::min(preferred, height + extra));
          int32_t growth = c->getHeight() - height;
          extra -= growth;
          grew = grew || growth != 0;
        }
        // When every remaining child is capped nothing grows, and without this the loop would not
        // end.
        if (!grew) break;
      }
    } else {
      // Every preference fits: each child takes its preferred height and the room left over only
      // shifts the column by alignment.
      for (uint32_t i = 0; i < n; ++i) pass.child(i)->setSizeWithin(contentWidth, pass.child(i)->getPreferredHeight());
      extra = available - sumPreferred;
    }
  }

  int32_t top = leadOf(alignment.vertical, extra);
  int32_t previous = 0;
  for (uint32_t i = 0; i < n; ++i) {
    IComponent* c = pass.child(i);
    if (i > 0 && previous > 0) top += gap;
    c->setLocation(aligned(alignment.horizontal, contentWidth, c->getWidth()), top);
    previous = c->getHeight();
    top += previous;
  }
  // The minimum height is the stacked heights after the trailing-gap rule; the preferred width is
  // the widest preference.
  if (sizes) *sizes = ContentSizes{maxMinWidth, sumHeights, preferredWidth, sumPreferred};
}

// The column's sharing applied across widths, worked out on the copies in widths and preferred
// before any child is resized; every child then gets the row's full height.
void layOutRow(IContainer* container, const Alignment& alignment, ContentSizes* sizes) {
  Pass pass(container);
  uint32_t n = pass.count();
  if (n == 0) return;
  int32_t gap = alignment.horizontalGap;
  std::vector<int32_t> widths(n), preferred(n);
  int32_t sumMin = 0, sumPreferred = 0, lastMin = 0, lastPreferred = 0, maxMinHeight = 0, maxPreferredHeight = 0;
  for (uint32_t i = 0; i < n; ++i) {
    IComponent* c = pass.child(i);
    int32_t minWidth = c->getMinWidth();
    preferred[i] = std::max(minWidth, c->getPreferredWidth());
    widths[i] = minWidth;
    if (i > 0 && lastMin > 0) sumMin += gap;
    if (i > 0 && lastPreferred > 0) sumPreferred += gap;
    sumMin += minWidth;
    sumPreferred += preferred[i];
    lastMin = minWidth;
    lastPreferred = preferred[i];
    maxMinHeight = std::max(maxMinHeight, c->getMinHeight());
    maxPreferredHeight = std::max(maxPreferredHeight, preferredHeightOf(c));
  }
  int32_t reserved = 0;
  if (lastMin < 1 && sumMin >= 1) {
    sumMin -= gap;
    if (lastPreferred >= 1) reserved = gap;
  }
  if (lastPreferred < 1 && sumPreferred >= 1) sumPreferred -= gap;

  int32_t available = std::max(container->getClientWidth(), sumMin + reserved);
  int32_t extra = available - sumMin - reserved;
  if (extra >= 1 && sumMin + reserved < sumPreferred) {
    if (available < sumPreferred) {
      float ratio = static_cast<float>(extra) / static_cast<float>(sumPreferred - sumMin - reserved);
      for (uint32_t i = 0; i < n; ++i) {
        if (widths[i] >= preferred[i]) continue;
        // Truncation leaves a remainder: extra 10 over a shortfall of 30 gives ratio 1/3, so
        // shortfalls of 10 and 20 grow by 3 and 6, leaving 1.
        int32_t growth = static_cast<int32_t>(static_cast<float>(preferred[i] - widths[i]) * ratio);
        widths[i] += growth;
        extra -= growth;
      }
      // The remainder goes to the earliest children in one pass, each only up to its preferred
      // width.
      for (uint32_t i = 0; i < n && extra > 0; ++i) {
        int32_t growth = std::min(preferred[i], widths[i] + extra) - widths[i];
        widths[i] += growth;
        extra -= growth;
      }
    } else {
      widths = preferred;
      extra = available - sumPreferred;
    }
  }

  int32_t availableHeight = std::max(container->getClientHeight(), maxMinHeight);
  for (uint32_t i = 0; i < n; ++i) {
    IComponent* c = pass.child(i);
    // A child whose minimum height exceeds the row keeps that minimum.
    c->setSizeWithin(widths[i], std::max(availableHeight, c->getMinHeight()));
  }
  int32_t left = leadOf(alignment.horizontal, extra);
  int32_t previous = 0;
  for (uint32_t i = 0; i < n; ++i) {
    IComponent* c = pass.child(i);
    if (i > 0 && previous > 0) left += gap;
    c->setLocation(left, aligned(alignment.vertical, availableHeight, c->getHeight()));
    previous = c->getWidth();
    left += previous;
  }
  if (sizes) *sizes = ContentSizes{sumMin, maxMinHeight, sumPreferred, maxPreferredHeight};
}

// Sizes children against the line width, breaks them into lines greedily, grows them toward their
// preferred heights, and places each line with its own horizontal lead.
void layOutFlow(IContainer* container, const Alignment& alignment, ContentSizes* sizes) {
  Pass pass(container);
  uint32_t n = pass.count();
  if (n == 0) return;
  int32_t hGap = alignment.horizontalGap, vGap = alignment.verticalGap;
  int32_t maxMinWidth = 0, preferredWidth = 0;
  bool earlier = false;
  for (uint32_t i = 0; i < n; ++i) {
    IComponent* c = pass.child(i);
    int32_t minWidth = c->getMinWidth();
    maxMinWidth = std::max(maxMinWidth, minWidth);
    bool counts = c->isShowing() && minWidth > 0;
    // preferredWidth is everything on one line: preferred widths plus a gap before each later
    // showing child with a nonzero minimum.
    if (counts && earlier) preferredWidth += hGap;
    earlier = earlier || counts;
    preferredWidth += preferredWidthOf(c);
  }
  int32_t lineWidth = std::max(container->getClientWidth(), maxMinWidth);
  for (uint32_t i = 0; i < n; ++i) pass.child(i)->setSizeWithin(lineWidth, 0);

  // first and end bound a line's children as a half-open range; remaining goes negative when one
  // child is wider than the line.
  struct Line {
    uint32_t first;
    uint32_t end;
    int32_t remaining;
    int32_t height;
    int32_t preferred;
  };
  std::vector<Line> lines;
  Line line{0, 0, lineWidth, 0, 0};
  bool lineHasGapTaker = false;
  for (uint32_t i = 0; i < n; ++i) {
    IComponent* c = pass.child(i);
    int32_t width = c->getWidth();
    bool takesPart = takesPartInFlowGaps(c);
    int32_t gap = takesPart && lineHasGapTaker ? hGap : 0;
    // A child wraps only when the line already holds one and would overflow: width 100, gap 5,
    // widths 60 then 40 need 105, so 40 opens a new line.
    if (line.end > line.first && line.remaining - gap - width < 0) {
      lines.push_back(line);
      line = Line{i, i, lineWidth, 0, 0};
      lineHasGapTaker = false;
      gap = 0;
    }
    line.remaining -= gap + width;
    line.end = i + 1;
    lineHasGapTaker = lineHasGapTaker || takesPart;
    line.height = std::max(line.height, c->getHeight());
    line.preferred = std::max(line.preferred, std::max(c->getPreferredHeight(), c->getHeight()));
  }
  // The last line is always kept, so lines is never empty.
  lines.push_back(line);

  auto totalOf = [&](bool preferredHeights) {
    int32_t total = 0, previous = 0;
    for (const Line& l : lines) {
      int32_t h = preferredHeights ? l.preferred : l.height;
      if (previous > 0) total += vGap;
      total += h;
      previous = h;
    }
    return total;
  };
  int32_t minTotal = totalOf(false), preferredTotal = totalOf(true);
  int32_t extra = std::max(container->getClientHeight(), minTotal) - minTotal;
  if (extra > 0 && minTotal < preferredTotal) {
    float ratio = static_cast<float>(extra) / static_cast<float>(preferredTotal - minTotal);
    for (Line& l : lines) {
      int32_t tallest = 0;
      for (uint32_t i = l.first; i < l.end; ++i) {
        IComponent* c = pass.child(i);
        int32_t height = c->getHeight(), preferred = c->getPreferredHeight();
        if (height < preferred)
          c->setSizeWithin(lineWidth, height + static_cast<int32_t>(static_cast<float>(preferred - height) * ratio));
        tallest = std::max(tallest, c->getHeight());
      }
      // extra loses what the lines gained; truncation remainders are not handed out here.
      extra -= tallest - l.height;
      l.height = tallest;
    }
  }

  int32_t top = extra > 0 ? leadOf(alignment.vertical, extra) : 0;
  for (const Line& l : lines) {
    // Each line takes its own lead from its leftover width; an overfull line starts at 0.
    int32_t x = l.remaining > 0 ? leadOf(alignment.horizontal, l.remaining) : 0;
    bool gapTaker = false;
    for (uint32_t i = l.first; i < l.end; ++i) {
      IComponent* c = pass.child(i);
      bool takesPart = takesPartInFlowGaps(c);
      if (takesPart && gapTaker) x += hGap;
      gapTaker = gapTaker || takesPart;
      c->setLocation(x, top);
      x += c->getWidth();
    }
    top += l.height + vGap;
  }
  if (sizes) *sizes = ContentSizes{maxMinWidth, minTotal, preferredWidth, preferredTotal};
}

// Only showing children are measured, sized and placed; hidden ones keep their size and place. All
// share one area sized by the client area and the largest minimums.
void layOutPile(IContainer* container, const Alignment& alignment, ContentSizes* sizes) {
  Pass pass(container);
  uint32_t n = pass.count();
  if (n == 0) return;
  int32_t maxMinWidth = 0, maxPreferredWidth = 0;
  for (uint32_t i = 0; i < n; ++i) {
    IComponent* c = pass.child(i);
    if (!c->isShowing()) continue;
    maxMinWidth = std::max(maxMinWidth, c->getMinWidth());
    maxPreferredWidth = std::max(maxPreferredWidth, preferredWidthOf(c));
  }
  int32_t areaWidth = std::max(container->getClientWidth(), maxMinWidth);
  int32_t maxMinHeight = 0, maxPreferredHeight = 0;
  for (uint32_t i = 0; i < n; ++i) {
    IComponent* c = pass.child(i);
    if (!c->isShowing()) continue;
    c->setSizeWithin(areaWidth, 0);
    maxMinHeight = std::max(maxMinHeight, c->getMinHeight());
    maxPreferredHeight = std::max(maxPreferredHeight, preferredHeightOf(c));
  }
  int32_t areaHeight = std::max(container->getClientHeight(), maxMinHeight);
  for (uint32_t i = 0; i < n; ++i) {
    IComponent* c = pass.child(i);
    if (!c->isShowing()) continue;
    int32_t preferred = c->getPreferredHeight();
    // A child below its preference is stretched to the larger of the area's height and its
    // preference; one already there keeps its height.
    if (c->getHeight() < preferred) c->setSizeWithin(c->getWidth(), std::max(areaHeight, preferred));
    // A child larger than the area sits at 0 on that axis.
    c->setLocation(aligned(alignment.horizontal, areaWidth, c->getWidth()),
                   aligned(alignment.vertical, areaHeight, c->getHeight()));
  }
  if (sizes) *sizes = ContentSizes{maxMinWidth, maxMinHeight, maxPreferredWidth, maxPreferredHeight};
}

}  // namespace s::gui::layout
