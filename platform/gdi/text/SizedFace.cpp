/*
 * Opens each font file once as a FreeType face shared by every size of it, counting its users
 * under a mutex and closing it when the last one goes. Each SizedFace owns a FreeType size on that
 * face and a HarfBuzz font over it. Because the face has only one current size, every load,
 * measure or shape first activates this object's size. Metrics come from the Windows OS/2 values
 * scaled to the pixel size, and rendered glyphs are cached by glyph index until a resize clears
 * them.
 */
#include "gdi/text/SizedFace.h"

#include <freetype/ftoutln.h>
#include <freetype/ftsynth.h>
#include <freetype/tttables.h>
#include <hb-ft.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace platform::gdi::text {

namespace {

// Initialised once through a static lambda, so a failed FT_Init_FreeType leaves null for the whole
// process, which open checks.
FT_Library library() {
  // One library for the process; faces are only used under the drawing lock.
  static FT_Library shared = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) return static_cast<FT_Library>(nullptr);
    return made;
  }();
  return shared;
}

int loadFlags(bool monochrome) {
  // FT_LOAD_NO_BITMAP skips embedded bitmaps, so each glyph comes from its outline, which is also
  // what the synthetic slant and bold act on.
  return monochrome ? (FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) : (FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP);
}

// The faces open now, one a font file (and slant), with the number of sizes that use each.
struct OpenFace {
  FT_Face face = nullptr;
  int users = 0;
};

std::mutex facesLock;

std::map<std::tuple<std::string, int, bool>, OpenFace>& openFaces() {
  // Allocated and never deleted, so the map stays valid even while other statics are being
  // destroyed.
  static auto* faces = new std::map<std::tuple<std::string, int, bool>, OpenFace>();
  return *faces;
}

// Rounds to the nearest pixel: 1638 units at 16 px with 2048 units per em gives 12.8, so 13.
int scaled(long fontUnits, int pixelSize, int unitsPerEm) {
  return static_cast<int>(std::lround(static_cast<double>(fontUnits) * pixelSize / unitsPerEm));
}

}  // namespace

FT_Face SizedFace::acquireFace(const SharedKey& key) {
  std::lock_guard guard(facesLock);
  // operator[] inserts an empty entry for a new key, and a failed open below erases it so no entry
  // with a null face remains.
  OpenFace& open = openFaces()[key];
  if (!open.face) {
    const auto& [path, index, oblique] = key;
    if (FT_New_Face(library(), path.c_str(), index, &open.face) != 0) {
      openFaces().erase(key);
      return nullptr;
    }
    if (oblique) {
      // A slant of about 12 degrees, the usual synthetic italic.
      FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
      FT_Set_Transform(open.face, &shear, nullptr);
    }
  }
  // Counts each acquire, and releaseFace closes the face when the count drops to zero.
  ++open.users;
  return open.face;
}

void SizedFace::releaseFace(const SharedKey& key) {
  std::lock_guard guard(facesLock);
  auto found = openFaces().find(key);
  // An unknown key is ignored, and the face stays open while any other size still uses it.
  if (found == openFaces().end() || --found->second.users > 0) return;
  FT_Done_Face(found->second.face);
  openFaces().erase(found);
}

