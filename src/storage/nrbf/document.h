#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "storage/nrbf/nrbf_types.h"

namespace velmora::nrbf {

// One member value or array element: null, a primitive, or one of the
// document's objects (by index into Document::objects()).
class Value {
 public:
  enum class Kind : uint8_t { Null, Primitive, Object };

  static Value Null() { return Value(); }
  // Fixed-size primitives keep their little-endian bits; Char and Decimal
  // keep their text in the document's text pool (index in bits).
  static Value Primitive(PrimitiveType type, uint64_t bits) {
    Value v;
    v.kind_ = Kind::Primitive;
    v.type_ = type;
    v.bits_ = bits;
    return v;
  }
  static Value Object(std::size_t index) {
    Value v;
    v.kind_ = Kind::Object;
    v.bits_ = index;
    return v;
  }

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  PrimitiveType primitiveType() const { return type_; }
  uint64_t bits() const { return bits_; }
  std::size_t objectIndex() const { return static_cast<std::size_t>(bits_); }

  // The value when it is a primitive of exactly that type.
  std::optional<int32_t> AsInt32() const;

 private:
  friend class Reader;
  Kind kind_ = Kind::Null;
  PrimitiveType type_ = PrimitiveType::Null;
  bool pendingReference_ = false;  // only while reading: bits_ holds an object id
  uint64_t bits_ = 0;
};

struct ClassInfo {
  std::string name;
  std::vector<std::string> memberNames;
  // Empty for the record kinds that carry no member types.
  std::vector<MemberType> memberTypes;
  bool systemClass = false;
  int32_t libraryId = 0;  // 0 for system classes
};

struct ClassObject {
  int32_t objectId = 0;
  std::shared_ptr<const ClassInfo> info;
  std::string libraryName;  // empty for system classes
  std::vector<Value> values;  // one per member, in declaration order

  const std::string& name() const { return info->name; }
  // The value of the member with this name, or nullptr.
  const Value* Member(std::string_view memberName) const;
};

struct StringObject {
  int32_t objectId = 0;
  std::string text;
};

struct ArrayObject {
  int32_t objectId = 0;
  BinaryArrayType shape = BinaryArrayType::Single;
  std::vector<int32_t> lengths;
  std::vector<int32_t> lowerBounds;  // all 0 unless an offset shape
  MemberType elementType;
  int64_t count = 0;  // product of lengths

  // Elements of a primitive array (elementType.binaryType Primitive).
  // Fixed-size types: count * FixedSize little-endian bytes. Char and
  // Decimal: one text per element.
  std::vector<uint8_t> raw;
  std::vector<std::string> texts;

  // Elements of any other array: the non-null ones by flat index, ascending.
  std::vector<std::pair<int64_t, Value>> items;

  bool isPrimitive() const { return elementType.binaryType == BinaryType::Primitive; }
  // Element at a flat index of a non-primitive array; null when absent.
  Value At(int64_t index) const;
};

using Object = std::variant<ClassObject, StringObject, ArrayObject>;

struct Library {
  int32_t id = 0;
  std::string name;
};

// A decoded stream: its header, libraries and every object, with all
// member references resolved. Built by Reader.
class Document {
 public:
  int32_t rootId() const { return rootId_; }
  int32_t headerId() const { return headerId_; }
  int32_t majorVersion() const { return major_; }
  int32_t minorVersion() const { return minor_; }
  const std::vector<Library>& libraries() const { return libraries_; }
  const std::vector<Object>& objects() const { return objects_; }

  const Object& root() const { return objects_[rootIndex_]; }
  // The object a value refers to, or nullptr for null and primitives.
  const Object* Resolve(const Value& value) const;
  template <typename T>
  const T* ResolveAs(const Value& value) const {
    const Object* object = Resolve(value);
    return object ? std::get_if<T>(object) : nullptr;
  }
  std::string_view Text(const Value& value) const;  // Char and Decimal values

 private:
  friend class Reader;
  int32_t rootId_ = 0;
  int32_t headerId_ = 0;
  int32_t major_ = 0;
  int32_t minor_ = 0;
  std::size_t rootIndex_ = 0;
  std::vector<Library> libraries_;
  std::vector<Object> objects_;
  std::vector<std::string> texts_;
};

}  // namespace velmora::nrbf
