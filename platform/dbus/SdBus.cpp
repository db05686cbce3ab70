// The sd-bus functions the platform and its tests call, defined here with libsystemd's own signatures
// and forwarded to libsystemd.so.0, which the first call loads. The power actions, the logind events
// and the tray icon need the bus; the first window does not, and a desktop without systemd still shows
// it. There every function fails as sd-bus fails where no bus can be reached: -ENOMEDIUM ("no medium
// to talk over"), with the sd_bus_error filled where the function has one. The callers report that as
// a service that is not running, as they do for a bus whose socket is missing.
//
// The variadic functions cannot pass their arguments on; each calls libsystemd's own va_list form
// (sd_bus_call_methodv for sd_bus_call_method and so on), which is what the variadic ones run inside
// libsystemd too, so results, errors and the reply's ownership stay exactly the library's.

#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstdarg>

#include "loader/LazyLibraries.h"

namespace {

constexpr int kNoLibrary = -ENOMEDIUM;

template <typename Function>
Function* real(const char* name) {
  return platform::loader::libsystemd().function<Function>(name);
}

// The failure of a call that has an error to fill, named as sd-bus names an errno of its own.
int missing(sd_bus_error* error) {
  if (error && !error->name) {
    error->name = "System.Error.ENOMEDIUM";
    error->message = "libsystemd.so.0 cannot be loaded";
    error->_need_free = 0;
  }
  return kNoLibrary;
}

}  // namespace