std::unique_ptr<SizedFace> SizedFace::open(const FaceFile& file, int pixelSize, bool monochrome) {
  if (!library()) return nullptr;
  std::unique_ptr<SizedFace> sized(new SizedFace());
  sized->key_ = SharedKey{file.path, file.index, file.oblique};
  sized->face_ = acquireFace(sized->key_);
  if (!sized->face_) return nullptr;
  // Bitmap-only faces are refused. size_ is reset so the destructor frees no size, while the face
  // acquired above is still released by it.
  if (!FT_IS_SCALABLE(sized->face_) || FT_New_Size(sized->face_, &sized->size_) != 0) {
    sized->size_ = nullptr;
    return nullptr;
  }
  // Makes the new size current so FT_Set_Pixel_Sizes below changes it rather than whichever size
  // of the shared face was current.
  sized->activate();
  if (FT_Set_Pixel_Sizes(sized->face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
  sized->monochrome_ = monochrome;
  sized->embolden_ = file.embolden;
  sized->family_ = file.family;
  // Created after the pixel size is set, so HarfBuzz reads this size's scale.
  sized->font_ = hb_ft_font_create_referenced(sized->face_);
  hb_ft_font_set_load_flags(sized->font_, loadFlags(monochrome));
  sized->readMetrics(pixelSize);
  return sized;
}

double SizedFace::cellPerEm() const {
  // Clamped to 1 so a face reporting zero units per em cannot divide by zero.
  int upm = std::max<int>(1, face_->units_per_EM);
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  // An OS/2 version of 0xFFFF is treated as no table; the fallback subtracts the descender because
  // FreeType gives it as negative.
  long cell = (os2 && os2->version != 0xFFFF) ? static_cast<long>(os2->usWinAscent) + os2->usWinDescent
                                              : static_cast<long>(face_->ascender) - face_->descender;
  return cell > 0 ? static_cast<double>(cell) / upm : 1.0;
}

bool SizedFace::resize(int pixelSize) {
  activate();
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  // HarfBuzz re-reads the new scale, and cached images are dropped because they were drawn at the
  // old size.
  hb_ft_font_changed(font_);
  glyphs_.clear();
  readMetrics(pixelSize);
  return true;
}

SizedFace::~SizedFace() {
  // The HarfBuzz font goes before the size and the face it was made over.
  if (font_) hb_font_destroy(font_);
  if (size_) FT_Done_Size(size_);
  if (face_) releaseFace(key_);
}

void SizedFace::readMetrics(int pixelSize) {
  int upm = std::max<int>(1, face_->units_per_EM);
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  // The fallback also applies when the Windows ascent and descent add to zero. It leaves
  // averageWidth_ at its earlier value, or 0 on the first read.
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent_ = scaled(os2->usWinAscent, pixelSize, upm);
    descent_ = scaled(os2->usWinDescent, pixelSize, upm);
    averageWidth_ = scaled(os2->xAvgCharWidth, pixelSize, upm);
  } else {
    ascent_ = scaled(face_->ascender, pixelSize, upm);
    descent_ = scaled(-face_->descender, pixelSize, upm);
  }
  // With no usable average width, half the pixel size is used: 15 px gives 7, and 1 px gives 1.
  if (averageWidth_ <= 0) averageWidth_ = std::max(1, pixelSize / 2);
  maxWidth_ = std::max(averageWidth_, scaled(face_->max_advance_width, pixelSize, upm));
  // FreeType's underline position is negative below the baseline, so it is negated into a downward
  // distance of at least one pixel.
  underlinePosition_ = std::max(1, scaled(-face_->underline_position, pixelSize, upm));
  underlineThickness_ = std::max(1, scaled(face_->underline_thickness, pixelSize, upm));
}

const GlyphImage& SizedFace::glyph(uint32_t index) {
  auto found = glyphs_.find(index);
  if (found != glyphs_.end()) return found->second;
  // Inserted before loading, so a glyph that fails to load or render stays cached as an empty
  // image and is not retried.
  GlyphImage& image = glyphs_[index];
  activate();
  if (FT_Load_Glyph(face_, index, loadFlags(monochrome_)) != 0) return image;
  FT_GlyphSlot slot = face_->glyph;
  // Only outlines are emboldened, and this happens before rendering so the bitmap shows the
  // thicker strokes.
  if (embolden_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&slot->outline, 48);
  if (FT_Render_Glyph(slot, monochrome_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return image;
  const FT_Bitmap& bitmap = slot->bitmap;
  image.left = slot->bitmap_left;
  image.top = slot->bitmap_top;
  image.width = static_cast<int>(bitmap.width);
  image.height = static_cast<int>(bitmap.rows);
  // Coverage rows are exactly width bytes, while source rows are pitch bytes apart.
  image.coverage.assign(static_cast<size_t>(image.width) * image.height, 0);
  for (int y = 0; y < image.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    uint8_t* out = image.coverage.data() + static_cast<size_t>(y) * image.width;
    for (int x = 0; x < image.width; ++x) {
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      else
        out[x] = row[x];
    }
  }
  return image;
}

}  // namespace platform::gdi::text
