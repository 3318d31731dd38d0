/*
 * Decodes a .NET binary serialization stream into a Document in one forward pass, followed by two
 * passes over the finished object table. Run takes records until the end marker; class and array
 * records read their values recursively, so a nested object is stored before the object that
 * contains it. References stay raw ids during the first pass because they may name objects that
 * come later. They are then turned into indices, and last the graph below the root is checked for
 * cycles and depth. A failed check throws FormatError, so the caller gets a whole document or
 * none.
 */
#include "storage/nrbf/reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace velmora::nrbf {
namespace {

// Ceiling for the element count of a multi-dimensional array. It lies below the int64_t maximum,
// and ReadBinaryArray tests against it by division before it multiplies.
constexpr int64_t kMaxElements = int64_t{1} << 62;

// The records that define an object with an id of its own. ReadObjectRecord needs a case for each
// kind accepted here, because its default branch throws.
bool IsObjectRecord(RecordType type) {
  switch (type) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return true;
    default:
      return false;
  }
}

// Codes 18 to 20 and those above 22 have no enumerator, so they are reported as a number and never
// reach Name.
std::string DescribeRecord(uint8_t code) {
  const bool known = code <= 17 || code == 21 || code == 22;
  return known ? std::string(Name(static_cast<RecordType>(code))) : "record type " + std::to_string(code);
}

}  // namespace

Document Reader::Read(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  Reader reader(bytes, limits);
  return reader.Run();
}

Reader::Reader(std::span<const uint8_t> bytes, const ReadLimits& limits)
    : bytes_(bytes), limits_(limits) {}

// ---- low-level reads -------------------------------------------------------

void Reader::Need(uint64_t count) const {
  // Compares the count with what is left instead of adding it to pos_, so a huge count taken from
  // the stream cannot wrap around and pass.
  if (count > Remaining())
    throw FormatError("unexpected end of stream at byte " + std::to_string(pos_) + ": " +
                      std::to_string(count) + " bytes needed, " + std::to_string(Remaining()) +
                      " left");
}

uint8_t Reader::ReadByte() {
  Need(1);
  return bytes_[pos_++];
}

// Assembles the bytes by shifting, so the result does not depend on the machine's byte order: 2C
// 01 00 00 gives 0x2C + (0x01 << 8) = 300. The size may be at most 8, the width of the result.
uint64_t Reader::ReadLittleEndian(int size) {
  Need(static_cast<uint64_t>(size));
  uint64_t value = 0;
  for (int i = 0; i < size; ++i) value |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
  pos_ += static_cast<std::size_t>(size);
  return value;
}

int32_t Reader::ReadInt32() { return static_cast<int32_t>(static_cast<uint32_t>(ReadLittleEndian(4))); }

std::string Reader::ReadString() {
  // Length as 7-bit groups, low group first, at most five bytes.
  const std::size_t start = pos_;
  // Bytes AC 02 decode to 300: AC has its top bit set, so it gives 0x2C = 44 and continues, then
  // 02 adds 2 << 7 = 256 and ends the length.
  uint32_t length = 0;
  for (int i = 0;; ++i) {
    const uint8_t b = ReadByte();
    // Four groups have filled 28 bits by now, so the fifth may add only three more. That keeps the
    // length at or below the int32_t maximum.
    if (i == 4 && b > 0x07)
      throw FormatError("string length at byte " + std::to_string(start) + " is out of range");
    length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) break;
    if (i == 4) throw FormatError("string length at byte " + std::to_string(start) + " is too long");
  }
  // The length is checked before the string is built, so a false length fails here and allocates
  // nothing.
  Need(length);
  std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
  pos_ += length;
  return text;
}

// ---- records ---------------------------------------------------------------

