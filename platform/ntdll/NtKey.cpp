// The native key services: creating, opening, deleting, renaming, querying and enumerating keys. Each
// call is one transaction on the hive; a handle whose key was deleted answers STATUS_KEY_DELETED.
#include <win/ntdll.h>

#include <memory>
#include <optional>
#include <vector>

#include "ntdll/Hive.h"
#include "ntdll/KeyAccess.h"
#include "ntdll/KeyCall.h"
#include "ntdll/KeyHandles.h"
#include "ntdll/KeyInfo.h"
#include "ntdll/KeyStore.h"
#include "ntdll/RegistryName.h"
#include "ntdll/Transaction.h"
#include "ntdll/Utf16.h"

using platform::ntdll::Hive;
using platform::ntdll::KeyAccess;
using platform::ntdll::KeyCall;
using platform::ntdll::KeyHandles;
using platform::ntdll::KeyRecord;
using platform::ntdll::KeyStore;
using platform::ntdll::RegistryName;
using platform::ntdll::Transaction;

namespace {

// What a call on a key named by object attributes begins with: the name parsed into segments and, only
// for a well-formed name, a session on the hive and the key the name starts from (the root directory's
// key, or \Registry for an absolute name). A hive that is not usable is left for the call's transaction
// to report.
class NamedKey {
 public:
  // status_ starts as the result of parsing the name. If parsing fails, no session is opened and
  // session() must not be used. The root handle is turned into its key id in start_ with no access
  // required, and only once the session itself opened.
  explicit NamedKey(POBJECT_ATTRIBUTES attributes)
      : status_(RegistryName::path(attributes->ObjectName, attributes->RootDirectory != nullptr, segments_)) {
    if (!NT_SUCCESS(status_)) return;
    session_.emplace();
    if (NT_SUCCESS(session_->status()) && attributes->RootDirectory)
      status_ = KeyHandles::open(*session_, attributes->RootDirectory, 0, start_);
  }

  NTSTATUS status() const { return status_; }
  Hive::Session& session() { return *session_; }
  const std::vector<RegistryName>& segments() const { return segments_; }
  // Returned by reference, so NtCreateKey can reopen the root handle with KEY_CREATE_SUB_KEY and
  // write the same id back.
  int64_t& start() { return start_; }

  // Looks the whole name up in one read transaction (which needs no write lock); where the path first
  // goes missing is told through missingAt.
  NTSTATUS find(int64_t& id, size_t* missingAt = nullptr) {
    Transaction read(*session_, Transaction::Kind::Read);
    if (!NT_SUCCESS(read.status())) return read.status();
    KeyStore store(*session_);
    // The start key is checked first, so a root handle whose key was deleted gives
    // STATUS_KEY_DELETED, not name-not-found from the walk.
    NTSTATUS status = store.exists(start_);
    if (NT_SUCCESS(status)) status = store.resolve(start_, segments_, segments_.size(), id, missingAt);
    return read.finish(status);
  }

  // Hands the caller a new handle to the key.
  NTSTATUS handOut(int64_t keyId, ACCESS_MASK desired, PHANDLE keyHandle) {
    KeyHandles::Entry entry;
    entry.keyId = keyId;
    // The handle gets whatever KeyAccess::grant derives from the desired mask, together with the
    // session's generation.
    entry.access = KeyAccess::grant(desired);
    entry.generation = session_->generation();
    *keyHandle = KeyHandles::instance().add(entry);
    // add returns a null handle when it cannot take the entry.
    return *keyHandle ? STATUS_SUCCESS : STATUS_INSUFFICIENT_RESOURCES;
  }

 private:
  std::vector<RegistryName> segments_;
  NTSTATUS status_;
  std::optional<Hive::Session> session_;
  int64_t start_ = Hive::kRegistryKey;
};

}  // namespace

NTSTATUS NTAPI NtOpenKey(PHANDLE keyHandle, ACCESS_MASK desiredAccess, POBJECT_ATTRIBUTES attributes) {
  if (!keyHandle || !attributes) return STATUS_ACCESS_VIOLATION;
  *keyHandle = nullptr;
  NamedKey named(attributes);
  if (!NT_SUCCESS(named.status())) return named.status();
  int64_t id = 0;
  NTSTATUS status = named.find(id);
  if (!NT_SUCCESS(status)) return status;
  return named.handOut(id, desiredAccess, keyHandle);
}

