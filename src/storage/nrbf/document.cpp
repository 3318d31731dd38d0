/*
 * Lookups on a decoded document: typed values, class members, sparse array elements, and the
 * objects and texts a Value refers to by index. A failed lookup gives an empty result or a null
 * instead of an error.
 */
#include "storage/nrbf/document.h"

#include <algorithm>

namespace velmora::nrbf {

std::optional<int32_t> Value::AsInt32() const {
  if (kind_ != Kind::Primitive || type_ != PrimitiveType::Int32) return std::nullopt;
  // The low 32 bits are read as signed, so 0xFFFFFFFF gives -1.
  return static_cast<int32_t>(static_cast<uint32_t>(bits_));
}

const Value* ClassObject::Member(std::string_view memberName) const {
  const auto& names = info->memberNames;
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
    if (names[i] == memberName) return &values[i];
  return nullptr;
}

Value ArrayObject::At(int64_t index) const {
  // The binary search relies on items being in ascending index order; an index not stored is a
  // null element.
  const auto it = std::lower_bound(items.begin(), items.end(), index,
                                   [](const auto& item, int64_t i) { return item.first < i; });
  if (it != items.end() && it->first == index) return it->second;
  return Value::Null();
}

const Object* Document::Resolve(const Value& value) const {
  if (value.kind() != Value::Kind::Object || value.objectIndex() >= objects_.size()) return nullptr;
  return &objects_[value.objectIndex()];
}

std::string_view Document::Text(const Value& value) const {
  if (value.kind() != Value::Kind::Primitive) return {};
  if (value.primitiveType() != PrimitiveType::Char && value.primitiveType() != PrimitiveType::Decimal)
    return {};
  // For these two types, bits is an index into texts_, and the view returned points into this
  // document.
  return value.bits() < texts_.size() ? std::string_view(texts_[value.bits()]) : std::string_view();
}

}  // namespace velmora::nrbf
