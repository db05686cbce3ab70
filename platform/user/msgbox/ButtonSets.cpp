/*
 * Maps a message-box type to its buttons through a fixed table indexed by the MB_TYPEMASK bits,
 * picks the default button from the MB_DEFMASK bits, and gives each answer the caption shown on
 * its button.
 */
#include "user/msgbox/ButtonSets.h"

namespace platform::user::msgbox {

namespace {

// The position of each entry is its MB_TYPEMASK value, so the order must follow the MB_ constants
// noted beside them; an escapeAnswer of 0 means Escape gives no answer.
const ButtonSet kButtonSets[] = {
    {1, {IDOK, 0, 0}, IDOK},                                // MB_OK
    {2, {IDOK, IDCANCEL, 0}, IDCANCEL},                     // MB_OKCANCEL
    {3, {IDABORT, IDRETRY, IDIGNORE}, 0},                   // MB_ABORTRETRYIGNORE
    {3, {IDYES, IDNO, IDCANCEL}, IDCANCEL},                 // MB_YESNOCANCEL
    {2, {IDYES, IDNO, 0}, 0},                               // MB_YESNO
    {2, {IDRETRY, IDCANCEL, 0}, IDCANCEL},                  // MB_RETRYCANCEL
    {3, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDCANCEL},      // MB_CANCELTRYCONTINUE
};

}  // namespace

bool ButtonSets::forType(UINT type, ButtonSet* out) {
  UINT set = type & MB_TYPEMASK;
  // Any set value from 7 up is refused instead of being read past the table.
  if (set >= sizeof kButtonSets / sizeof kButtonSets[0]) return false;
  *out = kButtonSets[set];
  return true;
}

int ButtonSets::defaultIndex(UINT type, const ButtonSet& set) {
  // The default bits shifted down give 0 for the first button, 1 for MB_DEFBUTTON2 and so on;
  // MB_DEFBUTTON3 on an OK/Cancel set gives 2, which is not below the count 2, so the first button
  // is used.
  int index = static_cast<int>((type & MB_DEFMASK) >> 8);
  return index < set.count ? index : 0;
}

const char16_t* ButtonSets::caption(int answer) {
  switch (answer) {
    case IDOK: return u"OK";
    case IDCANCEL: return u"Cancel";
    case IDABORT: return u"&Abort";
    case IDRETRY: return u"&Retry";
    case IDIGNORE: return u"&Ignore";
    case IDYES: return u"&Yes";
    case IDNO: return u"&No";
    case IDTRYAGAIN: return u"&Try Again";
    case IDCONTINUE: return u"&Continue";
    // Unknown answers get an empty caption.
    default: return u"";
  }
}

}  // namespace platform::user::msgbox
