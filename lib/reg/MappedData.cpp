/*
 * Maps path-and-name reads and writes onto registry keys below the store's root key. Every public
 * call enters the store's lock, then lookUp turns the path into current, either reusing it when
 * the path equals lastPath ignoring case or building a fresh key object through acquireKeyFor from
 * root's path. Getters only look a key up and answer the default when it is absent, while setters
 * go through ensurePath, which creates the key first. openRegistry must bind root before any
 * lookup can succeed, since acquireKeyFor answers null without it.
 */
#include "reg/MappedData.h"

#include "base/thread/EasyPooler.h"
#include "reg/win/RegDir.h"

namespace s::reg {

using s::reg::win::RegDir;

S_POOLED_IMPL(MappedData, s::thread::EasyPooler::kDefaultLimit)

MappedData::MappedData() { reset(); }

// Both the constructor and the destructor run reset, so a new store starts with no keys and a
// destroyed one gives back the key objects it still holds.
MappedData::~MappedData() { reset(); }

// Each key object is released before its pointer is cleared, so it is given back once; autoSave
// returns to off, so a reused store does not inherit it.
void MappedData::reset() {
  s::thread::ObjLocker::Scope guard(lock);
  if (current) current->release();
  if (root) root->release();
  current = nullptr;
  root = nullptr;
  scratch.freeMemory();
  lastPath.freeMemory();
  autoSave = false;
}

MappedData* MappedData::openRegistry(const char16_t* keyText) {
  MappedData* store = acquire();
  if (!store) return nullptr;
  s::thread::ObjLocker::Scope guard(store->lock);
  // Only a store without a root is bound, so a store that already has one keeps it and keyText is
  // then ignored; if no key object comes back, root stays null and every later lookup fails.
  if (!store->root) store->root = RegDir::acquireKey(IRegDir::kCurrentUser, keyText);
  store->lastPath.clear();
  if (store->current) store->current->release();
  // current is a second key object on the same key rather than root itself, because lookUp
  // releases current on every path change and must never release root.
  store->current = store->root ? RegDir::acquireKey(store->root->getRoot(), store->root->getPath()) : nullptr;
  return store;
}

RegDir* MappedData::acquireKeyFor(const char16_t* path) {
  if (!root) return nullptr;
  scratch.setText(root->getPath());
  if (path && path[0]) {
    // No separator is added when the root path is empty, so the built path never starts with a
    // backslash.
    if (scratch.length() > 0) scratch.appendChar(u'\\');
    // Only the appended part is rewritten: root path "Software\App" and path "win/main" give
    // "Software\App\win\main", and any "/" in the root path stays as it is.
    uint32_t start = scratch.length();
    scratch.appendText(path);
    // The registry reads "/" as part of a name; the store reads it as a separator.
    for (uint32_t i = start; i < scratch.length(); ++i)
      if (scratch.charAt(i) == u'/') *scratch.charPointer(i) = u'\\';
  }
  return RegDir::acquireKey(root->getRoot(), scratch.getText());
}

bool MappedData::lookUp(const char16_t* path, bool create) {
  if (!path) path = u"";
  // The cache hits only when a key object exists and lastPath equals path ignoring case, so "Win"
  // after "win" reuses the same object; any other path releases it and builds a new one.
  if (!current || !lastPath.regionMatchesIgnoreCase(0, path, 0, -1)) {
    lastPath.setText(path);
    if (current) current->release();
    current = acquireKeyFor(path);
    // A null key object leaves current null, so the next lookup rebuilds even for the same path.
    if (!current) return false;
  }
  // A key that is not open is created only on request, so findPath never adds keys to the hive.
  if (!current->isOpen() && create) current->create();
  return current->isOpen();
}

bool MappedData::ensurePath(const char16_t* path) {
  // The getters and setters already hold the lock when they call this, so the same thread enters
  // it a second time here.
  s::thread::ObjLocker::Scope guard(lock);
  return lookUp(path, true);
}

bool MappedData::findPath(const char16_t* path) {
  s::thread::ObjLocker::Scope guard(lock);
  return lookUp(path, false);
}

void MappedData::removePath(const char16_t* path) {
  s::thread::ObjLocker::Scope guard(lock);
  if (!path) path = u"";
  // The empty path would name the store's own key; the store never deletes itself.
  if (path[0] == 0) return;
  // lastPath is set even when the key is missing, so a later lookup of the same path reuses the
  // unopened key object; after a delete current is null, which forces the next lookup to rebuild.
  lastPath.setText(path);
  if (current) current->release();
  current = acquireKeyFor(path);
  if (current && current->isOpen()) {
    current->deleteKey(true);
    current->release();
    current = nullptr;
  }
  saveWhenAuto();
}

bool MappedData::hasValue(const char16_t* path, const char16_t* name) {
  s::thread::ObjLocker::Scope guard(lock);
  // findPath answering true means current is non-null and open, so the call after && is reached
  // only in that case.
  return findPath(path) && current->queryValue(name, nullptr, nullptr, IRegDir::kAnyType);
}

#define S_REG_MAPPED_GETTER(Type, Name)                                                       \
  Type MappedData::Name(const char16_t* path, const char16_t* name, Type defaultValue) {       \
    s::thread::ObjLocker::Scope guard(lock);                                                  \
    return findPath(path) ? current->Name(name, defaultValue) : defaultValue;                 \
  }
S_REG_MAPPED_GETTER(uint8_t, getU8)
S_REG_MAPPED_GETTER(uint16_t, getU16)
S_REG_MAPPED_GETTER(uint32_t, getU32)
S_REG_MAPPED_GETTER(uint64_t, getU64)
S_REG_MAPPED_GETTER(int8_t, getI8)
S_REG_MAPPED_GETTER(int16_t, getI16)
S_REG_MAPPED_GETTER(int32_t, getI32)
S_REG_MAPPED_GETTER(int64_t, getI64)
S_REG_MAPPED_GETTER(float, getFloat)
S_REG_MAPPED_GETTER(double, getDouble)
S_REG_MAPPED_GETTER(bool, getBool)
#undef S_REG_MAPPED_GETTER

const char16_t* MappedData::getString(const char16_t* path, const char16_t* name, const char16_t* defaultValue,
                                      bool* expandable, bool expand) {
  s::thread::ObjLocker::Scope guard(lock);
  // Cleared first, so a caller sees false when the key is missing and the default comes back.
  if (expandable) *expandable = false;
  return findPath(path) ? current->getString(name, defaultValue, expandable, expand) : defaultValue;
}

MappedData::StrArray* MappedData::getStringArray(const char16_t*, const char16_t*) { return nullptr; }

MappedData::ArrayU08* MappedData::getBytes(const char16_t* path, const char16_t* name, ArrayU08* bytes) {
  s::thread::ObjLocker::Scope guard(lock);
  return findPath(path) ? current->getBytes(name, bytes) : nullptr;
}

void MappedData::removeValue(const char16_t* path, const char16_t* name) {
  s::thread::ObjLocker::Scope guard(lock);
  // findPath does not create the key, so a missing path removes nothing; saveWhenAuto runs either
  // way.
  if (findPath(path)) current->removeValue(name);
  saveWhenAuto();
}

// Every setter creates the whole key path before writing, so writing under "a/b" first makes a and
// a\b when they are absent.
#define S_REG_MAPPED_SETTER(Type, Name)                                                 \
  void MappedData::Name(const char16_t* path, const char16_t* name, Type value) {       \
    s::thread::ObjLocker::Scope guard(lock);                                            \
    if (ensurePath(path)) current->Name(name, value);                                   \
    saveWhenAuto();                                                                     \
  }
S_REG_MAPPED_SETTER(uint8_t, setU8)
S_REG_MAPPED_SETTER(uint16_t, setU16)
S_REG_MAPPED_SETTER(uint32_t, setU32)
S_REG_MAPPED_SETTER(uint64_t, setU64)
S_REG_MAPPED_SETTER(int8_t, setI8)
S_REG_MAPPED_SETTER(int16_t, setI16)
S_REG_MAPPED_SETTER(int32_t, setI32)
S_REG_MAPPED_SETTER(int64_t, setI64)
S_REG_MAPPED_SETTER(float, setFloat)
S_REG_MAPPED_SETTER(double, setDouble)
S_REG_MAPPED_SETTER(bool, setBool)
S_REG_MAPPED_SETTER(const char16_t*, setString)
S_REG_MAPPED_SETTER(const char16_t*, setExpandString)
S_REG_MAPPED_SETTER(const ArrayU08*, setBytes)
#undef S_REG_MAPPED_SETTER

void MappedData::setStringArray(const char16_t*, const char16_t*, const StrArray*) { saveWhenAuto(); }

}  // namespace s::reg