Document Reader::Run() {
  ReadHeader();
  for (;;) {
    const std::size_t at = pos_;
    const uint8_t code = ReadByte();
    const auto type = static_cast<RecordType>(code);
    // Reading stops at the end marker; bytes after it are not looked at.
    if (type == RecordType::MessageEnd) break;
    if (type == RecordType::BinaryLibrary) {
      ReadLibrary();
    } else if (IsObjectRecord(type)) {
      // The returned index is dropped here because the object is already registered by id, which
      // is how the root and the references find it.
      ReadObjectRecord(type, 1);
    } else if (type == RecordType::MethodCall || type == RecordType::MethodReturn) {
      throw FormatError("remoting call records are not supported (byte " + std::to_string(at) + ")");
    } else {
      throw FormatError("unexpected " + DescribeRecord(code) + " at top level (byte " +
                        std::to_string(at) + ")");
    }
  }
  // Looked up only after the last record, since the root may stand anywhere in the stream.
  const auto root = objectIndexById_.find(doc_.rootId_);
  if (root == objectIndexById_.end())
    throw FormatError("the root object id " + std::to_string(doc_.rootId_) + " is not in the stream");
  doc_.rootIndex_ = root->second;
  // The order matters: CheckGraph uses objectIndex() to index its own tables, which holds only
  // once ids have been replaced by positions.
  ResolveReferences();
  CheckGraph();
  // Moves the document out, so a Reader can run only once; Read makes a new one for each stream.
  return std::move(doc_);
}

void Reader::ReadHeader() {
  if (bytes_.empty()) throw FormatError("the stream is empty");
  if (ReadByte() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
    throw FormatError("the stream does not start with a serialization header");
  doc_.rootId_ = ReadInt32();
  doc_.headerId_ = ReadInt32();
  doc_.major_ = ReadInt32();
  doc_.minor_ = ReadInt32();
  if (doc_.major_ != 1 || doc_.minor_ != 0)
    throw FormatError("unsupported stream version " + std::to_string(doc_.major_) + "." +
                      std::to_string(doc_.minor_));
}

void Reader::ReadLibrary() {
  const int32_t id = ReadInt32();
  std::string name = ReadString();
  // Stores the position the library is about to take, so the push_back below must follow with no
  // other insertion between. ResolveReferences uses that position to find the name.
  if (!libraryIndexById_.emplace(id, doc_.libraries_.size()).second)
    throw FormatError("library id " + std::to_string(id) + " is defined twice");
  doc_.libraries_.push_back({id, std::move(name)});
}

std::size_t Reader::ReadObjectRecord(RecordType type, int depth) {
  // Bounds the recursion, and with it the call stack. Top-level records have depth 1, and
  // ReadValueRecord adds one for each object written inside another.
  if (depth > limits_.maxNesting)
    throw FormatError("records are nested deeper than " + std::to_string(limits_.maxNesting) +
                      " levels (byte " + std::to_string(pos_) + ")");
  switch (type) {
    case RecordType::ClassWithId:
      return ReadClassWithId(depth);
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
      return ReadClass(type, depth);
    case RecordType::BinaryObjectString: {
      const int32_t id = ReadInt32();
      return AddObject(id, StringObject{id, ReadString()});
    }
    case RecordType::BinaryArray:
      return ReadBinaryArray(depth);
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return ReadArraySingle(type, depth);
    default:
      throw FormatError(std::string("unexpected ") + Name(type) + " record");
  }
}

// With forValue set, Null and String are refused as well. They are known codes, but ReadPrimitive
// would take them for a Char.
PrimitiveType Reader::ReadPrimitiveType(bool forValue) {
  const std::size_t at = pos_;
  const uint8_t code = ReadByte();
  const auto type = static_cast<PrimitiveType>(code);
  const bool known = code >= 1 && code <= 18 && code != 4;
  if (!known || (forValue && !IsValuePrimitive(type)))
    throw FormatError("invalid primitive type " + std::to_string(code) + " at byte " + std::to_string(at));
  return type;
}

std::vector<MemberType> Reader::ReadMemberTypes(std::size_t count) {
  // Each type takes at least its one code byte, so this check limits the vector's size by the
  // stream's length before it is allocated.
  Need(count);
  std::vector<MemberType> types(count);
  for (auto& type : types) {
    const uint8_t code = ReadByte();
    if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray))
      throw FormatError("invalid member type " + std::to_string(code) + " at byte " + std::to_string(pos_ - 1));
    type.binaryType = static_cast<BinaryType>(code);
  }
  // A second loop is needed because the stream lists all the type codes first and the details
  // after them. For an Int32, a string and a Boolean member the bytes are 0 1 0, then 8 1; the
  // string adds nothing.
  for (auto& type : types) {
    switch (type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        type.primitive = ReadPrimitiveType(true);
        break;
      case BinaryType::SystemClass:
        type.className = ReadString();
        break;
      case BinaryType::Class:
        type.className = ReadString();
        type.libraryId = ReadInt32();
        break;
      default:
        break;
    }
  }
  return types;
}

