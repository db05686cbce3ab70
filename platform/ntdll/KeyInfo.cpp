/*
 * Lays out the KEY_*_INFORMATION structures for one key. Each builder sizes an InfoImage to the
 * fixed part, which ends where the first variable field starts, fills its fields with put, then
 * appends the name or class bytes. build picks the builder for the class asked for and returns the
 * image through out, ready for delivery.
 */
#include "ntdll/KeyInfo.h"

#include <cstddef>

namespace platform::ntdll {

namespace {

// The class offset written when the key has no class.
constexpr ULONG kNoClass = 0xFFFFFFFFu;

InfoImage* basic(const KeyRecord& key) {
  auto* image = new InfoImage(offsetof(KEY_BASIC_INFORMATION, Name));
  image->put<LONGLONG>(offsetof(KEY_BASIC_INFORMATION, LastWriteTime), key.lastWrite);
  // NameLength is in bytes, two per name unit: a 4-unit name gives 8.
  image->put<ULONG>(offsetof(KEY_BASIC_INFORMATION, NameLength), static_cast<ULONG>(key.name.size() * 2));
  image->append(key.name.data(), key.name.size() * 2);
  return image;
}

InfoImage* node(const KeyRecord& key) {
  auto* image = new InfoImage(offsetof(KEY_NODE_INFORMATION, Name));
  image->put<LONGLONG>(offsetof(KEY_NODE_INFORMATION, LastWriteTime), key.lastWrite);
  image->put<ULONG>(offsetof(KEY_NODE_INFORMATION, NameLength), static_cast<ULONG>(key.name.size() * 2));
  image->append(key.name.data(), key.name.size() * 2);
  ULONG classOffset = kNoClass;
  // The class follows the name at the next even offset. Its length is keyClass.size() as it
  // stands, and the offset stays kNoClass when the class is empty.
  if (!key.keyClass.empty()) classOffset = static_cast<ULONG>(image->append(key.keyClass.data(), key.keyClass.size(), 2));
  image->put<ULONG>(offsetof(KEY_NODE_INFORMATION, ClassOffset), classOffset);
  image->put<ULONG>(offsetof(KEY_NODE_INFORMATION, ClassLength), static_cast<ULONG>(key.keyClass.size()));
  return image;
}

NTSTATUS full(KeyStore& store, const KeyRecord& key, std::unique_ptr<InfoImage>& out) {
  KeyStatistics stats;
  // The counts come from the store first. On failure, out stays null, since build has already
  // reset it.
  NTSTATUS status = store.statistics(key.id, stats);
  if (!NT_SUCCESS(status)) return status;
  auto* image = new InfoImage(offsetof(KEY_FULL_INFORMATION, Class));
  image->put<LONGLONG>(offsetof(KEY_FULL_INFORMATION, LastWriteTime), key.lastWrite);
  ULONG classOffset = kNoClass;
  // Here the class comes straight after the fixed part, with no alignment, because no name
  // precedes it.
  if (!key.keyClass.empty()) classOffset = static_cast<ULONG>(image->append(key.keyClass.data(), key.keyClass.size()));
  image->put<ULONG>(offsetof(KEY_FULL_INFORMATION, ClassOffset), classOffset);
  image->put<ULONG>(offsetof(KEY_FULL_INFORMATION, ClassLength), static_cast<ULONG>(key.keyClass.size()));
  image->put<ULONG>(offsetof(KEY_FULL_INFORMATION, SubKeys), stats.subKeys);
  image->put<ULONG>(offsetof(KEY_FULL_INFORMATION, MaxNameLen), stats.maxNameBytes);
  image->put<ULONG>(offsetof(KEY_FULL_INFORMATION, MaxClassLen), stats.maxClassBytes);
  image->put<ULONG>(offsetof(KEY_FULL_INFORMATION, Values), stats.values);
  image->put<ULONG>(offsetof(KEY_FULL_INFORMATION, MaxValueNameLen), stats.maxValueNameBytes);
  image->put<ULONG>(offsetof(KEY_FULL_INFORMATION, MaxValueDataLen), stats.maxValueDataBytes);
  out.reset(image);
  return STATUS_SUCCESS;
}

NTSTATUS name(KeyStore& store, const KeyRecord& key, std::unique_ptr<InfoImage>& out) {
  std::u16string path;
  // The name class reports the key's full path from the store, not its own name.
  NTSTATUS status = store.fullName(key.id, path);
  if (!NT_SUCCESS(status)) return status;
  auto* image = new InfoImage(offsetof(KEY_NAME_INFORMATION, Name));
  image->put<ULONG>(offsetof(KEY_NAME_INFORMATION, NameLength), static_cast<ULONG>(path.size() * 2));
  image->append(path.data(), path.size() * 2);
  out.reset(image);
  return STATUS_SUCCESS;
}

}  // namespace

NTSTATUS KeyInfo::build(KeyStore& store, const KeyRecord& key, KEY_INFORMATION_CLASS infoClass, std::unique_ptr<InfoImage>& out) {
  // Resetting first means every failure and unknown class leaves out null.
  out.reset();
  switch (infoClass) {
    case KeyBasicInformation:
      out.reset(basic(key));
      return STATUS_SUCCESS;
    case KeyNodeInformation:
      out.reset(node(key));
      return STATUS_SUCCESS;
    case KeyFullInformation:
      return full(store, key, out);
    case KeyNameInformation:
      return name(store, key, out);
  }
  // The switch has no default, so any class it does not list reaches this status.
  return STATUS_INVALID_INFO_CLASS;
}

}  // namespace platform::ntdll