NTSTATUS NTAPI NtCreateKey(PHANDLE keyHandle, ACCESS_MASK desiredAccess, POBJECT_ATTRIBUTES attributes,
                           ULONG /*titleIndex*/, PUNICODE_STRING keyClass, ULONG createOptions,
                           PULONG disposition) {
  if (!keyHandle || !attributes) return STATUS_ACCESS_VIOLATION;
  *keyHandle = nullptr;
  constexpr ULONG kKnownOptions =
      REG_OPTION_VOLATILE | REG_OPTION_CREATE_LINK | REG_OPTION_BACKUP_RESTORE | REG_OPTION_OPEN_LINK;
  // Any bit outside the four known options is refused before the hive is touched.
  if (createOptions & ~kKnownOptions) return STATUS_INVALID_PARAMETER;
  // Every key of this registry persists; volatile keys and symbolic links are not offered.
  if (createOptions & (REG_OPTION_VOLATILE | REG_OPTION_CREATE_LINK)) return STATUS_NOT_SUPPORTED;
  std::string classBytes;
  if (keyClass) {
    if (!RegistryName::wellFormed(keyClass)) return STATUS_INVALID_PARAMETER;
    // The class is kept as its raw UTF-16 bytes, Length bytes with no terminator.
    classBytes.assign(reinterpret_cast<const char*>(keyClass->Buffer), keyClass->Length);
  }
  NamedKey named(attributes);
  if (!NT_SUCCESS(named.status())) return named.status();
  const std::vector<RegistryName>& segments = named.segments();
  int64_t id = 0;
  size_t missingAt = 0;
  // Most calls find the key already there.
  NTSTATUS status = named.find(id, &missingAt);
  // Found in the read transaction: no write lock is taken and the disposition reports an existing
  // key.
  if (NT_SUCCESS(status)) {
    if (disposition) *disposition = REG_OPENED_EXISTING_KEY;
    return named.handOut(id, desiredAccess, keyHandle);
  }
  // A key is created only when the last segment alone is missing. For A\B\C with B missing,
  // missingAt is 1 and 1 + 1 != 3, so not-found is returned and no intermediate keys are made.
  if (status != STATUS_OBJECT_NAME_NOT_FOUND || missingAt + 1 != segments.size()) return status;

  // The path is walked again under the write lock, because the tree may have changed since the
  // read transaction ended; if the key appeared meanwhile, findChild finds it and the disposition
  // stays REG_OPENED_EXISTING_KEY.
  Transaction write(named.session(), Transaction::Kind::Write);
  if (!NT_SUCCESS(write.status())) return write.status();
  KeyStore store(named.session());
  ULONG outcome = REG_OPENED_EXISTING_KEY;
  int64_t parent = 0;
  status = store.exists(named.start());
  if (NT_SUCCESS(status)) status = store.resolve(named.start(), segments, segments.size() - 1, parent);
  if (NT_SUCCESS(status)) {
    status = store.findChild(parent, segments.back().folded, id);
    if (status == STATUS_OBJECT_NAME_NOT_FOUND) {
      bool mayCreate = !store.refusesChildren(parent);
      // Creating directly below a root handle's key needs KEY_CREATE_SUB_KEY on that handle;
      // longer relative paths are not checked against it.
      if (mayCreate && attributes->RootDirectory && segments.size() == 1)
        mayCreate = NT_SUCCESS(
            KeyHandles::open(named.session(), attributes->RootDirectory, KEY_CREATE_SUB_KEY, named.start()));
      status = mayCreate ? store.createChild(parent, segments.back(), classBytes, id) : STATUS_ACCESS_DENIED;
      // Set even when creation was refused, but only reported after finish succeeds.
      outcome = REG_CREATED_NEW_KEY;
    }
  }
  status = write.finish(status);
  if (!NT_SUCCESS(status)) return status;
  if (disposition) *disposition = outcome;
  // The handle is made after the write transaction has ended.
  return named.handOut(id, desiredAccess, keyHandle);
}

NTSTATUS NTAPI NtFlushKey(HANDLE keyHandle) {
  // Every transaction is committed with a full sync already; flushing only confirms the key is there.
  KeyCall call(keyHandle, 0);
  if (!NT_SUCCESS(call.begin(Transaction::Kind::Read))) return call.status();
  return call.finish(call.store().exists(call.keyId()));
}

