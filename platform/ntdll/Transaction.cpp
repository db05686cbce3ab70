/*
 * The constructor opens a transaction, or a savepoint when the session already has an outer one.
 * finish() commits or releases it on success and rolls it back otherwise. A Transaction destroyed
 * without finish() is rolled back.
 */
#include "ntdll/Transaction.h"

#include "ntdll/Query.h"

namespace platform::ntdll {

Transaction::Transaction(Hive::Session& session, Kind kind) : session_(session), status_(session.status()) {
  if (!NT_SUCCESS(status_)) return;
  nested_ = session_.inOuterTransaction();
  status_ = Query(session_, nested_ ? Sql::Savepoint : kind == Kind::Write ? Sql::BeginImmediate : Sql::Begin).run();
  active_ = NT_SUCCESS(status_);
  if (active_ && kind == Kind::Write) session_.writeGranted();
}

Transaction::~Transaction() {
  if (active_) undo();
}

void Transaction::undo() {
  if (nested_) {
    // ROLLBACK TO leaves the savepoint open, so it is also released to return the outer
    // transaction to its earlier state.
    Query(session_, Sql::RollbackToSavepoint).run();
    Query(session_, Sql::Release).run();
  } else {
    Query(session_, Sql::Rollback).run();
  }
}

NTSTATUS Transaction::finish(NTSTATUS outcome) {
  if (!active_) return NT_SUCCESS(status_) ? outcome : status_;
  active_ = false;
  if (NT_SUCCESS(outcome)) {
    NTSTATUS committed = Query(session_, nested_ ? Sql::Release : Sql::Commit).run();
    if (NT_SUCCESS(committed)) return outcome;
    undo();
    return committed;
  }
  undo();
  return outcome;
}

}  // namespace platform::ntdll
