#include "shellmenu/MenuLock.h"

#include <win/codepage.h>
#include <win/crt.h>
#include <win/file.h>
#include <win/process.h>
#include <win/thread.h>
#include <win/time.h>

#include "base/col/_array/ArrayP.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "reg/win/RegDir.h"
#include "shellmenu/BridgeKey.h"
#include "shellmenu/UnixTime.h"

namespace s::shell::server01 {

namespace {

using s::reg::IRegDir;
using s::reg::win::RegDir;
using s::str::strbuffer::StrBuffer;

// A claim that names no validity of its own counts for this long.
constexpr uint32_t kDefaultValidSeconds = 5;
constexpr uint32_t kRetryMilliseconds = 500;

// A key object on Lock\<entry>; the caller releases it.
RegDir* acquireEntryKey(uint32_t entry) {
  StrBuffer* path = StrBuffer::acquireText(kLockKey);
  if (!path) return nullptr;
  path->appendChar(u'\\');
  path->appendU32(entry);
  RegDir* key = RegDir::acquireKey(IRegDir::kCurrentUser, path->getText());
  path->release();
  return key;
}

// How many sub-keys the lock key has; with `clearStale`, the claims that are stale at `now` against
// the lock time `taken` are deleted first and only the valid ones are counted.
uint32_t countClaims(RegDir* lock, bool clearStale, uint32_t taken, uint32_t now) {
  s::col::_array::ArrayP* entries = lock->getSubKeys();
  if (!entries) return 0;
  uint32_t count = 0;
  for (uint32_t i = 0; i < entries->size(); ++i) {
    auto* entry = static_cast<RegDir*>(entries->get(i));
    if (clearStale) {
      const uint64_t valid = entry->getU32(u"ValidSec", kDefaultValidSeconds);
      if (now < taken || static_cast<uint64_t>(taken) + valid < now) {
        entry->deleteKey(true);
        continue;
      }
    }
    ++count;
  }
  entries->release();
  return count;
}

enum class Attempt { kTaken, kBusy, kFailed };

// One attempt at a free lock: stamp it, add the claim, and keep it if the claim is the only one. A
// registry that refuses the claim fails the attempt for good: waiting would never end.
Attempt tryTake(RegDir* lock, uint32_t entry, uint32_t validSeconds) {
  if (lock->setU32(u"", unixTimeNow()) != 0) return Attempt::kFailed;
  RegDir* claim = acquireEntryKey(entry);
  if (!claim) return Attempt::kFailed;
  const bool claimed = claim->setU32(u"ValidSec", validSeconds) == 0;
  claim->release();
  if (!claimed) return Attempt::kFailed;
  return countClaims(lock, false, 0, 0) == 1 ? Attempt::kTaken : Attempt::kBusy;
}

// The moment (Unix time) until which the valid claims of others hold the lock, or 0 when none does.
uint32_t heldUntil(RegDir* lock, uint32_t entry) {
  const uint32_t taken = lock->getU32(u"", 0);
  const uint32_t now = unixTimeNow();
  s::col::_array::ArrayP* entries = lock->getSubKeys();
  if (!entries || taken == 0 || now < taken) {
    if (entries) entries->release();
    return 0;
  }
  StrBuffer* own = StrBuffer::acquire();
  if (own) own->appendU32(entry);
  uint64_t until = 0;
  for (uint32_t i = 0; i < entries->size(); ++i) {
    auto* claim = static_cast<RegDir*>(entries->get(i));
    StrBuffer* name = claim->getName(nullptr, false);
    const bool mine = own && name && _wcsicmp(name->getText(), own->getText()) == 0;
    if (name) name->release();
    if (mine) continue;
    const uint64_t end = static_cast<uint64_t>(taken) + claim->getU32(u"ValidSec", kDefaultValidSeconds);
    if (end >= now && end > until) until = end;
  }
  if (own) own->release();
  entries->release();
  return until > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(until);
}

// One line on standard error: another process holds the lock, and until when its claim is valid.
void tellWaiting(uint32_t until) {
  char16_t line[160];
  SYSTEMTIME local = {};
  FILETIME utc, zoned;
  const uint64_t units = (static_cast<uint64_t>(until) + 11644473600ull) * 10000000ull;
  utc.dwLowDateTime = static_cast<DWORD>(units);
  utc.dwHighDateTime = static_cast<DWORD>(units >> 32);
  if (until != 0 && FileTimeToLocalFileTime(&utc, &zoned) && FileTimeToSystemTime(&zoned, &local))
    _snwprintf(line, sizeof line / sizeof line[0],
               u"vesper: waiting for the context-menu lock held by another process; its claim is valid until "
               u"%02u:%02u:%02u\n",
               local.wHour, local.wMinute, local.wSecond);
  else
    _snwprintf(line, sizeof line / sizeof line[0],
               u"vesper: waiting for the context-menu lock held by another process\n");
  char text[320];
  int bytes = WideCharToMultiByte(CP_UTF8, 0, line, -1, text, sizeof text, nullptr, nullptr);
  DWORD written = 0;
  if (bytes > 1) WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(bytes - 1), &written, nullptr);
}

}  // namespace

bool acquireLock(uint32_t entry, uint32_t validSeconds) {
  bool told = false;
  for (;;) {
    RegDir* lock = RegDir::acquireKey(IRegDir::kCurrentUser, kLockKey);
    if (!lock) return false;
    const bool free = lock->getU32(u"", 0) == 0;
    const Attempt attempt = free ? tryTake(lock, entry, validSeconds) : Attempt::kBusy;
    if (attempt == Attempt::kBusy && !told) {
      const uint32_t until = heldUntil(lock, entry);
      // Only a valid claim of another process makes a wait worth telling.
      if (until != 0) {
        tellWaiting(until);
        told = true;
      }
    }
    lock->release();
    if (attempt == Attempt::kTaken) return true;
    if (attempt == Attempt::kFailed) {
      releaseLock(entry);
      return false;
    }
    if (!releaseLock(entry)) Sleep(kRetryMilliseconds);
  }
}

bool releaseLock(uint32_t entry) {
  RegDir* claim = acquireEntryKey(entry);
  if (claim) {
    claim->deleteKey(true);
    claim->release();
  }
  RegDir* lock = RegDir::acquireKey(IRegDir::kCurrentUser, kLockKey);
  if (!lock) return false;
  const uint32_t now = unixTimeNow();
  uint32_t taken = lock->getU32(u"", 0);
  if (taken == 0) taken = now;
  const bool othersHold = countClaims(lock, true, taken, now) > 0;
  if (!othersHold) lock->setU32(u"", 0);
  lock->release();
  return !othersHold;
}

uint32_t lockEntryOfThisProcess() { return GetCurrentProcessId(); }

bool stampLastUpdate() {
  RegDir* bridge = RegDir::acquireKey(IRegDir::kCurrentUser, kBridgeKey);
  if (!bridge) return false;
  const bool written = bridge->setU32(u"LastUpdate", unixTimeNow()) == 0;
  bridge->release();
  return written;
}

}  // namespace s::shell::server01
