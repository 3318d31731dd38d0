/*
 * Appends a binary record stream to one growing byte vector, which the caller reads or takes at
 * the end. Each record method writes its type byte first and then its fields in a fixed order,
 * built from the byte, 32-bit integer and string writers. No ids are remembered and no record
 * order is checked, so the caller must keep references, libraries and the closing record
 * consistent. Input that the format or this writer cannot hold is refused with FormatError.
 */
#include "storage/nrbf/writer.h"

#include <limits>

namespace velmora::nrbf {
namespace {

// Lengths and counts are stored as signed 32-bit integers, so a larger size_t has to throw here; a
// plain cast would drop its upper bits or turn it negative.
int32_t CheckedLength(std::size_t length, const char* what) {
  if (length > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
    throw FormatError(std::string(what) + " is too long for the format");
  return static_cast<int32_t>(length);
}

}  // namespace

void Writer::WriteByte(uint8_t value) { bytes_.push_back(value); }

// Writes the low byte first whatever the host's byte order: 258 becomes 02 01 00 00. Shifting the
// unsigned copy keeps negative values exact, so -1 becomes four FF bytes.
void Writer::WriteInt32(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// The prefix is the length in bytes, not characters, in groups of seven bits with the lowest
// first; the high bit says that another group follows. A length of 300 gives AC 02: 300 & 0x7F is
// 2C, plus the high bit, then 300 >> 7 is 2. The do loop runs at least once, so an empty string
// still writes one 00 byte.
void Writer::WriteString(std::string_view text) {
  auto length = static_cast<uint32_t>(CheckedLength(text.size(), "a string"));
  do {
    uint8_t group = length & 0x7F;
    length >>= 7;
    if (length != 0) group |= 0x80;
    bytes_.push_back(group);
  } while (length != 0);
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void Writer::WriteHeader(int32_t rootId, int32_t headerId) {
  WriteRecordType(RecordType::SerializedStreamHeader);
  WriteInt32(rootId);
  WriteInt32(headerId);
  WriteInt32(1);  // major version
  WriteInt32(0);  // minor version
}

void Writer::WriteLibrary(int32_t libraryId, std::string_view name) {
  WriteRecordType(RecordType::BinaryLibrary);
  WriteInt32(libraryId);
  WriteString(name);
}

void Writer::WriteMemberTypeCode(const MemberType& type) { WriteByte(static_cast<uint8_t>(type.binaryType)); }

// Writes the detail that belongs to a type code already written. The kinds under default have no
// detail and add no bytes.
void Writer::WriteMemberTypeInfo(const MemberType& type) {
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      if (!IsValuePrimitive(type.primitive)) throw FormatError("a member cannot have primitive type Null or String");
      WriteByte(static_cast<uint8_t>(type.primitive));
      break;
    case BinaryType::SystemClass:
      WriteString(type.className);
      break;
    case BinaryType::Class:
      WriteString(type.className);
      WriteInt32(type.libraryId);
      break;
    default:
      break;
  }
}

void Writer::WriteClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                           std::span<const MemberDeclaration> members, int32_t libraryId) {
  WriteRecordType(RecordType::ClassWithMembersAndTypes);
  WriteInt32(objectId);
  WriteString(className);
  WriteInt32(CheckedLength(members.size(), "a member list"));
  // Names, type codes and type details form three separate runs, not one group per member. Merging
  // the loops would change the stream layout, even though each member's data stayed the same.
  for (const auto& m : members) WriteString(m.name);
  for (const auto& m : members) WriteMemberTypeCode(m.type);
  for (const auto& m : members) WriteMemberTypeInfo(m.type);
  WriteInt32(libraryId);
}

void Writer::WriteMemberReference(int32_t objectId) {
  WriteRecordType(RecordType::MemberReference);
  WriteInt32(objectId);
}

void Writer::WriteObjectNull() { WriteRecordType(RecordType::ObjectNull); }

void Writer::WriteBinaryObjectString(int32_t objectId, std::string_view text) {
  WriteRecordType(RecordType::BinaryObjectString);
  WriteInt32(objectId);
  WriteString(text);
}

void Writer::WriteArraySinglePrimitive(int32_t objectId, PrimitiveType type, std::span<const uint8_t> raw) {
  const int size = FixedSize(type);
  if (size == 0) throw FormatError(std::string("arrays of ") + Name(type) + " are not supported by this writer");
  // The stored length counts elements, not bytes: with a size of 4, 12 bytes are stored as length
  // 3, while 10 bytes are refused.
  if (raw.size() % static_cast<std::size_t>(size) != 0)
    throw FormatError("array bytes are not a whole number of elements");
  WriteRecordType(RecordType::ArraySinglePrimitive);
  WriteInt32(objectId);
  WriteInt32(CheckedLength(raw.size() / static_cast<std::size_t>(size), "an array"));
  WriteByte(static_cast<uint8_t>(type));
  bytes_.insert(bytes_.end(), raw.begin(), raw.end());
}

// std::vector<bool> may pack its values into bits and offers no byte span, so each flag is
// expanded here to a whole byte, 1 or 0.
void Writer::WriteArraySingleBoolean(int32_t objectId, const std::vector<bool>& values) {
  WriteRecordType(RecordType::ArraySinglePrimitive);
  WriteInt32(objectId);
  WriteInt32(CheckedLength(values.size(), "an array"));
  WriteByte(static_cast<uint8_t>(PrimitiveType::Boolean));
  const std::size_t start = bytes_.size();
  bytes_.resize(start + values.size());
  for (std::size_t i = 0; i < values.size(); ++i) bytes_[start + i] = values[i] ? 1 : 0;
}

void Writer::WriteBinaryArray(int32_t objectId, BinaryArrayType shape, std::span<const int32_t> lengths,
                              const MemberType& elementType) {
  if (lengths.empty()) throw FormatError("an array needs at least one dimension");
  // These shapes need a lower bound for each dimension, which the parameters have no way to pass.
  if (shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
      shape == BinaryArrayType::RectangularOffset)
    throw FormatError("arrays with lower bounds are not supported by this writer");
  WriteRecordType(RecordType::BinaryArray);
  WriteInt32(objectId);
  WriteByte(static_cast<uint8_t>(shape));
  WriteInt32(CheckedLength(lengths.size(), "an array rank"));
  for (const int32_t length : lengths) {
    if (length < 0) throw FormatError("an array length must not be negative");
    WriteInt32(length);
  }
  WriteMemberTypeCode(elementType);
  WriteMemberTypeInfo(elementType);
}

void Writer::WriteMessageEnd() { WriteRecordType(RecordType::MessageEnd); }

}  // namespace velmora::nrbf
