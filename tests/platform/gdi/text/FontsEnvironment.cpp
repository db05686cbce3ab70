// Every text test draws with the pinned fonts.
#include "support/PinnedFonts.h"
