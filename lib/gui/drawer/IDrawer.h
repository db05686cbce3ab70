// The root of every drawer: a pooled object that paints one kind of control into the control's
// off-screen image and keeps nothing of it between paints.
#pragma once

#include <win/gdi.h>

#include "base/IObject.h"
#include "base/thread/IPoolable.h"

namespace s::gui::drawer {

class IDrawer : public s::base::IObject, public s::thread::IPoolable {};

}  // namespace s::gui::drawer