std::size_t Reader::ReadClass(RecordType type, int depth) {
  auto info = std::make_shared<ClassInfo>();
  const int32_t objectId = ReadInt32();
  info->name = ReadString();
  const int32_t memberCount = ReadInt32();
  // Every member name takes at least one byte.
  if (memberCount < 0 || static_cast<uint64_t>(memberCount) > Remaining())
    throw FormatError("class '" + info->name + "' declares an impossible member count " +
                      std::to_string(memberCount));
  info->memberNames.reserve(static_cast<std::size_t>(memberCount));
  for (int32_t i = 0; i < memberCount; ++i) info->memberNames.push_back(ReadString());
  const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                     type == RecordType::ClassWithMembersAndTypes;
  info->systemClass = type == RecordType::SystemClassWithMembers ||
                      type == RecordType::SystemClassWithMembersAndTypes;
  if (typed) info->memberTypes = ReadMemberTypes(static_cast<std::size_t>(memberCount));
  // The library id comes after the member types, so it must be read here and not together with the
  // name. System classes have none and keep 0.
  if (!info->systemClass) info->libraryId = ReadInt32();
  // Registered before the values are read, because a member may itself be an object of this class,
  // written as ClassWithId and naming this id.
  classInfoById_[objectId] = info;
  return ReadClassValues(std::move(info), objectId, depth);
}

std::size_t Reader::ReadClassWithId(int depth) {
  const int32_t objectId = ReadInt32();
  const int32_t metadataId = ReadInt32();
  const auto it = classInfoById_.find(metadataId);
  if (it == classInfoById_.end())
    throw FormatError("ClassWithId record " + std::to_string(objectId) +
                      " refers to unknown class metadata " + std::to_string(metadataId));
  // Passes a shared copy of the metadata, so it stays valid even if reading nested values adds
  // classes to the map.
  return ReadClassValues(it->second, objectId, depth);
}

std::size_t Reader::ReadClassValues(std::shared_ptr<const ClassInfo> info, int32_t objectId, int depth) {
  const std::size_t count = info->memberNames.size();
  Need(count);  // every value takes at least one byte
  ClassObject object;
  object.objectId = objectId;
  object.values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Without member types each value is a full record that states its own kind. With them, a
    // primitive member is stored as bare bytes and only its declared type tells how many to read.
    if (info->memberTypes.empty())
      object.values.push_back(ReadValueRecord(depth, false, nullptr));
    else
      object.values.push_back(ReadMemberValue(info->memberTypes[i], depth));
  }
  // Moved only after the loop, which still reads the member types through info.
  object.info = std::move(info);
  return AddObject(objectId, std::move(object));
}

// Reads a bare value with no type code in front. A fixed-size value keeps its bits in the Value; a
// Char or Decimal goes to the document's text pool and the Value keeps its position there.
Value Reader::ReadPrimitive(PrimitiveType type) {
  if (const int size = FixedSize(type); size > 0) return Value::Primitive(type, ReadLittleEndian(size));
  std::string text;
  if (type == PrimitiveType::Decimal) {
    text = ReadString();
  } else {  // Char: one UTF-8 sequence
    const std::size_t at = pos_;
    const uint8_t lead = ReadByte();
    // The high bits of the first byte tell how many bytes follow. 0x41 is complete by itself,
    // while 0xE2 matches 1110xxxx, so two more are taken and the text is three bytes long. A
    // continuation byte such as 0x80 cannot start a character and gives -1.
    const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2
                                      : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) throw FormatError("invalid character at byte " + std::to_string(at));
    Need(static_cast<uint64_t>(extra));
    text.assign(reinterpret_cast<const char*>(bytes_.data() + at), static_cast<std::size_t>(extra) + 1);
    pos_ += static_cast<std::size_t>(extra);
  }
  doc_.texts_.push_back(std::move(text));
  // ReadArrayElements relies on the new text being the last one in the pool.
  return Value::Primitive(type, doc_.texts_.size() - 1);
}

