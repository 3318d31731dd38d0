#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/nrbf/nrbf_types.h"

namespace velmora::nrbf {

struct MemberDeclaration {
  std::string name;
  MemberType type;
};

// Writes a record stream record by record into memory. The caller decides
// the ids and the order; after a class or BinaryArray record it writes the
// member values or elements itself (raw primitives for primitive members,
// records such as MemberReference for the rest). Throws FormatError for
// values the format cannot hold.
class Writer {
 public:
  void WriteHeader(int32_t rootId, int32_t headerId = -1);
  void WriteLibrary(int32_t libraryId, std::string_view name);
  void WriteClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                     std::span<const MemberDeclaration> members, int32_t libraryId);
  void WriteMemberReference(int32_t objectId);
  void WriteObjectNull();
  void WriteBinaryObjectString(int32_t objectId, std::string_view text);
  // An array of fixed-size primitives given as little-endian bytes.
  void WriteArraySinglePrimitive(int32_t objectId, PrimitiveType type, std::span<const uint8_t> raw);
  void WriteArraySingleBoolean(int32_t objectId, const std::vector<bool>& values);
  // A BinaryArray header; the caller then writes product(lengths) elements.
  void WriteBinaryArray(int32_t objectId, BinaryArrayType shape, std::span<const int32_t> lengths,
                        const MemberType& elementType);
  void WriteMessageEnd();

  // Raw primitive values, for primitive members.
  void WriteInt32(int32_t value);
  void WriteByte(uint8_t value);

  // Room for this many bytes in all, to spare regrowing large streams.
  void Reserve(std::size_t size) { bytes_.reserve(size); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  void WriteRecordType(RecordType type) { WriteByte(static_cast<uint8_t>(type)); }
  void WriteString(std::string_view text);
  void WriteMemberTypeCode(const MemberType& type);
  void WriteMemberTypeInfo(const MemberType& type);

  std::vector<uint8_t> bytes_;
};

}  // namespace velmora::nrbf
