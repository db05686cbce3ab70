// The process's connection to the user's hive database. Every native registry call opens a Session,
// which serialises the call against the process's other threads, (re)opens the database when needed and
// hands out the connection's prepared statements. A connection is never used in a process other than
// the one that opened it: after fork the child opens its own. A file that is not a hive is reported,
// never rewritten.
#pragma once

#include <sqlite3.h>
#include <sys/types.h>
#include <win/ntdll.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

#include "ntdll/Sql.h"

namespace platform::ntdll {

class Hive {
 public:
  // Fixed identifiers of the keys every hive has.
  static constexpr int64_t kRegistryKey = 1;
  static constexpr int64_t kMachineKey = 2;
  static constexpr int64_t kUserKey = 3;
  // How long a call waits for a hive another process holds busy, unless the process sets another wait.
  static constexpr uint32_t kBusyWaitMs = 10000;

  class Session {
   public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // STATUS_SUCCESS when the hive is open and usable.
    NTSTATUS status() const { return hive_.openStatus_; }
    // Changes whenever another hive file is opened; handles of an older generation are stale.
    uint64_t generation() const { return hive_.generation_; }
    sqlite3* db() const { return hive_.db_; }
    // The prepared statement, or null with the failure in lastStatus().
    sqlite3_stmt* statement(Sql id);
    // Whether the process has begun a transaction of its own that spans calls.
    bool inOuterTransaction() const { return hive_.outer_; }
    // Begins or ends (commits or rolls back) that transaction.
    NTSTATUS beginOuterTransaction();
    NTSTATUS endOuterTransaction(bool commit);
    // A write transaction got the hive: later waits are full waits again.
    void writeGranted() { hive_.waitExpired_ = false; }

   private:
    Hive& hive_;
    std::unique_lock<std::mutex> guard_;
  };

  static Hive& instance();
  // The text of the current user's SID, "S-1-22-1-<uid>".
  static std::string userSidText();
  // Sets how long this process's calls wait for a busy hive. Once one wait has run out, later calls fail
  // at once while the hive stays busy, until a write gets through or the wait is set again.
  void setBusyWait(uint32_t milliseconds);

 private:
  Hive();
  void refresh();
  NTSTATUS open();
  NTSTATUS checkFile();
  NTSTATUS checkSchema(bool& empty);
  NTSTATUS initialize();
  NTSTATUS ensureUserKey();
  NTSTATUS finishReadOnlyOpen(bool empty);
  // Opens the connection; `asItStands` reads the file without locks, for a hive the user may only read.
  int connect(bool asItStands);
  NTSTATUS exec(const char* sql);
  void close();
  void abandon();
  // As the process ends: closes this process's connection, so that SQLite folds the write-ahead log
  // back into the hive file and empties it. Otherwise every later process would first read the whole
  // log again to rebuild its index, a cost that grows with every start that wrote settings.
  static void closeAtExit();
  // SQLite's busy handler: answers whether to try again after a short pause.
  static int onBusy(void* hive, int attempt);

  std::mutex lock_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* statements_[static_cast<int>(Sql::Count)] = {};
  pid_t pid_ = 0;
  bool settingKnown_ = false;
  bool hasSetting_ = false;
  std::string setting_;
  std::string path_;
  bool isDefault_ = true;
  bool readOnly_ = false;
  bool outer_ = false;
  uint64_t generation_ = 0;
  NTSTATUS openStatus_ = STATUS_REGISTRY_IO_FAILED;
  uint32_t busyWaitMs_ = kBusyWaitMs;
  bool waitExpired_ = false;
  std::chrono::steady_clock::time_point waitStart_;
};

}  // namespace platform::ntdll