Value Reader::ReadMemberValue(const MemberType& type, int depth) {
  if (type.binaryType == BinaryType::Primitive) return ReadPrimitive(type.primitive);
  return ReadValueRecord(depth, false, nullptr);
}

// Reads one value that carries its own record code. Only array elements may be a run of nulls; for
// such a run the result is null and the length goes to run, which must then be non-null. Other
// callers pass false and nullptr.
Value Reader::ReadValueRecord(int depth, bool allowArrayNulls, NullRun* run) {
  for (;;) {
    const std::size_t at = pos_;
    const uint8_t code = ReadByte();
    const auto type = static_cast<RecordType>(code);
    if (IsObjectRecord(type)) return Value::Object(ReadObjectRecord(type, depth + 1));
    switch (type) {
      case RecordType::BinaryLibrary:
        ReadLibrary();
        continue;  // a library may precede any record
      case RecordType::MemberPrimitiveTyped:
        return ReadPrimitive(ReadPrimitiveType(true));
      case RecordType::MemberReference: {
        // Parks the object id in bits_ until Resolve replaces it. Going through uint32_t avoids
        // sign extension, so id -5 is held as 4294967291 and becomes -5 again there.
        Value v = Value::Object(static_cast<uint32_t>(ReadInt32()));
        v.pendingReference_ = true;
        return v;
      }
      case RecordType::ObjectNull:
        return Value::Null();
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: {
        // This check also protects run, which is null whenever runs are not allowed.
        if (!allowArrayNulls)
          throw FormatError(std::string(Name(type)) + " outside an array at byte " + std::to_string(at));
        // The two records differ only in the width of their count: one byte, or a four-byte signed
        // number that can be negative.
        const int64_t count = type == RecordType::ObjectNullMultiple256 ? ReadByte() : ReadInt32();
        if (count < 0) throw FormatError("negative null count at byte " + std::to_string(at));
        run->present = true;
        run->count = count;
        return Value::Null();
      }
      default:
        throw FormatError("unexpected " + DescribeRecord(code) + " as a value (byte " +
                          std::to_string(at) + ")");
    }
  }
}

std::size_t Reader::ReadArraySingle(RecordType type, int depth) {
  ArrayObject array;
  array.objectId = ReadInt32();
  const int32_t length = ReadInt32();
  if (length < 0) throw FormatError("array " + std::to_string(array.objectId) + " has a negative length");
  if (type == RecordType::ArraySinglePrimitive)
    array.elementType = MemberType::OfPrimitive(ReadPrimitiveType(true));
  else
    array.elementType.binaryType = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
  array.lengths = {length};
  array.lowerBounds = {0};
  // The stream gives just one length here; lengths, lowerBounds and count are all filled so that
  // users can treat the result like an array from ReadBinaryArray.
  array.count = length;
  ReadArrayElements(array, depth);
  const int32_t id = array.objectId;
  return AddObject(id, std::move(array));
}

