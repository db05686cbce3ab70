// GlobalAddAtomW, GlobalFindAtomW, GlobalDeleteAtom and GlobalGetAtomNameW on the process's table.
#include <win/error.h>
#include <win/hotkey.h>

#include "atom/AtomTable.h"

#include <algorithm>

using platform::atom::AtomTable;
using platform::atom::integerAtom;

namespace {

// The answer for a name that needs no table: a missing name or a bad "#number" fails, a good one is
// its own atom. Answers false for a real name, which the caller looks up.
bool answeredWithoutTable(LPCWSTR name, ATOM* answer) {
  *answer = 0;
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return true;
  }
  bool valid = true;
  WORD number = integerAtom(name, &valid);
  if (!valid) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return true;
  }
  *answer = number;
  return number != 0;
}

}  // namespace

ATOM WINAPI GlobalAddAtomW(LPCWSTR name) {
  if (ATOM answer; answeredWithoutTable(name, &answer)) return answer;
  ATOM atom = AtomTable::global().add(name);
  if (!atom) SetLastError(ERROR_INVALID_PARAMETER);
  return atom;
}

ATOM WINAPI GlobalFindAtomW(LPCWSTR name) {
  if (ATOM answer; answeredWithoutTable(name, &answer)) return answer;
  ATOM atom = AtomTable::global().find(name);
  if (!atom) SetLastError(ERROR_FILE_NOT_FOUND);
  return atom;
}

ATOM WINAPI GlobalDeleteAtom(ATOM atom) {
  if (AtomTable::global().remove(atom)) return 0;
  SetLastError(ERROR_INVALID_HANDLE);
  return atom;
}

UINT WINAPI GlobalGetAtomNameW(ATOM atom, LPWSTR buffer, int size) {
  std::u16string name = AtomTable::global().name(atom);
  if (name.empty() || !buffer || size <= 0) {
    SetLastError(name.empty() ? ERROR_INVALID_HANDLE : ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
  std::copy_n(name.data(), n, buffer);
  buffer[n] = 0;
  return static_cast<UINT>(n);
}
