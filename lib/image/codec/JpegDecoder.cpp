#include "image/codec/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "base/col/_array/ArrayU32.h"

namespace s::image::codec {

namespace {

// libjpeg's error manager, extended by the place to return to. Everything between setjmp and a
// longjmp is plain C data, so jumping out skips no destructor.
struct ErrorTrap {
  jpeg_error_mgr manager;
  jmp_buf back;
};

[[noreturn]] void fail(j_common_ptr info) {
  ErrorTrap* trap = reinterpret_cast<ErrorTrap*>(info->err);
  longjmp(trap->back, 1);
}

// Warnings are what libjpeg says of data that is cut short or damaged but could be patched over with
// grey; a logo patched that way is no better than none, so a warning fails the picture too.
void warn(j_common_ptr info, int level) {
  if (level < 0) fail(info);
}

void silent(j_common_ptr) {}

// Makes and runs the decoder (the caller destroys it, also after a failure); false when libjpeg reported anything. Keeps to C data for the jump's sake.
bool decode(jpeg_decompress_struct* info, ErrorTrap* trap, const uint8_t* data, uint32_t size,
            s::col::_array::ArrayU32* pixels, int32_t* width, int32_t* height) {
  if (setjmp(trap->back)) return false;
  jpeg_create_decompress(info);
  jpeg_mem_src(info, data, size);
  if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
  if (info->image_width == 0 || info->image_height == 0 || info->image_width > kMaxJpegSide ||
      info->image_height > kMaxJpegSide)
    return false;
  // Blue, green, red, alpha in memory reads as 0xAARRGGBB; libjpeg sets the alpha to 255.
  info->out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(info);
  if (info->output_components != 4) return false;
  *width = static_cast<int32_t>(info->output_width);
  *height = static_cast<int32_t>(info->output_height);
  pixels->setSize(info->output_width * info->output_height);
  if (pixels->size() != info->output_width * info->output_height) return false;
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels->data() + info->output_scanline * info->output_width);
    if (jpeg_read_scanlines(info, &row, 1) != 1) return false;
  }
  jpeg_finish_decompress(info);
  return true;
}

}  // namespace

bool decodeJpeg(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height,
                s::col::_array::ArrayU32* pixels) {
  *width = 0;
  *height = 0;
  if (!pixels) return false;
  pixels->clear();
  if (!data || size == 0) return false;
  jpeg_decompress_struct info{};
  ErrorTrap trap{};
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = fail;
  trap.manager.emit_message = warn;
  trap.manager.output_message = silent;
  bool done = decode(&info, &trap, data, size, pixels, width, height);
  jpeg_destroy_decompress(&info);
  if (!done) {
    *width = 0;
    *height = 0;
    pixels->clear();
  }
  return done;
}

}  // namespace s::image::codec
