// What every call on an open key begins with: a session on the hive, the key the handle names (checked
// for the rights the call needs) and, once the call starts one, its transaction. Declared first in the
// call, it holds the hive for the call's whole length.
#pragma once

#include <win/ntdll.h>

#include <cstdint>
#include <optional>

#include "ntdll/Hive.h"
#include "ntdll/KeyHandles.h"
#include "ntdll/KeyStore.h"
#include "ntdll/Transaction.h"

namespace platform::ntdll {

class KeyCall {
 public:
  KeyCall(HANDLE handle, ACCESS_MASK needed) : status_(KeyHandles::open(session_, handle, needed, keyId_)) {}
  KeyCall(const KeyCall&) = delete;
  KeyCall& operator=(const KeyCall&) = delete;

  // STATUS_SUCCESS while the handle names a key with the rights needed and the transaction, if begun, started.
  NTSTATUS status() const { return status_; }
  // Starts the call's transaction unless the key could not be opened; answers status().
  NTSTATUS begin(Transaction::Kind kind) {
    if (NT_SUCCESS(status_)) status_ = transaction_.emplace(session_, kind).status();
    return status_;
  }
  // Commits the transaction when outcome succeeded, otherwise rolls it back; answers the final status.
  NTSTATUS finish(NTSTATUS outcome) { return transaction_->finish(outcome); }

  Hive::Session& session() { return session_; }
  int64_t keyId() const { return keyId_; }
  KeyStore& store() { return store_; }

 private:
  Hive::Session session_;
  int64_t keyId_ = 0;
  NTSTATUS status_;
  std::optional<Transaction> transaction_;
  KeyStore store_{session_};
};

}  // namespace platform::ntdll
