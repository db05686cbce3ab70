/*
 * Keeps fontconfig's sorted face lists in a file between starts, guarded by a fingerprint of what
 * fontconfig read. Writer lays out integers, length-prefixed strings and raw bytes in one
 * in-memory string, and Reader takes them back in the same order. A Reader fails for good on the
 * first short read, so later reads give zeros and empty strings. save writes the magic line, each
 * subject with its current state, then each key with its faces, into a temporary file renamed over
 * the target. load rejects the file unless every stored subject's state still matches stateOf and
 * the bytes end exactly after the last match.
 */
#include "gdi/text/FaceMatchCache.h"

#include "loader/LazyLibraries.h"
#include "shell/UserFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace platform::gdi::text {

namespace {

// The format's name and version; a file of another version reads as empty.
constexpr char kMagic[] = "vesper font matches 2\n";
// Far above any real file; a longer one is not read.
constexpr off_t kLargestFile = 64 << 20;

// The environment variables fontconfig reads to find its configuration, fonts, caches and languages.
const char* const kEnvironment[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG", "LC_ALL",
                                    "LC_CTYPE",        "LANG",            "HOME",               "XDG_CONFIG_HOME",
                                    "XDG_DATA_HOME",   "XDG_CACHE_HOME"};

// Appends values in the machine's own byte order and width, with no padding or alignment between
// them.
class Writer {
 public:
  void u32(uint32_t v) { bytes_.append(reinterpret_cast<const char*>(&v), sizeof v); }
  void i32(int32_t v) { bytes_.append(reinterpret_cast<const char*>(&v), sizeof v); }
  // A string goes as a 32-bit length followed by its bytes, with no terminator.
  void text(const std::string& s) {
    u32(static_cast<uint32_t>(s.size()));
    bytes_ += s;
  }
  void raw(const void* data, size_t size) { bytes_.append(static_cast<const char*>(data), size); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads what Writer wrote; any read past the end fails the whole reader.
class Reader {
 public:
  // Points into `bytes`, which must outlive the Reader and stay unchanged while it reads.
  explicit Reader(const std::string& bytes) : data_(bytes.data()), left_(bytes.size()) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return ok_ && left_ == 0; }
  uint32_t u32() {
    uint32_t v = 0;
    take(&v, sizeof v);
    return v;
  }
  int32_t i32() {
    int32_t v = 0;
    take(&v, sizeof v);
    return v;
  }
  std::string text() {
    uint32_t size = u32();
    // The length is checked against what is left before any string is built; on failure the reader
    // is failed and an empty string returned.
    if (!ok_ || size > left_) return fail(), std::string();
    std::string s(data_, size);
    data_ += size;
    left_ -= size;
    return s;
  }
  // A count of records of at least `recordSize` bytes each, checked against what is left.
  uint32_t count(size_t recordSize) {
    uint32_t n = u32();
    if (ok_ && static_cast<uint64_t>(n) * recordSize > left_) fail();
    return ok_ ? n : 0;
  }
  void take(void* out, size_t size) {
    if (!ok_ || size > left_) return fail();
    std::memcpy(out, data_, size);
    data_ += size;
    left_ -= size;
  }

 private:
  // Zeroing `left_` makes every later take fail, and atEnd stays false because ok_ is false.
  void fail() {
    ok_ = false;
    left_ = 0;
  }
  const char* data_;
  size_t left_;
  bool ok_ = true;
};

// Reads a regular file of at most kLargestFile bytes whole; a read that returns 0 before the
// stated size, as when the file shrank, fails. The descriptor is closed on every path after a
// successful open.
bool readWhole(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kLargestFile;
  if (ok) {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (ok && done < bytes.size()) {
      ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got <= 0) ok = false;
      else done += static_cast<size_t>(got);
    }
  }
  ::close(fd);
  return ok;
}

// Loops because write may take fewer bytes than asked; a zero or negative result gives up.
bool writeWhole(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// Consumes `list` and releases it with FcStrListDone; a null list adds nothing. With `withParent`,
// "/etc/fonts/fonts.conf" also adds "/etc/fonts"; a path whose only slash is the first gets no
// parent.
void addStrings(FcStrList* list, std::set<std::string>& out, bool withParent) {
  if (!list) return;
  while (FcChar8* s = FcStrListNext(list)) {
    std::string path(reinterpret_cast<const char*>(s));
    out.insert(path);
    // A file added beside a configuration file (a new rule in conf.d) shows in its folder.
    size_t slash = path.rfind('/');
    if (withParent && slash != std::string::npos && slash > 0) out.insert(path.substr(0, slash));
  }
  FcStrListDone(list);
}

void writeFace(Writer& out, const FaceFile& face) {
  out.text(face.path);
  out.i32(face.index);
  out.text(face.family);
  // Bit 1 is embolden and bit 2 oblique; readFace tests the same bits.
  out.u32((face.embolden ? 1u : 0u) | (face.oblique ? 2u : 0u));
  const std::vector<CharCoverage::Page> none;
  const auto& pages = face.coverage ? face.coverage->pages() : none;
  // Presence of coverage is written apart from the page count, so a face with coverage but no
  // pages reads back with coverage.
  out.u32(face.coverage ? 1u : 0u);
  out.u32(static_cast<uint32_t>(pages.size()));
  if (!pages.empty()) out.raw(pages.data(), pages.size() * sizeof(CharCoverage::Page));
}

// Reads the fields in writeFace's order; fails when the reader failed, the path is empty, or
// fromPages rejects the pages.
bool readFace(Reader& in, FaceFile& face) {
  face.path = in.text();
  face.index = in.i32();
  face.family = in.text();
  uint32_t flags = in.u32();
  face.embolden = flags & 1u;
  face.oblique = flags & 2u;
  bool hasCoverage = in.u32() != 0;
  // Bounding the count by the page size keeps a damaged count from sizing the vector beyond the
  // bytes left.
  std::vector<CharCoverage::Page> pages(in.count(sizeof(CharCoverage::Page)));
  if (!pages.empty()) in.take(pages.data(), pages.size() * sizeof(CharCoverage::Page));
  if (!in.ok() || face.path.empty()) return false;
  if (hasCoverage) {
    face.coverage = CharCoverage::fromPages(std::move(pages));
    if (!face.coverage) return false;
  }
  return true;
}

}  // namespace

std::string FaceMatchCache::defaultPath() {
  return shell::userFolder("XDG_CACHE_HOME", ".cache") + "/vesper/font-matches";
}

// The set sorts and drops duplicate paths, so the list comes out in a stable order; environment
// subjects come first in kEnvironment order.
std::vector<std::string> FaceMatchCache::subjectsOfConfiguration() {
  std::set<std::string> paths;
  addStrings(FcConfigGetConfigFiles(nullptr), paths, true);
  addStrings(FcConfigGetConfigDirs(nullptr), paths, false);
  addStrings(FcConfigGetFontDirs(nullptr), paths, false);
  addStrings(FcConfigGetCacheDirs(nullptr), paths, false);
  // The user's own configuration and fonts count from the moment they appear.
  std::string config = shell::userFolder("XDG_CONFIG_HOME", ".config") + "/fontconfig";
  std::string home = shell::userFolder("HOME", "");
  for (const std::string& p : {config, config + "/fonts.conf", config + "/conf.d", home + "/.fonts.conf",
                               home + "/.fonts.conf.d", home + "/.fonts",
                               shell::userFolder("XDG_DATA_HOME", ".local/share") + "/fonts"})
    paths.insert(p);
  // The library itself, as its file: a new fontconfig may sort differently, and a file's state is
  // checked without loading the library, where asking its version would load it at every start.
  paths.insert(loader::libfontconfig().file());
  std::vector<std::string> subjects;
  for (const char* name : kEnvironment) subjects.push_back(std::string("env:") + name);
  // Paths that are empty or not absolute are dropped.
  for (const std::string& p : paths)
    if (!p.empty() && p[0] == '/') subjects.push_back("file:" + p);
  return subjects;
}

// Example: "env:LANG" with LANG=C gives "=C". The leading '=' keeps a variable set to the text
// "unset" apart from one that is not set.
std::string FaceMatchCache::stateOf(const std::string& subject) {
  if (subject.rfind("env:", 0) == 0) {
    const char* value = std::getenv(subject.c_str() + 4);
    return value ? "=" + std::string(value) : "unset";
  }
  if (subject.rfind("file:", 0) == 0) {
    struct stat info;
    // A failing stat gives "missing", so a file that appears later changes its state. Otherwise
    // the state holds the type bits in octal, the size, the modification time to the nanosecond
    // and the inode, so a file replaced with the same size and time still differs.
    if (::stat(subject.c_str() + 5, &info) != 0) return "missing";
    char state[128];
    std::snprintf(state, sizeof state, "%o %lld %lld.%09ld %llu", static_cast<unsigned>(info.st_mode & S_IFMT),
                  static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
                  static_cast<long>(info.st_mtim.tv_nsec), static_cast<unsigned long long>(info.st_ino));
    return state;
  }
  return "unknown";
}

FaceMatchCache::Matches FaceMatchCache::load(const std::string& path) {
  std::string bytes;
  // Any failure returns an empty map; the magic is compared before parsing, so a file of another
  // version is never parsed.
  if (!readWhole(path, bytes) || bytes.compare(0, sizeof kMagic - 1, kMagic) != 0) return {};
  Reader in(bytes);
  std::string magic(sizeof kMagic - 1, '\0');
  in.take(magic.data(), magic.size());
  // Every subject must be as it was; one that is not, or an unknown one, makes the file stale.
  for (uint32_t n = in.count(8); n > 0 && in.ok(); --n) {
    std::string subject = in.text();
    std::string state = in.text();
    if (!in.ok() || stateOf(subject) != state) return {};
  }
  Matches matches;
  // Each match needs at least 12 bytes: family length, weight and italic. Each face below needs at
  // least 24, its six 32-bit fields.
  for (uint32_t n = in.count(12); n > 0 && in.ok(); --n) {
    std::string family = in.text();
    int weight = in.i32();
    bool italic = in.u32() != 0;
    std::vector<FaceFile> faces(in.count(24));
    for (FaceFile& face : faces)
      if (!readFace(in, face)) return {};
    if (!in.ok()) return {};
    matches.emplace(Key{family, weight, italic}, std::move(faces));
  }
  // Bytes left over after the last match reject the whole file.
  if (!in.atEnd()) return {};
  return matches;
}

bool FaceMatchCache::save(const std::string& path, const Matches& matches) {
  Writer out;
  out.raw(kMagic, sizeof kMagic - 1);
  // The fingerprint is taken now, so the states written are those at the moment of saving.
  std::vector<std::string> subjects = subjectsOfConfiguration();
  out.u32(static_cast<uint32_t>(subjects.size()));
  for (const std::string& subject : subjects) {
    out.text(subject);
    out.text(stateOf(subject));
  }
  out.u32(static_cast<uint32_t>(matches.size()));
  for (const auto& [key, faces] : matches) {
    out.text(std::get<0>(key));
    out.i32(std::get<1>(key));
    out.u32(std::get<2>(key) ? 1u : 0u);
    out.u32(static_cast<uint32_t>(faces.size()));
    for (const FaceFile& face : faces) writeFace(out, face);
  }
  size_t slash = path.rfind('/');
  // A path without a slash is refused; the parent folder is made when missing.
  if (slash == std::string::npos || !shell::makeFolders(path.substr(0, slash))) return false;
  // The temporary file sits in the same folder, so the rename stays within one file system.
  // mkstemp replaces the X's in place.
  std::string temporary = path + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool written = writeWhole(fd, out.bytes());
  // The result of close counts too, since a write error can surface only when the file is closed.
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace platform::gdi::text
