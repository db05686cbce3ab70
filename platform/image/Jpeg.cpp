// The libjpeg functions the JPEG decoder calls, defined here with the library's own signatures and
// forwarded to libjpeg.so.62, which the first picture loads: the main window shows no JPEG while it
// first appears. Without the library every function reports a failure the way libjpeg reports one,
// through the caller's error manager (whose error_exit leaves the decoder), so a picture fails to
// decode before anything is made; jpeg_destroy_decompress then has nothing to free.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "loader/LazyLibraries.h"

namespace {

template <typename Function>
Function* real(const char* name) {
  return platform::loader::libjpeg().function<Function>(name);
}

void fail(j_decompress_ptr cinfo) {
  if (cinfo->err && cinfo->err->error_exit) cinfo->err->error_exit(reinterpret_cast<j_common_ptr>(cinfo));
}

// The standard error manager's methods without the library: an error ends the program, as libjpeg's
// own does, unless the caller put its own error_exit in place; messages have no text to give.
[[noreturn]] void exitOnError(j_common_ptr) { std::exit(EXIT_FAILURE); }
void noMessage(j_common_ptr, int) {}
void noOutput(j_common_ptr) {}
void noText(j_common_ptr, char* buffer) { buffer[0] = '\0'; }

}  // namespace

extern "C" {

jpeg_error_mgr* jpeg_std_error(jpeg_error_mgr* err) {
  static auto* f = real<decltype(jpeg_std_error)>("jpeg_std_error");
  if (f) return f(err);
  std::memset(err, 0, sizeof *err);
  err->error_exit = exitOnError;
  err->emit_message = noMessage;
  err->output_message = noOutput;
  err->format_message = noText;
  err->reset_error_mgr = noOutput;
  return err;
}

void jpeg_CreateDecompress(j_decompress_ptr cinfo, int version, size_t structsize) {
  static auto* f = real<decltype(jpeg_CreateDecompress)>("jpeg_CreateDecompress");
  if (f) return f(cinfo, version, structsize);
  // Nothing is made: the memory manager stays null, which is what jpeg_destroy_decompress looks at.
  cinfo->mem = nullptr;
  cinfo->global_state = 0;
  fail(cinfo);
}

void jpeg_destroy_decompress(j_decompress_ptr cinfo) {
  static auto* f = real<decltype(jpeg_destroy_decompress)>("jpeg_destroy_decompress");
  if (f) f(cinfo);
}

void jpeg_mem_src(j_decompress_ptr cinfo, const unsigned char* inbuffer, unsigned long insize) {
  static auto* f = real<decltype(jpeg_mem_src)>("jpeg_mem_src");
  if (f) return f(cinfo, inbuffer, insize);
  fail(cinfo);
}

int jpeg_read_header(j_decompress_ptr cinfo, boolean require_image) {
  static auto* f = real<decltype(jpeg_read_header)>("jpeg_read_header");
  if (f) return f(cinfo, require_image);
  fail(cinfo);
  return JPEG_SUSPENDED;
}

boolean jpeg_start_decompress(j_decompress_ptr cinfo) {
  static auto* f = real<decltype(jpeg_start_decompress)>("jpeg_start_decompress");
  if (f) return f(cinfo);
  fail(cinfo);
  return FALSE;
}

JDIMENSION jpeg_read_scanlines(j_decompress_ptr cinfo, JSAMPARRAY scanlines, JDIMENSION max_lines) {
  static auto* f = real<decltype(jpeg_read_scanlines)>("jpeg_read_scanlines");
  if (f) return f(cinfo, scanlines, max_lines);
  fail(cinfo);
  return 0;
}

boolean jpeg_finish_decompress(j_decompress_ptr cinfo) {
  static auto* f = real<decltype(jpeg_finish_decompress)>("jpeg_finish_decompress");
  if (f) return f(cinfo);
  fail(cinfo);
  return FALSE;
}

}  // extern "C"
