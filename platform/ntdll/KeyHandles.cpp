/*
 * Wraps each key handle's Entry in a kernel object that lives in the shared handle table. Each
 * later call looks the handle up, checks its type, hive generation and rights, and answers the key
 * id. Entries are copied in and out, so a call keeps no reference to the object.
 */
#include "ntdll/KeyHandles.h"

#include <new>

#include "kernel/handle/HandleTable.h"
#include "kernel/handle/KernelObject.h"

namespace platform::ntdll {

namespace {

using platform::kernel::handle::HandleTable;
using platform::kernel::handle::KernelObject;

// The destructor is private, so the object is freed only by releasing its references.
class KeyObject final : public KernelObject {
 public:
  explicit KeyObject(const KeyHandles::Entry& entry) : entry_(entry) {}
  const KeyHandles::Entry& entry() const { return entry_; }

 private:
  ~KeyObject() override = default;
  KeyHandles::Entry entry_;
};

}  // namespace

KeyHandles& KeyHandles::instance() {
  static KeyHandles table;
  return table;
}

HANDLE KeyHandles::add(const Entry& entry) {
  // With nothrow, a failed allocation becomes a null handle instead of an exception.
  auto* key = new (std::nothrow) KeyObject(entry);
  if (!key) return nullptr;
  HANDLE handle = HandleTable::insert(key);
  // When the table refuses the object, the creating reference is dropped here.
  if (!handle) key->releaseReference();
  return handle;
}

NTSTATUS KeyHandles::keyOf(HANDLE handle, uint64_t generation, ACCESS_MASK needed, int64_t& keyId) {
  KernelObject* object = HandleTable::lookup(handle);
  // A handle to any other kind of kernel object fails the cast and counts as invalid; the lookup's
  // reference is released on both paths.
  auto* key = dynamic_cast<KeyObject*>(object);
  if (!key) {
    if (object) object->releaseReference();
    return STATUS_INVALID_HANDLE;
  }
  // The entry is copied before the reference is released, since nothing shown keeps the object
  // alive after that.
  const Entry entry = key->entry();
  key->releaseReference();
  // The generation is checked before the rights, so a stale handle is invalid even when its rights
  // would suffice.
  if (entry.generation != generation) return STATUS_INVALID_HANDLE;
  if ((entry.access & needed) != needed) return STATUS_ACCESS_DENIED;
  keyId = entry.keyId;
  return STATUS_SUCCESS;
}

NTSTATUS KeyHandles::open(const Hive::Session& session, HANDLE handle, ACCESS_MASK needed, int64_t& keyId) {
  if (!NT_SUCCESS(session.status())) return session.status();
  return instance().keyOf(handle, session.generation(), needed, keyId);
}

}  // namespace platform::ntdll
