// Whether the system draws with visual styles (version 6 and later): the default face name and the
// status-bar face look different there. Read once per process.
#pragma once

namespace s::gui::win {

bool hasVisualStyles();

}  // namespace s::gui::win
