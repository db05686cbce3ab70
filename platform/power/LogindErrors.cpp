/*
 * Translates failures of sd-bus calls to logind into Win32 error codes. fromCall looks first at
 * the D-Bus error name, and at the message text for two names that cover more than one cause. It
 * then falls back to the negative errno that the call returned. fromConnect and brokeConnection
 * read only that errno.
 */
#include "power/LogindErrors.h"

#include <win/error.h>

#include <cerrno>
#include <cstring>

namespace platform::power {

namespace {

struct NamedError {
  const char* name;
  DWORD code;
};

// Names are matched exactly, in this order; a name that is not listed falls through to the errno
// mapping.
const NamedError kNamed[] = {
    {"org.freedesktop.login1.SleepVerbNotSupported", ERROR_NOT_SUPPORTED},
    {"org.freedesktop.login1.BlockedByInhibitorLock", ERROR_LOCK_VIOLATION},
    {"org.freedesktop.login1.OperationInProgress", ERROR_BUSY},
    {"org.freedesktop.login1.NoSuchSession", ERROR_NOT_FOUND},
    {"org.freedesktop.login1.NoSessionForPID", ERROR_NOT_FOUND},
    {"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", ERROR_PRIVILEGE_NOT_HELD},
    {"org.freedesktop.DBus.Error.AccessDenied", ERROR_ACCESS_DENIED},
    {"org.freedesktop.DBus.Error.AuthFailed", ERROR_ACCESS_DENIED},
    {"org.freedesktop.DBus.Error.ServiceUnknown", ERROR_SERVICE_NOT_ACTIVE},
    {"org.freedesktop.DBus.Error.NameHasNoOwner", ERROR_SERVICE_NOT_ACTIVE},
    {"org.freedesktop.DBus.Error.NoServer", ERROR_SERVICE_NOT_ACTIVE},
    {"org.freedesktop.DBus.Error.Disconnected", ERROR_SERVICE_NOT_ACTIVE},
    {"org.freedesktop.DBus.Error.NoReply", ERROR_TIMEOUT},
    {"org.freedesktop.DBus.Error.Timeout", ERROR_TIMEOUT},
    {"org.freedesktop.DBus.Error.TimedOut", ERROR_TIMEOUT},
    {"org.freedesktop.DBus.Error.UnknownMethod", ERROR_NOT_SUPPORTED},
    {"org.freedesktop.DBus.Error.UnknownObject", ERROR_NOT_SUPPORTED},
    {"org.freedesktop.DBus.Error.UnknownInterface", ERROR_NOT_SUPPORTED},
    {"org.freedesktop.DBus.Error.NotSupported", ERROR_NOT_SUPPORTED},
};

DWORD fromErrno(int result) {
  // sd-bus reports failures as negative errno values, hence the negation. For example, -EACCES
  // gives ERROR_ACCESS_DENIED, and any unlisted errno gives ERROR_GEN_FAILURE.
  switch (-result) {
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ETIMEDOUT: return ERROR_TIMEOUT;
    case EBUSY: return ERROR_BUSY;
    case EOPNOTSUPP: return ERROR_NOT_SUPPORTED;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    // Every code from here down to EHOSTDOWN is reported as a service that is not running.
    case ENOENT:
    case ECONNREFUSED:
    case ECONNRESET:
    case ENOTCONN:
    case EPIPE:
    case ESHUTDOWN:
    case ECHILD:
    case EHOSTDOWN: return ERROR_SERVICE_NOT_ACTIVE;
    default: return ERROR_GEN_FAILURE;
  }
}

}  // namespace

DWORD LogindErrors::fromCall(const sd_bus_error* error, int result) {
  // An error counts only when it is set and named; a missing message is read as empty, so the text
  // checks below never see null.
  if (error && sd_bus_error_is_set(error) && error->name) {
    const char* message = error->message ? error->message : "";
    // Two refusals hide behind general names and are told apart by their text: hibernation without
    // the swap space to hold memory, and a block inhibitor that the caller may not override.
    if (std::strcmp(error->name, "org.freedesktop.login1.SleepVerbNotSupported") == 0 && std::strstr(message, "swap"))
      return ERROR_NOT_ENOUGH_MEMORY;
    if (std::strcmp(error->name, "org.freedesktop.DBus.Error.AccessDenied") == 0 && std::strstr(message, "inhibitor"))
      return ERROR_LOCK_VIOLATION;
    for (const NamedError& named : kNamed)
      if (std::strcmp(named.name, error->name) == 0) return named.code;
  }
  return fromErrno(result);
}

DWORD LogindErrors::fromConnect(int result) {
  DWORD code = fromErrno(result);
  // A connection that fails for an unlisted reason or times out is reported as logind not running.
  // For example, -ETIMEDOUT gives ERROR_SERVICE_NOT_ACTIVE here but ERROR_TIMEOUT from fromCall.
  return code == ERROR_GEN_FAILURE || code == ERROR_TIMEOUT ? static_cast<DWORD>(ERROR_SERVICE_NOT_ACTIVE) : code;
}

bool LogindErrors::brokeConnection(int result) {
  // These codes mean the connection is unusable, so the caller drops it and the next request
  // reconnects; timeouts and refusals keep the connection.
  switch (-result) {
    case ECONNRESET:
    case ENOTCONN:
    case EPIPE:
    case ESHUTDOWN:
    case ECHILD: return true;
    default: return false;
  }
}

}  // namespace platform::power
