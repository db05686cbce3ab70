// Opening, validating and initialising the hive database, and the per-call session around it.
#include "ntdll/Hive.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ntdll/FileTime.h"
#include "ntdll/HiveLocation.h"
#include "ntdll/HiveStatus.h"
#include "ntdll/Utf16.h"

namespace platform::ntdll {

namespace {

// Creates every missing folder above the file, private to the user as a configuration folder should be.
void makeParentFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
}

// A fork while another thread is inside a registry call must not leave the child's lock held.
void installForkHandlers(std::mutex* lock) {
  static std::mutex* theLock = lock;
  pthread_atfork([] { theLock->lock(); }, [] { theLock->unlock(); }, [] { theLock->unlock(); });
}

}  // namespace

Hive& Hive::instance() {
  static Hive* hive = new Hive();  // never destroyed: calls may arrive from static destructors
  return *hive;
}

Hive::Hive() {
  installForkHandlers(&lock_);
  std::atexit(&Hive::closeAtExit);
}

void Hive::closeAtExit() {
  Hive& hive = instance();
  // A call still running on another thread keeps its connection; so does a forked child, whose
  // connection belongs to the parent. A call after this one simply opens the hive again.
  std::unique_lock<std::mutex> guard(hive.lock_, std::try_to_lock);
  if (!guard.owns_lock() || !hive.db_ || hive.pid_ != getpid()) return;
  hive.close();
}

std::string Hive::userSidText() { return "S-1-22-1-" + std::to_string(geteuid()); }

void Hive::setBusyWait(uint32_t milliseconds) {
  std::lock_guard<std::mutex> guard(lock_);
  busyWaitMs_ = milliseconds;
  waitExpired_ = false;
}

// Called with the session's lock held, on the thread that waits.
int Hive::onBusy(void* context, int attempt) {
  Hive& hive = *static_cast<Hive*>(context);
  if (hive.waitExpired_) return 0;
  auto now = std::chrono::steady_clock::now();
  if (attempt == 0) hive.waitStart_ = now;
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - hive.waitStart_).count();
  if (waited >= static_cast<int64_t>(hive.busyWaitMs_)) {
    hive.waitExpired_ = true;
    return 0;
  }
  // Short pauses first, since most holders finish within milliseconds.
  int64_t pause = std::min<int64_t>({static_cast<int64_t>(1) << std::min(attempt, 5), 25,
                                     static_cast<int64_t>(hive.busyWaitMs_) - waited});
  usleep(static_cast<useconds_t>(pause * 1000));
  return 1;
}

Hive::Session::Session() : hive_(Hive::instance()), guard_(hive_.lock_) { hive_.refresh(); }

Hive::Session::~Session() = default;

sqlite3_stmt* Hive::Session::statement(Sql id) {
  sqlite3_stmt*& slot = hive_.statements_[static_cast<int>(id)];
  if (!slot && hive_.db_) {
    if (sqlite3_prepare_v3(hive_.db_, SqlText::of(id), -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr) !=
        SQLITE_OK)
      slot = nullptr;
  }
  return slot;
}

NTSTATUS Hive::Session::beginOuterTransaction() {
  if (!NT_SUCCESS(status())) return status();
  if (hive_.outer_) return STATUS_INVALID_PARAMETER;
  NTSTATUS status = hive_.exec("BEGIN IMMEDIATE");
  if (!NT_SUCCESS(status)) return status;
  hive_.waitExpired_ = false;
  hive_.outer_ = true;
  return STATUS_SUCCESS;
}

NTSTATUS Hive::Session::endOuterTransaction(bool commit) {
  if (!hive_.outer_ || !hive_.db_) return STATUS_INVALID_PARAMETER;
  hive_.outer_ = false;
  NTSTATUS status = commit ? hive_.exec("COMMIT") : STATUS_SUCCESS;
  if (!commit || !NT_SUCCESS(status)) hive_.exec("ROLLBACK");
  return status;
}

void Hive::refresh() {
  const char* setting = HiveLocation::setting();
  bool changed = !settingKnown_ || hasSetting_ != (setting != nullptr) || (setting && setting_ != setting);
  if (changed) {
    close();
    settingKnown_ = true;
    hasSetting_ = setting != nullptr;
    setting_ = setting ? setting : "";
    path_ = HiveLocation::resolve(setting, isDefault_);
    ++generation_;
  }
  if (db_ && pid_ != getpid()) abandon();
  if (!db_) openStatus_ = open();
}

