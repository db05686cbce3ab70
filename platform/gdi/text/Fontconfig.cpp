// The fontconfig functions the font matcher calls, defined here with the library's own signatures and
// forwarded to libfontconfig.so.1, which the first match that the file of earlier starts' matches
// cannot answer loads: a start whose file holds never reads fontconfig's configuration, so the library
// (and the libexpat it parses that with) stays out of the start. Without the library nothing can be
// made: initialising fails, every object is null, every question finds nothing and a sort has no
// faces, so the matcher answers no faces and text is drawn without glyphs.

#include <fontconfig/fontconfig.h>

#include "loader/LazyLibraries.h"

namespace {

template <typename Function>
Function* real(const char* name) {
  return platform::loader::libfontconfig().function<Function>(name);
}

}  // namespace

extern "C" {

FcBool FcInit() {
  static auto* f = real<decltype(FcInit)>("FcInit");
  return f ? f() : FcFalse;
}

FcStrList* FcConfigGetConfigFiles(FcConfig* config) {
  static auto* f = real<decltype(FcConfigGetConfigFiles)>("FcConfigGetConfigFiles");
  return f ? f(config) : nullptr;
}

FcStrList* FcConfigGetConfigDirs(FcConfig* config) {
  static auto* f = real<decltype(FcConfigGetConfigDirs)>("FcConfigGetConfigDirs");
  return f ? f(config) : nullptr;
}

FcStrList* FcConfigGetFontDirs(FcConfig* config) {
  static auto* f = real<decltype(FcConfigGetFontDirs)>("FcConfigGetFontDirs");
  return f ? f(config) : nullptr;
}

FcStrList* FcConfigGetCacheDirs(FcConfig* config) {
  static auto* f = real<decltype(FcConfigGetCacheDirs)>("FcConfigGetCacheDirs");
  return f ? f(config) : nullptr;
}

FcChar8* FcStrListNext(FcStrList* list) {
  static auto* f = real<decltype(FcStrListNext)>("FcStrListNext");
  return f ? f(list) : nullptr;
}

void FcStrListDone(FcStrList* list) {
  static auto* f = real<decltype(FcStrListDone)>("FcStrListDone");
  if (f) f(list);
}

FcPattern* FcPatternCreate() {
  static auto* f = real<decltype(FcPatternCreate)>("FcPatternCreate");
  return f ? f() : nullptr;
}

void FcPatternDestroy(FcPattern* p) {
  static auto* f = real<decltype(FcPatternDestroy)>("FcPatternDestroy");
  if (f) f(p);
}

FcBool FcPatternAddString(FcPattern* p, const char* object, const FcChar8* s) {
  static auto* f = real<decltype(FcPatternAddString)>("FcPatternAddString");
  return f ? f(p, object, s) : FcFalse;
}

FcBool FcPatternAddInteger(FcPattern* p, const char* object, int i) {
  static auto* f = real<decltype(FcPatternAddInteger)>("FcPatternAddInteger");
  return f ? f(p, object, i) : FcFalse;
}

FcBool FcPatternAddBool(FcPattern* p, const char* object, FcBool b) {
  static auto* f = real<decltype(FcPatternAddBool)>("FcPatternAddBool");
  return f ? f(p, object, b) : FcFalse;
}

FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s) {
  static auto* f = real<decltype(FcPatternGetString)>("FcPatternGetString");
  return f ? f(p, object, n, s) : FcResultNoMatch;
}

FcResult FcPatternGetInteger(const FcPattern* p, const char* object, int n, int* i) {
  static auto* f = real<decltype(FcPatternGetInteger)>("FcPatternGetInteger");
  return f ? f(p, object, n, i) : FcResultNoMatch;
}

FcResult FcPatternGetBool(const FcPattern* p, const char* object, int n, FcBool* b) {
  static auto* f = real<decltype(FcPatternGetBool)>("FcPatternGetBool");
  return f ? f(p, object, n, b) : FcResultNoMatch;
}

FcResult FcPatternGetMatrix(const FcPattern* p, const char* object, int n, FcMatrix** s) {
  static auto* f = real<decltype(FcPatternGetMatrix)>("FcPatternGetMatrix");
  return f ? f(p, object, n, s) : FcResultNoMatch;
}

FcResult FcPatternGetCharSet(const FcPattern* p, const char* object, int n, FcCharSet** c) {
  static auto* f = real<decltype(FcPatternGetCharSet)>("FcPatternGetCharSet");
  return f ? f(p, object, n, c) : FcResultNoMatch;
}

int FcWeightFromOpenType(int ot_weight) {
  static auto* f = real<decltype(FcWeightFromOpenType)>("FcWeightFromOpenType");
  // Without the library the weight goes into a pattern that does not exist; any value does.
  return f ? f(ot_weight) : FC_WEIGHT_REGULAR;
}

FcBool FcConfigSubstitute(FcConfig* config, FcPattern* p, FcMatchKind kind) {
  static auto* f = real<decltype(FcConfigSubstitute)>("FcConfigSubstitute");
  return f ? f(config, p, kind) : FcFalse;
}

void FcDefaultSubstitute(FcPattern* pattern) {
  static auto* f = real<decltype(FcDefaultSubstitute)>("FcDefaultSubstitute");
  if (f) f(pattern);
}

FcFontSet* FcFontSort(FcConfig* config, FcPattern* p, FcBool trim, FcCharSet** csp, FcResult* result) {
  static auto* f = real<decltype(FcFontSort)>("FcFontSort");
  if (f) return f(config, p, trim, csp, result);
  if (csp) *csp = nullptr;
  if (result) *result = FcResultNoMatch;
  return nullptr;
}

FcPattern* FcFontRenderPrepare(FcConfig* config, FcPattern* pat, FcPattern* font) {
  static auto* f = real<decltype(FcFontRenderPrepare)>("FcFontRenderPrepare");
  return f ? f(config, pat, font) : nullptr;
}

void FcFontSetDestroy(FcFontSet* s) {
  static auto* f = real<decltype(FcFontSetDestroy)>("FcFontSetDestroy");
  if (f) f(s);
}

FcCharSet* FcCharSetCreate() {
  static auto* f = real<decltype(FcCharSetCreate)>("FcCharSetCreate");
  return f ? f() : nullptr;
}

void FcCharSetDestroy(FcCharSet* fcs) {
  static auto* f = real<decltype(FcCharSetDestroy)>("FcCharSetDestroy");
  if (f) f(fcs);
}

FcBool FcCharSetAddChar(FcCharSet* fcs, FcChar32 ucs4) {
  static auto* f = real<decltype(FcCharSetAddChar)>("FcCharSetAddChar");
  return f ? f(fcs, ucs4) : FcFalse;
}

FcBool FcCharSetHasChar(const FcCharSet* fcs, FcChar32 ucs4) {
  static auto* f = real<decltype(FcCharSetHasChar)>("FcCharSetHasChar");
  return f ? f(fcs, ucs4) : FcFalse;
}

FcChar32 FcCharSetFirstPage(const FcCharSet* a, FcChar32 map[FC_CHARSET_MAP_SIZE], FcChar32* next) {
  static auto* f = real<decltype(FcCharSetFirstPage)>("FcCharSetFirstPage");
  return f ? f(a, map, next) : FC_CHARSET_DONE;
}

FcChar32 FcCharSetNextPage(const FcCharSet* a, FcChar32 map[FC_CHARSET_MAP_SIZE], FcChar32* next) {
  static auto* f = real<decltype(FcCharSetNextPage)>("FcCharSetNextPage");
  return f ? f(a, map, next) : FC_CHARSET_DONE;
}

}  // extern "C"