std::size_t Reader::ReadBinaryArray(int depth) {
  ArrayObject array;
  array.objectId = ReadInt32();
  const uint8_t shape = ReadByte();
  if (shape > static_cast<uint8_t>(BinaryArrayType::RectangularOffset))
    throw FormatError("invalid array shape " + std::to_string(shape));
  array.shape = static_cast<BinaryArrayType>(shape);
  const int32_t rank = ReadInt32();
  // Each dimension still needs a four-byte length, so the bytes left limit the rank. The product
  // is taken in 64 bits to avoid overflow.
  if (rank < 1 || static_cast<uint64_t>(rank) * 4 > Remaining())
    throw FormatError("array " + std::to_string(array.objectId) + " has an impossible rank " + std::to_string(rank));
  array.count = 1;
  for (int32_t i = 0; i < rank; ++i) {
    const int32_t length = ReadInt32();
    if (length < 0) throw FormatError("array " + std::to_string(array.objectId) + " has a negative length");
    array.lengths.push_back(length);
    // Tests the product before it is formed. A zero length skips the division and makes the count
    // 0, which stays 0 for the dimensions that follow.
    if (length != 0 && array.count > kMaxElements / length)
      throw FormatError("array " + std::to_string(array.objectId) + " is too large");
    array.count *= length;
  }
  const bool offsets = array.shape == BinaryArrayType::SingleOffset ||
                       array.shape == BinaryArrayType::JaggedOffset ||
                       array.shape == BinaryArrayType::RectangularOffset;
  // The stream holds lower bounds only for the offset shapes, and they come before the element
  // type. For the other shapes nothing may be read here, or the rest would be out of step.
  array.lowerBounds.assign(static_cast<std::size_t>(rank), 0);
  if (offsets)
    for (auto& bound : array.lowerBounds) bound = ReadInt32();
  // The element type is laid out like the type list of a class with one member, so the same reader
  // serves both.
  array.elementType = ReadMemberTypes(1).front();
  ReadArrayElements(array, depth);
  const int32_t id = array.objectId;
  return AddObject(id, std::move(array));
}

// Fills raw, texts or items, depending on the element type. Primitive elements follow one another
// without record codes; elements of other types are records, and one record may stand for many
// nulls. Needs count and elementType to be set.
void Reader::ReadArrayElements(ArrayObject& array, int depth) {
  const auto count = static_cast<uint64_t>(array.count);
  if (array.isPrimitive()) {
    const int size = FixedSize(array.elementType.primitive);
    if (size > 0) {
      if (count > Remaining() / static_cast<uint64_t>(size)) Need(count * static_cast<uint64_t>(size));
      const std::size_t total = static_cast<std::size_t>(count) * static_cast<std::size_t>(size);
      array.raw.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                       bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + total));
      pos_ += total;
    } else {
      Need(count);  // every element takes at least one byte
      array.texts.reserve(static_cast<std::size_t>(count));
      for (uint64_t i = 0; i < count; ++i) {
        const Value v = ReadPrimitive(array.elementType.primitive);
        // ReadPrimitive has just appended this text to the shared pool. It is moved into the array
        // and the emptied entry removed, so the pool keeps only texts that a Value points to.
        array.texts.push_back(std::move(doc_.texts_[v.bits()]));
        doc_.texts_.pop_back();
      }
    }
    return;
  }
  for (int64_t i = 0; i < array.count;) {
    NullRun run;
    const Value value = ReadValueRecord(depth, true, &run);
    // A single ObjectNull does not set present and goes on to the code below, where it counts as
    // one element.
    if (run.present) {
      // Compared with the space left, so the sum cannot overflow. In an array of 5 with one
      // element read, i is 1: a run of 4 fits and a run of 5 is refused.
      if (run.count > array.count - i)
        throw FormatError("a run of nulls passes the end of array " + std::to_string(array.objectId));
      i += run.count;
      continue;
    }
    // Nulls are not stored, only stepped over. An object, a run of 3 nulls and another object give
    // items at 0 and 4. Since i never decreases, items stay sorted as ArrayObject::At needs.
    if (!value.isNull()) array.items.emplace_back(i, value);
    ++i;
  }
}

// Gives the object the next index and registers its id, refusing a second use of the same id.
// Objects are only appended, so an index stays valid while the vector grows.
std::size_t Reader::AddObject(int32_t id, Object object) {
  if (!objectIndexById_.emplace(id, doc_.objects_.size()).second)
    throw FormatError("object id " + std::to_string(id) + " appears twice");
  doc_.objects_.push_back(std::move(object));
  return doc_.objects_.size() - 1;
}

// ---- after the stream --------------------------------------------------------

void Reader::Resolve(Value& value) {
  // Values read inline already hold an index, and running an index through the id table would give
  // the wrong object. The flag tells the two apart.
  if (!value.pendingReference_) return;
  const auto id = static_cast<int32_t>(static_cast<uint32_t>(value.bits_));
  const auto it = objectIndexById_.find(id);
  if (it == objectIndexById_.end())
    throw FormatError("a member reference names object id " + std::to_string(id) +
                      ", which the stream does not contain");
  value.bits_ = it->second;
  value.pendingReference_ = false;
}