extern "C" {

// The vtable macros point at this to record which vtable layout the program was built with; the
// layout is the one of the headers built against, whose format number this is.
const unsigned sd_bus_object_vtable_format = 242;

int sd_bus_new(sd_bus** ret) {
  static auto* f = real<decltype(sd_bus_new)>("sd_bus_new");
  return f ? f(ret) : kNoLibrary;
}

int sd_bus_open_user(sd_bus** ret) {
  static auto* f = real<decltype(sd_bus_open_user)>("sd_bus_open_user");
  return f ? f(ret) : kNoLibrary;
}

int sd_bus_set_address(sd_bus* bus, const char* address) {
  static auto* f = real<decltype(sd_bus_set_address)>("sd_bus_set_address");
  return f ? f(bus, address) : kNoLibrary;
}

int sd_bus_set_bus_client(sd_bus* bus, int b) {
  static auto* f = real<decltype(sd_bus_set_bus_client)>("sd_bus_set_bus_client");
  return f ? f(bus, b) : kNoLibrary;
}

int sd_bus_set_method_call_timeout(sd_bus* bus, uint64_t usec) {
  static auto* f = real<decltype(sd_bus_set_method_call_timeout)>("sd_bus_set_method_call_timeout");
  return f ? f(bus, usec) : kNoLibrary;
}

int sd_bus_start(sd_bus* bus) {
  static auto* f = real<decltype(sd_bus_start)>("sd_bus_start");
  return f ? f(bus) : kNoLibrary;
}

int sd_bus_is_open(sd_bus* bus) {
  static auto* f = real<decltype(sd_bus_is_open)>("sd_bus_is_open");
  return f ? f(bus) : kNoLibrary;
}

sd_bus* sd_bus_unref(sd_bus* bus) {
  static auto* f = real<decltype(sd_bus_unref)>("sd_bus_unref");
  return f ? f(bus) : nullptr;
}

sd_bus* sd_bus_flush_close_unref(sd_bus* bus) {
  static auto* f = real<decltype(sd_bus_flush_close_unref)>("sd_bus_flush_close_unref");
  return f ? f(bus) : nullptr;
}

int sd_bus_flush(sd_bus* bus) {
  static auto* f = real<decltype(sd_bus_flush)>("sd_bus_flush");
  return f ? f(bus) : kNoLibrary;
}

int sd_bus_get_fd(sd_bus* bus) {
  static auto* f = real<decltype(sd_bus_get_fd)>("sd_bus_get_fd");
  return f ? f(bus) : kNoLibrary;
}

int sd_bus_get_events(sd_bus* bus) {
  static auto* f = real<decltype(sd_bus_get_events)>("sd_bus_get_events");
  return f ? f(bus) : kNoLibrary;
}

int sd_bus_process(sd_bus* bus, sd_bus_message** r) {
  static auto* f = real<decltype(sd_bus_process)>("sd_bus_process");
  return f ? f(bus, r) : kNoLibrary;
}

int sd_bus_wait(sd_bus* bus, uint64_t timeout_usec) {
  static auto* f = real<decltype(sd_bus_wait)>("sd_bus_wait");
  return f ? f(bus, timeout_usec) : kNoLibrary;
}

int sd_bus_request_name(sd_bus* bus, const char* name, uint64_t flags) {
  static auto* f = real<decltype(sd_bus_request_name)>("sd_bus_request_name");
  return f ? f(bus, name, flags) : kNoLibrary;
}

int sd_bus_add_object_vtable(sd_bus* bus, sd_bus_slot** slot, const char* path, const char* interface,
                             const sd_bus_vtable* vtable, void* userdata) {
  static auto* f = real<decltype(sd_bus_add_object_vtable)>("sd_bus_add_object_vtable");
  return f ? f(bus, slot, path, interface, vtable, userdata) : kNoLibrary;
}

int sd_bus_match_signal(sd_bus* bus, sd_bus_slot** ret, const char* sender, const char* path, const char* interface,
                        const char* member, sd_bus_message_handler_t callback, void* userdata) {
  static auto* f = real<decltype(sd_bus_match_signal)>("sd_bus_match_signal");
  return f ? f(bus, ret, sender, path, interface, member, callback, userdata) : kNoLibrary;
}

sd_bus_slot* sd_bus_slot_unref(sd_bus_slot* slot) {
  static auto* f = real<decltype(sd_bus_slot_unref)>("sd_bus_slot_unref");
  return f ? f(slot) : nullptr;
}

int sd_bus_call(sd_bus* bus, sd_bus_message* m, uint64_t usec, sd_bus_error* ret_error, sd_bus_message** reply) {
  static auto* f = real<decltype(sd_bus_call)>("sd_bus_call");
  return f ? f(bus, m, usec, ret_error, reply) : missing(ret_error);
}

int sd_bus_call_method(sd_bus* bus, const char* destination, const char* path, const char* interface,
                       const char* member, sd_bus_error* ret_error, sd_bus_message** reply, const char* types, ...) {
  static auto* f = real<decltype(sd_bus_call_methodv)>("sd_bus_call_methodv");
  if (!f) return missing(ret_error);
  va_list ap;
  va_start(ap, types);
  int r = f(bus, destination, path, interface, member, ret_error, reply, types, ap);
  va_end(ap);
  return r;
}

int sd_bus_get_property(sd_bus* bus, const char* destination, const char* path, const char* interface,
                        const char* member, sd_bus_error* ret_error, sd_bus_message** reply, const char* type) {
  static auto* f = real<decltype(sd_bus_get_property)>("sd_bus_get_property");
  return f ? f(bus, destination, path, interface, member, ret_error, reply, type) : missing(ret_error);
}

int sd_bus_get_property_string(sd_bus* bus, const char* destination, const char* path, const char* interface,
                               const char* member, sd_bus_error* ret_error, char** ret) {
  static auto* f = real<decltype(sd_bus_get_property_string)>("sd_bus_get_property_string");
  return f ? f(bus, destination, path, interface, member, ret_error, ret) : missing(ret_error);
}

int sd_bus_get_property_trivial(sd_bus* bus, const char* destination, const char* path, const char* interface,
                                const char* member, sd_bus_error* ret_error, char type, void* ret_ptr) {
  static auto* f = real<decltype(sd_bus_get_property_trivial)>("sd_bus_get_property_trivial");
  return f ? f(bus, destination, path, interface, member, ret_error, type, ret_ptr) : missing(ret_error);
}

int sd_bus_emit_signal(sd_bus* bus, const char* path, const char* interface, const char* member, const char* types,
                       ...) {
  static auto* f = real<decltype(sd_bus_emit_signalv)>("sd_bus_emit_signalv");
  if (!f) return kNoLibrary;
  va_list ap;
  va_start(ap, types);
  int r = f(bus, path, interface, member, types, ap);
  va_end(ap);
  return r;
}

int sd_bus_reply_method_return(sd_bus_message* call, const char* types, ...) {
  static auto* f = real<decltype(sd_bus_reply_method_returnv)>("sd_bus_reply_method_returnv");
  if (!f) return kNoLibrary;
  va_list ap;
  va_start(ap, types);
  int r = f(call, types, ap);
  va_end(ap);
  return r;
}

int sd_bus_message_new_method_call(sd_bus* bus, sd_bus_message** m, const char* destination, const char* path,
                                   const char* interface, const char* member) {
  static auto* f = real<decltype(sd_bus_message_new_method_call)>("sd_bus_message_new_method_call");
  return f ? f(bus, m, destination, path, interface, member) : kNoLibrary;
}

int sd_bus_message_set_allow_interactive_authorization(sd_bus_message* m, int b) {
  static auto* f = real<decltype(sd_bus_message_set_allow_interactive_authorization)>(
      "sd_bus_message_set_allow_interactive_authorization");
  return f ? f(m, b) : kNoLibrary;
}

sd_bus_message* sd_bus_message_unref(sd_bus_message* m) {
  static auto* f = real<decltype(sd_bus_message_unref)>("sd_bus_message_unref");
  return f ? f(m) : nullptr;
}

int sd_bus_message_append(sd_bus_message* m, const char* types, ...) {
  static auto* f = real<decltype(sd_bus_message_appendv)>("sd_bus_message_appendv");
  if (!f) return kNoLibrary;
  va_list ap;
  va_start(ap, types);
  int r = f(m, types, ap);
  va_end(ap);
  return r;
}

int sd_bus_message_append_array(sd_bus_message* m, char type, const void* ptr, size_t size) {
  static auto* f = real<decltype(sd_bus_message_append_array)>("sd_bus_message_append_array");
  return f ? f(m, type, ptr, size) : kNoLibrary;
}

int sd_bus_message_open_container(sd_bus_message* m, char type, const char* contents) {
  static auto* f = real<decltype(sd_bus_message_open_container)>("sd_bus_message_open_container");
  return f ? f(m, type, contents) : kNoLibrary;
}

int sd_bus_message_close_container(sd_bus_message* m) {
  static auto* f = real<decltype(sd_bus_message_close_container)>("sd_bus_message_close_container");
  return f ? f(m) : kNoLibrary;
}

int sd_bus_message_enter_container(sd_bus_message* m, char type, const char* contents) {
  static auto* f = real<decltype(sd_bus_message_enter_container)>("sd_bus_message_enter_container");
  return f ? f(m, type, contents) : kNoLibrary;
}

int sd_bus_message_read(sd_bus_message* m, const char* types, ...) {
  static auto* f = real<decltype(sd_bus_message_readv)>("sd_bus_message_readv");
  if (!f) return kNoLibrary;
  va_list ap;
  va_start(ap, types);
  int r = f(m, types, ap);
  va_end(ap);
  return r;
}

int sd_bus_message_read_array(sd_bus_message* m, char type, const void** ptr, size_t* size) {
  static auto* f = real<decltype(sd_bus_message_read_array)>("sd_bus_message_read_array");
  return f ? f(m, type, ptr, size) : kNoLibrary;
}

int sd_bus_error_is_set(const sd_bus_error* e) {
  static auto* f = real<decltype(sd_bus_error_is_set)>("sd_bus_error_is_set");
  return f ? f(e) : e && e->name;
}

void sd_bus_error_free(sd_bus_error* e) {
  static auto* f = real<decltype(sd_bus_error_free)>("sd_bus_error_free");
  if (f) {
    f(e);
  } else if (e) {
    // Without the library only missing() filled errors, with constant texts that own nothing.
    e->name = nullptr;
    e->message = nullptr;
    e->_need_free = 0;
  }
}

}  // extern "C"
