// The icons of the process, kept under handles so that an icon made on one thread can be shown by a
// window of another. Each icon owns a copy of its picture; the bitmaps it was made from stay theirs.
#pragma once

#include "handles/HandleTable.h"
#include "user/icons/IconPixels.h"

#include <memory>
#include <mutex>

namespace platform::user::icons {

struct Icon {
  bool isIcon = true;
  DWORD hotX = 0;
  DWORD hotY = 0;
  IconPixels pixels;
};

class IconStore {
 public:
  static IconStore& instance();

  // The new icon's handle; null when the table is full.
  HICON add(std::unique_ptr<Icon> icon);
  bool destroy(HICON icon);
  std::optional<Icon> copy(HICON icon) const;
  size_t count() const;

 private:
  IconStore() = default;

  mutable std::mutex mutex_;
  handles::HandleTable<Icon> table_;
};

}  // namespace platform::user::icons
