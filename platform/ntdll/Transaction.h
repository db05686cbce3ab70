// One native call's transaction on the hive: a read transaction sees one consistent state, a write
// transaction takes the write lock at its start (BEGIN IMMEDIATE). Not committed means rolled back.
// Inside the process's outer transaction a call is a savepoint of it: a failed call undoes only itself,
// and nothing reaches the file before the outer transaction commits.
#pragma once

#include <win/ntdll.h>

#include "ntdll/Hive.h"

namespace platform::ntdll {

class Transaction {
 public:
  enum class Kind { Read, Write };
  Transaction(Hive::Session& session, Kind kind);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  NTSTATUS status() const { return status_; }
  // Commits when everything so far succeeded (outcome), otherwise rolls back; answers the final status.
  NTSTATUS finish(NTSTATUS outcome);

 private:
  void undo();

  Hive::Session& session_;
  bool active_ = false;
  bool nested_ = false;
  NTSTATUS status_;
};

}  // namespace platform::ntdll
