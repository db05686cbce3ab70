// A memory device context bound to an off-screen image: drawers paint into it, the control copies it
// to its window in one block transfer and gives it back, which gives a temporary image back too.
// Nothing keeps a MemDC between paints: its pool keeps none, so every one given back is destroyed
// with its memory context.
#pragma once

#include <framework/Dc.h>

#include "base/IObject.h"
#include "base/thread/IPoolable.h"

class CWnd;

namespace s::image::win {
class BufferedImage;
}

namespace s::gui::win {

class MemDC : public s::base::IObject, public s::thread::IPoolable, public CDC {
  S_CLASS_NAME(u"s_gui_win_MemDC")
  S_POOLED(MemDC)

 public:
  MemDC() = default;
  ~MemDC() override;

  s::image::win::BufferedImage* getImage() const { return image; }
  bool isOwningImage() const { return ownsImage; }

  // Selects the previous bitmap back and gives an owned image back to its pool.
  void reset() override;

 private:
  friend MemDC* makeMemDC(CWnd* window, s::image::win::BufferedImage* image, bool ownsImage);

  bool ownsImage = false;
  s::image::win::BufferedImage* image = nullptr;
  HGDIOBJ previousBitmap = nullptr;
};

// A memory context compatible with the window's (the screen's for a null window) with the image's
// bitmap selected into it; ownsImage gives the image back with the context. Null when no context
// can be made; the image then stays the caller's.
MemDC* makeMemDC(CWnd* window, s::image::win::BufferedImage* image, bool ownsImage);

}  // namespace s::gui::win
