// Pictures painted on one thread in one go reach the display together. Showing a window paints the
// frame and then each child in turn, and every EndPaint used to hand its rectangle to the display at
// once: a window of thirty controls cost thirty presents, each a request (and with shared memory a
// round trip) to the X server. While a batch is open on a thread, the areas its paints finish are
// gathered per top-level window and presented when the batch closes.
//
// A batch is open within UpdateWindow and RedrawWindow's immediate painting, and from the moment the
// thread's queue hands out a WM_PAINT until the thread next looks at its queue for anything else,
// finds it empty or waits: what a thread has painted is on the screen before it waits for anything,
// and what it painted for another thread's message before that thread has its answer.
#pragma once

#include "gdi/Region.h"

#include <win/user.h>

#include <utility>
#include <vector>

namespace platform::user {

class PresentBatch {
 public:
  // Opens a batch for the lifetime of the object; batches nest, and the outermost presents.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // A batch of its own for handling a message another thread sent: what the handler paints is
  // presented before the sender hears the answer (a sender's RedrawWindow returns with the picture on
  // the screen), apart from whatever this thread had gathered before, which waits as it did.
  class Isolated {
   public:
    Isolated();
    ~Isolated();
    Isolated(const Isolated&) = delete;
    Isolated& operator=(const Isolated&) = delete;

   private:
    int depth_;
    bool paintCycle_;
    std::vector<std::pair<HWND, gdi::Region>> areas_;
  };

  // Presents `surfaceArea` of the top-level window `root` now, or with the thread's open batch.
  // Called with the window manager's lock held.
  static void present(HWND root, const gdi::Region& surfaceArea);

  // The queue handed out a WM_PAINT: the paints that follow are gathered until the cycle ends.
  static void beginPaintCycle();
  // The thread looks at its queue for something other than painting, or is about to wait.
  static void endPaintCycle();
};

}  // namespace platform::user