void Hive::close() {
  for (auto& statement : statements_) {
    if (statement) sqlite3_finalize(statement);
    statement = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  openStatus_ = STATUS_REGISTRY_IO_FAILED;
}

// In a forked child the parent's connection is left untouched: closing it here could release or
// checkpoint state that belongs to the parent. Its memory is the price of safety.
void Hive::abandon() {
  for (auto& statement : statements_) statement = nullptr;
  db_ = nullptr;
  openStatus_ = STATUS_REGISTRY_IO_FAILED;
}

NTSTATUS Hive::exec(const char* sql) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  return HiveStatus::fromSqlite(rc);
}

// Before SQLite sees the file, make sure it is a regular, writable file that is empty or holds an SQLite
// database, so that nothing else is ever taken for a hive.
NTSTATUS Hive::checkFile() {
  if (path_.empty()) return STATUS_OBJECT_PATH_NOT_FOUND;
  if (isDefault_) makeParentFolders(path_);
  struct stat info;
  if (stat(path_.c_str(), &info) != 0) {
    if (errno != ENOENT) return HiveStatus::fromErrno(errno);
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return HiveStatus::fromErrno(errno);
    if (fd >= 0) ::close(fd);
    if (stat(path_.c_str(), &info) != 0) return HiveStatus::fromErrno(errno);
  }
  if (!S_ISREG(info.st_mode)) return STATUS_REGISTRY_IO_FAILED;
  // A hive the user may only read is opened for reading: queries work, changes answer access denied.
  if (access(path_.c_str(), R_OK) != 0) return STATUS_ACCESS_DENIED;
  readOnly_ = access(path_.c_str(), W_OK) != 0;
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return HiveStatus::fromErrno(errno);
  char header[100];
  ssize_t got = read(fd, header, sizeof header);
  ::close(fd);
  if (got < 0) return STATUS_REGISTRY_IO_FAILED;
  if (got == 0) return STATUS_SUCCESS;
  if (got < static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
    return STATUS_REGISTRY_CORRUPT;
  return STATUS_SUCCESS;
}

// A hive has the format marker; an SQLite database with no tables at all may become one; anything else
// is someone else's database.
NTSTATUS Hive::checkSchema(bool& empty) {
  empty = false;
  sqlite3_stmt* query = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &query, nullptr);
  if (rc != SQLITE_OK) return HiveStatus::fromSqlite(rc);
  rc = sqlite3_step(query);
  int64_t tables = rc == SQLITE_ROW ? sqlite3_column_int64(query, 0) : -1;
  sqlite3_finalize(query);
  if (rc != SQLITE_ROW) return HiveStatus::fromSqlite(rc);
  if (tables == 0) {
    empty = true;
    return STATUS_SUCCESS;
  }
  rc = sqlite3_prepare_v2(db_,
                          "SELECT (SELECT value FROM hive_info WHERE name = 'format'),"
                          " (SELECT value FROM hive_info WHERE name = 'version')",
                          -1, &query, nullptr);
  if (rc != SQLITE_OK) return (rc & 0xFF) == SQLITE_ERROR ? STATUS_REGISTRY_CORRUPT : HiveStatus::fromSqlite(rc);
  rc = sqlite3_step(query);
  NTSTATUS status = STATUS_REGISTRY_CORRUPT;
  if (rc == SQLITE_ROW) {
    const unsigned char* format = sqlite3_column_text(query, 0);
    int64_t version = sqlite3_column_int64(query, 1);
    if (format && std::strcmp(reinterpret_cast<const char*>(format), SqlText::formatMarker()) == 0 &&
        version >= 1 && version <= SqlText::kVersion)
      status = STATUS_SUCCESS;
  } else {
    status = HiveStatus::fromSqlite(rc);
  }
  sqlite3_finalize(query);
  return status;
}

NTSTATUS Hive::initialize() {
  NTSTATUS status = exec("BEGIN IMMEDIATE");
  if (!NT_SUCCESS(status)) return status;
  bool empty = false;
  status = checkSchema(empty);  // another process may have initialised it meanwhile
  if (NT_SUCCESS(status) && empty) {
    status = exec(SqlText::schema());
    if (NT_SUCCESS(status)) {
      std::string sql =
          "INSERT INTO keys(id, parent, name, folded, class, last_write) VALUES"
          " (1, NULL, 'REGISTRY', 'REGISTRY', NULL, " + std::to_string(FileTime::now()) + "),"
          " (2, 1, 'MACHINE', 'MACHINE', NULL, " + std::to_string(FileTime::now()) + "),"
          " (3, 1, 'USER', 'USER', NULL, " + std::to_string(FileTime::now()) + ");"
          "INSERT INTO keys(parent, name, folded, class, last_write) VALUES (2, 'SOFTWARE', 'SOFTWARE', NULL, " +
          std::to_string(FileTime::now()) + ");"
          "INSERT INTO keys(parent, name, folded, class, last_write) VALUES (last_insert_rowid(), 'Classes',"
          " 'CLASSES', NULL, " + std::to_string(FileTime::now()) + ");";
      status = exec(sql.c_str());
    }
  }
  if (NT_SUCCESS(status)) status = exec("COMMIT");
  if (!NT_SUCCESS(status)) exec("ROLLBACK");
  return status;
}