NTSTATUS NTAPI NtDeleteKey(HANDLE keyHandle) {
  KeyCall call(keyHandle, DELETE);
  if (!NT_SUCCESS(call.begin(Transaction::Kind::Write))) return call.status();
  KeyStore& store = call.store();
  const int64_t id = call.keyId();
  KeyRecord key;
  NTSTATUS status = store.record(id, key);
  // The steps run in order and each one runs only if the earlier ones succeeded: protected check,
  // child check, removal, then the parent's timestamp. A key with sub-keys fails with
  // STATUS_CANNOT_DELETE.
  if (NT_SUCCESS(status) && store.isProtected(key)) status = STATUS_CANNOT_DELETE;
  bool children = false;
  if (NT_SUCCESS(status)) status = store.hasChildren(id, children);
  if (NT_SUCCESS(status) && children) status = STATUS_CANNOT_DELETE;
  if (NT_SUCCESS(status)) status = store.remove(id);
  if (NT_SUCCESS(status)) status = store.touch(key.parent);
  return call.finish(status);
}

NTSTATUS NTAPI NtRenameKey(HANDLE keyHandle, PUNICODE_STRING newName) {
  if (!newName) return STATUS_ACCESS_VIOLATION;
  if (!RegistryName::wellFormed(newName)) return STATUS_INVALID_PARAMETER;
  RegistryName name;
  // The new name is checked and reduced to a single segment before the handle is used, so a bad
  // name fails without a transaction.
  NTSTATUS status = RegistryName::keySegment(newName->Buffer, newName->Length / 2, name);
  if (!NT_SUCCESS(status)) return status;
  KeyCall call(keyHandle, KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
  if (!NT_SUCCESS(call.begin(Transaction::Kind::Write))) return call.status();
  KeyStore& store = call.store();
  const int64_t id = call.keyId();
  KeyRecord key;
  status = store.record(id, key);
  if (NT_SUCCESS(status) && store.isProtected(key)) status = STATUS_ACCESS_DENIED;
  if (NT_SUCCESS(status)) {
    int64_t sibling = 0;
    status = store.findChild(key.parent, name.folded, sibling);
    // A match on the key itself, as when only the case changes, goes on to rename; a match on
    // another sibling is a collision.
    if (NT_SUCCESS(status) && sibling != id) {
      status = STATUS_OBJECT_NAME_COLLISION;
    } else if (NT_SUCCESS(status) || status == STATUS_OBJECT_NAME_NOT_FOUND) {
      status = store.rename(id, name);
    }
  }
  return call.finish(status);
}

NTSTATUS NTAPI NtQueryKey(HANDLE keyHandle, KEY_INFORMATION_CLASS infoClass, PVOID keyInformation, ULONG length,
                          PULONG resultLength) {
  // KeyNameInformation needs no access right; every other class needs KEY_QUERY_VALUE.
  KeyCall call(keyHandle, infoClass == KeyNameInformation ? 0 : KEY_QUERY_VALUE);
  if (!NT_SUCCESS(call.begin(Transaction::Kind::Read))) return call.status();
  KeyRecord key;
  std::unique_ptr<platform::ntdll::InfoImage> image;
  NTSTATUS status = call.store().record(call.keyId(), key);
  if (NT_SUCCESS(status)) status = platform::ntdll::KeyInfo::build(call.store(), key, infoClass, image);
  status = call.finish(status);
  if (!NT_SUCCESS(status)) return status;
  // The image is built inside the transaction and copied to the caller's buffer only after it has
  // ended.
  return image->deliver(keyInformation, length, resultLength);
}

NTSTATUS NTAPI NtEnumerateKey(HANDLE keyHandle, ULONG index, KEY_INFORMATION_CLASS infoClass, PVOID keyInformation,
                              ULONG length, PULONG resultLength) {
  // Name information is refused for enumeration before the handle is looked at.
  if (infoClass == KeyNameInformation) return STATUS_INVALID_PARAMETER;
  KeyCall call(keyHandle, KEY_ENUMERATE_SUB_KEYS);
  if (!NT_SUCCESS(call.begin(Transaction::Kind::Read))) return call.status();
  KeyRecord child;
  std::unique_ptr<platform::ntdll::InfoImage> image;
  // Checking the key first makes a deleted key give STATUS_KEY_DELETED, not
  // STATUS_NO_MORE_ENTRIES.
  NTSTATUS status = call.store().exists(call.keyId());
  if (NT_SUCCESS(status)) status = call.store().childAt(call.keyId(), index, child);
  if (NT_SUCCESS(status)) status = platform::ntdll::KeyInfo::build(call.store(), child, infoClass, image);
  status = call.finish(status);
  // Any status other than STATUS_SUCCESS itself, even a non-error one, returns before the image is
  // used.
  if (status != STATUS_SUCCESS) return status;
  return image->deliver(keyInformation, length, resultLength);
}