void Reader::ResolveReferences() {
  for (auto& object : doc_.objects_) {
    if (auto* c = std::get_if<ClassObject>(&object)) {
      for (auto& v : c->values) Resolve(v);
      // Done after the whole stream has been read, so a class may come before the library it
      // names. System classes have no library and keep an empty name.
      if (!c->info->systemClass) {
        const auto lib = libraryIndexById_.find(c->info->libraryId);
        if (lib == libraryIndexById_.end())
          throw FormatError("class '" + c->info->name + "' names library id " +
                            std::to_string(c->info->libraryId) + ", which the stream does not define");
        c->libraryName = doc_.libraries_[lib->second].name;
      }
    } else if (auto* a = std::get_if<ArrayObject>(&object)) {
      for (auto& item : a->items) Resolve(item.second);
    }
  }
}

void Reader::CheckGraph() {
  // Depth-first walk from the root with an explicit stack: a node met again
  // while still on the stack closes a cycle. height[n] is the longest chain
  // of objects below and including n, so shared objects count at their
  // deepest use.
  enum : uint8_t { Unseen, Open, Done };
  std::vector<uint8_t> state(doc_.objects_.size(), Unseen);
  std::vector<int> height(doc_.objects_.size(), 1);
  struct Frame {
    std::size_t node;
    std::size_t next;
  };
  // Returns the child at a position, or nothing once the node has no more. Strings have no
  // children. Null and primitive members are returned too and skipped by the loop, so a position
  // is simply an index into values or items.
  auto childAt = [this](std::size_t node, std::size_t position) -> std::optional<Value> {
    const Object& object = doc_.objects_[node];
    if (const auto* c = std::get_if<ClassObject>(&object))
      return position < c->values.size() ? std::optional(c->values[position]) : std::nullopt;
    if (const auto* a = std::get_if<ArrayObject>(&object))
      return position < a->items.size() ? std::optional(a->items[position].second) : std::nullopt;
    return std::nullopt;
  };
  const auto tooDeep = [this] {
    return FormatError("references are nested deeper than " + std::to_string(limits_.maxReferenceDepth) +
                       " levels");
  };
  std::vector<Frame> stack{{doc_.rootIndex_, 0}};
  state[doc_.rootIndex_] = Open;
  while (!stack.empty()) {
    // This reference must not be used after the push_back at the end of the loop, which may move
    // the frames.
    Frame& frame = stack.back();
    const std::size_t node = frame.node;
    // The position advances before any descent, so the node goes on with its next child when it is
    // on top again.
    const std::optional<Value> child = childAt(node, frame.next++);
    if (!child) {
      state[node] = Done;
      stack.pop_back();
      // A finished node passes its height up: if it has height 2, its parent has at least 3.
      if (!stack.empty()) height[stack.back().node] = std::max(height[stack.back().node], height[node] + 1);
      continue;
    }
    if (child->kind() != Value::Kind::Object) continue;
    const std::size_t target = child->objectIndex();
    // An open node is still on the stack, so it is an ancestor of this node or the node itself.
    if (state[target] == Open) throw FormatError("the object graph has a cyclic reference");
    // A shared object is not walked again; its stored height is enough. This keeps the work
    // proportional to the number of references, however many paths lead to an object.
    if (state[target] == Done) {
      height[node] = std::max(height[node], height[target] + 1);
      if (height[node] > limits_.maxReferenceDepth) throw tooDeep();
      continue;
    }
    // The stack holds the chain from the root to this node, so its size is the current depth. With
    // a limit of 4, a fifth object in a row is refused.
    if (stack.size() >= static_cast<std::size_t>(limits_.maxReferenceDepth)) throw tooDeep();
    state[target] = Open;
    stack.push_back({target, 0});
  }
  // Heights passed up after a shared object was met are tested only here. With a limit of 4, let
  // the root hold X, Y, Z in a chain, and also A, then B, which refers to X again. X has height 3,
  // so B gets 4 and passes, but A then gets 5 and the root 6, which is refused.
  if (height[doc_.rootIndex_] > limits_.maxReferenceDepth) throw tooDeep();
}

}  // namespace velmora::nrbf
