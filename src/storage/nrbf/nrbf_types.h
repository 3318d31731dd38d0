#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// Record and type codes of the .NET binary serialization stream (MS-NRBF).
namespace velmora::nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// Size in bytes of a fixed-size primitive; 0 for Char, Decimal, Null and
// String, whose encodings vary in length.
int FixedSize(PrimitiveType type);
// A primitive a member or an array element may have (excludes Null, String
// and the unassigned code 4).
bool IsValuePrimitive(PrimitiveType type);
const char* Name(PrimitiveType type);
const char* Name(RecordType type);

// The type of a class member or of an array's elements.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
  std::string className;                           // SystemClass and Class
  int32_t libraryId = 0;                           // Class

  static MemberType OfPrimitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
  static MemberType OfPrimitiveArray(PrimitiveType type) {
    return {BinaryType::PrimitiveArray, type, {}, 0};
  }
  static MemberType OfSystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), 0};
  }
  static MemberType OfClass(std::string name, int32_t libraryId) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), libraryId};
  }
};

// A stream that is not a well-formed record stream, or one that breaks the
// reader's limits. The message says what and where.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velmora::nrbf