NTSTATUS Hive::ensureUserKey() {
  std::string sid = userSidText();
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT id FROM keys WHERE parent = 3 AND folded = ?1", -1, &query, nullptr);
    if (rc != SQLITE_OK) return HiveStatus::fromSqlite(rc);
    sqlite3_bind_text(query, 1, sid.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(query);
    sqlite3_finalize(query);
    if (rc == SQLITE_ROW) return STATUS_SUCCESS;
    if (rc != SQLITE_DONE) return HiveStatus::fromSqlite(rc);
    if (attempt) break;
    std::string insert = "INSERT OR IGNORE INTO keys(parent, name, folded, class, last_write) VALUES (3, '" +
                         sid + "', '" + sid + "', NULL, " + std::to_string(FileTime::now()) + ")";
    NTSTATUS status = exec("BEGIN IMMEDIATE");
    if (NT_SUCCESS(status)) status = exec(insert.c_str());
    if (NT_SUCCESS(status)) status = exec("COMMIT");
    if (!NT_SUCCESS(status)) {
      exec("ROLLBACK");
      return status;
    }
  }
  return STATUS_REGISTRY_CORRUPT;
}

// A read-only hive is taken as it is: an empty file holds no keys to read, and a user without a key of
// their own has nothing below it.
NTSTATUS Hive::finishReadOnlyOpen(bool empty) {
  if (empty) {
    close();
    return STATUS_ACCESS_DENIED;
  }
  pid_ = getpid();
  return STATUS_SUCCESS;
}

int Hive::connect(bool asItStands) {
  int rc;
  if (asItStands) {
    std::string uri = "file:";
    for (char c : path_) {
      if (c == '%' || c == '?' || c == '#') {
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
        uri += escaped;
      } else {
        uri += c;
      }
    }
    uri += "?immutable=1";
    rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  } else {
    rc = sqlite3_open_v2(path_.c_str(), &db_,
                         (readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  if (db_) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &Hive::onBusy, this);
  }
  return rc;
}

NTSTATUS Hive::open() {
  NTSTATUS status = checkFile();
  if (!NT_SUCCESS(status)) return status;
  int rc = connect(false);
  if (rc == SQLITE_OK) {
    bool empty = false;
    status = checkSchema(empty);
    if (!NT_SUCCESS(status) && readOnly_) {
      // Reading a hive in a folder the user may not write to cannot set up the shared lock file:
      // the file is then read as it stands.
      sqlite3_close_v2(db_);
      db_ = nullptr;
      rc = connect(true);
      status = rc == SQLITE_OK ? checkSchema(empty) : HiveStatus::fromSqlite(rc);
    }
    // The journal mode is changed only once the file is known to be a hive or empty.
    if (NT_SUCCESS(status) && readOnly_) return finishReadOnlyOpen(empty);
    if (NT_SUCCESS(status)) {
      // Switching a fresh file to WAL needs a brief exclusive lock that the busy handler does not wait
      // for: it is retried here within the same wait, which also runs out for the calls that follow.
      for (int attempt = 0;; ++attempt) {
        status = exec("PRAGMA journal_mode = WAL");
        if (status != STATUS_IO_TIMEOUT || !onBusy(this, attempt)) break;
      }
    }
    if (NT_SUCCESS(status)) status = exec("PRAGMA synchronous = FULL");
    if (NT_SUCCESS(status)) {
      // The log and its index stay as files when the connection closes, emptied rather than deleted,
      // so that the next process neither reads an old log through nor makes both files anew.
      int persist = 1;
      sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
      status = exec("PRAGMA journal_size_limit = 0");
    }
    if (NT_SUCCESS(status) && empty) status = initialize();
    if (NT_SUCCESS(status)) status = ensureUserKey();
  } else {
    status = HiveStatus::fromSqlite(rc);
  }
  if (!NT_SUCCESS(status)) {
    close();
    return status;
  }
  pid_ = getpid();
  return STATUS_SUCCESS;
}

}  // namespace platform::ntdll
