/*
 * Converts a progress record to and from a .NET binary serialization stream. Encoding checks the
 * flag shape, then writes the class record, followed by the arrays it refers to by id. Decoding
 * lets Reader build a Document, checks the root's class and member count, and fetches each member
 * through a helper that throws if its shape is wrong. Both directions share RecordMembers and
 * CheckFlagShape, and both turn the nrbf layer's FormatError into SerializationError.
 */
#include "storage/texutre_save_data.h"

#include <array>
#include <string>

#include "storage/nrbf/reader.h"
#include "storage/nrbf/writer.h"
#include "storage/storage_errors.h"

namespace velmora {
namespace {

using namespace nrbf;

// Ids in the streams this writer produces.
constexpr int32_t kRootId = 1;
constexpr int32_t kRecordLibraryId = 2;
constexpr int32_t kFormatLibraryId = 3;
constexpr int32_t kFormatValueId = -4;  // an inline value record, negative as .NET numbers them
constexpr int32_t kDataId = 5;
constexpr int32_t kCompletedId = 6;
constexpr int32_t kPreviewId = 7;
// Columns take the ids from here upwards, so this must stay the highest constant: a picture 3 wide
// uses 8, 9 and 10.
constexpr int32_t kFirstColumnId = 8;

// The order here is the order in which EncodeTexutreSaveData must write the values. Decoding looks
// members up by name and takes only the count from this list.
const std::array<MemberDeclaration, 6>& RecordMembers() {
  static const std::array<MemberDeclaration, 6> members{{
      {"width", MemberType::OfPrimitive(PrimitiveType::Int32)},
      {"height", MemberType::OfPrimitive(PrimitiveType::Int32)},
      {"textureFormat", MemberType::OfClass(ProgressStream::kFormatEnum, kFormatLibraryId)},
      {"data", MemberType::OfPrimitiveArray(PrimitiveType::Byte)},
      {"completedData", MemberType::OfSystemClass("System.Boolean[][]")},
      {"previewData", MemberType::OfPrimitiveArray(PrimitiveType::Byte)},
  }};
  return members;
}

// A 3 x 2 picture needs exactly 3 columns of 2 flags each. Sizes are compared as int64_t so that
// signed and unsigned values do not mix; a width of 0 passes with no columns.
void CheckFlagShape(const CompletedData& flags, int64_t width, int64_t height) {
  if (width < 0 || height < 0)
    throw SerializationError("the picture size " + std::to_string(width) + " x " + std::to_string(height) +
                             " is negative");
  if (static_cast<int64_t>(flags.size()) != width)
    throw SerializationError("completedData has " + std::to_string(flags.size()) + " columns for a picture " +
                             std::to_string(width) + " pixels wide");
  for (std::size_t x = 0; x < flags.size(); ++x)
    if (static_cast<int64_t>(flags[x].size()) != height)
      throw SerializationError("completedData column " + std::to_string(x) + " has " +
                               std::to_string(flags[x].size()) + " flags for a picture " +
                               std::to_string(height) + " pixels high");
}

// ---- decoding helpers: each names the member that has the wrong shape ----

[[noreturn]] void Malformed(const std::string& what) {
  // Being noreturn, it lets the helpers below use a pointer or optional straight after the check
  // that calls it.
  throw SerializationError("the progress record's " + what);
}

int32_t Int32Member(const ClassObject& record, const char* name) {
  const Value* value = record.Member(name);
  // A member that is absent and one of another type both end up as an empty optional, and so as
  // the same error.
  const auto number = value ? value->AsInt32() : std::nullopt;
  if (!number) Malformed(std::string("member '") + name + "' is not a 32-bit integer");
  return *number;
}

int32_t EnumMember(const Document& doc, const ClassObject& record, const char* name) {
  const Value* value = record.Member(name);
  // An enumeration is stored as an object of its own with the single member value__, so the number
  // is reached in two steps: resolve the object, then read that member.
  const auto* enumeration = value ? doc.ResolveAs<ClassObject>(*value) : nullptr;
  if (!enumeration || enumeration->values.size() != 1)
    Malformed(std::string("member '") + name + "' is not an enumeration value");
  const Value* underlying = enumeration->Member("value__");
  const auto number = underlying ? underlying->AsInt32() : std::nullopt;
  if (!number) Malformed(std::string("member '") + name + "' has no 32-bit value");
  return *number;
}

// Returns null instead of throwing, so that the caller can name the member or the column in its
// message. Only one-dimensional arrays of exactly the given type are accepted.
const ArrayObject* PrimitiveArray(const Document& doc, const Value& value, PrimitiveType type) {
  const auto* array = doc.ResolveAs<ArrayObject>(value);
  if (!array || !array->isPrimitive() || array->elementType.primitive != type || array->lengths.size() != 1)
    return nullptr;
  return array;
}

std::vector<uint8_t> ByteArrayMember(const Document& doc, const ClassObject& record, const char* name) {
  const Value* value = record.Member(name);
  const ArrayObject* array = value ? PrimitiveArray(doc, *value, PrimitiveType::Byte) : nullptr;
  if (!array) Malformed(std::string("member '") + name + "' is not a byte array");
  return array->raw;
}

// Works in two passes: the first checks every column and adds up the flags, the second allocates
// and copies. Nothing is expanded until the total has been held against streamSize.
CompletedData FlagsMember(const Document& doc, const ClassObject& record, const char* name,
                          uint64_t streamSize) {
  const Value* value = record.Member(name);
  const auto* columns = value ? doc.ResolveAs<ArrayObject>(*value) : nullptr;
  if (!columns || columns->isPrimitive() || columns->lengths.size() != 1)
    Malformed(std::string("member '") + name + "' is not an array of Boolean arrays");
  // Null columns are not stored as items; checking first keeps the
  // allocation below bounded by what the stream really holds.
  if (static_cast<int64_t>(columns->items.size()) != columns->count)
    Malformed(std::string("member '") + name + "' has null columns");
  std::vector<const ArrayObject*> columnArrays;
  columnArrays.reserve(columns->items.size());
  uint64_t totalFlags = 0;
  for (std::size_t x = 0; x < columns->items.size(); ++x) {
    const ArrayObject* column = PrimitiveArray(doc, columns->items[x].second, PrimitiveType::Boolean);
    if (!column)
      Malformed(std::string("member '") + name + "' column " + std::to_string(x) + " is not a Boolean array");
    columnArrays.push_back(column);
    totalFlags += column->raw.size();
  }
  // Columns may share one array by reference; a stream that expands to more
  // flags than it has bytes is refused instead of multiplied out.
  if (totalFlags > streamSize)
    Malformed(std::string("member '") + name + "' expands to more flags than the stream holds");
  CompletedData flags(columnArrays.size());
  for (std::size_t x = 0; x < columnArrays.size(); ++x) {
    const ArrayObject* column = columnArrays[x];
    flags[x].resize(column->raw.size());
    // Any byte other than zero counts as painted.
    for (std::size_t y = 0; y < column->raw.size(); ++y) flags[x][y] = column->raw[y] != 0;
  }
  return flags;
}

}  // namespace

std::vector<uint8_t> EncodeTexutreSaveData(const TexutreSaveData& record) {
  // Must come first: it rules out a negative width or height before the casts to size_t below, and
  // it ensures that completedData has an entry for every x up to width.
  CheckFlagShape(record.completedData, record.width, record.height);
  try {
    Writer w;
    // Counts each column as its flags plus 15 bytes: a 100 x 50 picture gives 100 * 65 = 6500.
    const std::size_t columnRecords = static_cast<std::size_t>(record.width) * (static_cast<std::size_t>(record.height) + 15);
    w.Reserve(512 + record.data.size() + record.previewData.size() + columnRecords);
    w.WriteHeader(kRootId);
    w.WriteLibrary(kRecordLibraryId, ProgressStream::kRecordLibrary);
    w.WriteLibrary(kFormatLibraryId, ProgressStream::kFormatLibrary);
    w.WriteClassWithMembersAndTypes(kRootId, ProgressStream::kRecordClass, RecordMembers(), kRecordLibraryId);
    // From here the values follow in RecordMembers order and carry no names. Swapping two of these
    // writes would put a value under the wrong member.
    w.WriteInt32(record.width);
    w.WriteInt32(record.height);
    const std::array<MemberDeclaration, 1> enumMembers{{{"value__", MemberType::OfPrimitive(PrimitiveType::Int32)}}};
    // The format is written in place as a nested object, between height and the array references,
    // because it is the third member.
    w.WriteClassWithMembersAndTypes(kFormatValueId, ProgressStream::kFormatEnum, enumMembers, kFormatLibraryId);
    w.WriteInt32(record.textureFormat);
    // These only point ahead; the arrays with the same ids are written after the class record is
    // complete.
    w.WriteMemberReference(kDataId);
    w.WriteMemberReference(kCompletedId);
    w.WriteMemberReference(kPreviewId);

    w.WriteArraySinglePrimitive(kDataId, PrimitiveType::Byte, record.data);
    const std::array<int32_t, 1> columns{record.width};
    w.WriteBinaryArray(kCompletedId, BinaryArrayType::Jagged, columns,
                       MemberType::OfPrimitiveArray(PrimitiveType::Boolean));
    // The jagged array holds one reference per column. The loop further down must use the same
    // kFirstColumnId + x, or a reference would lead to the wrong column or to none.
    for (int32_t x = 0; x < record.width; ++x) w.WriteMemberReference(kFirstColumnId + x);
    w.WriteArraySinglePrimitive(kPreviewId, PrimitiveType::Byte, record.previewData);
    for (int32_t x = 0; x < record.width; ++x)
      w.WriteArraySingleBoolean(kFirstColumnId + x, record.completedData[static_cast<std::size_t>(x)]);
    w.WriteMessageEnd();
    return w.Take();
  } catch (const FormatError& e) {
    throw SerializationError(e.what());
  }
}

TexutreSaveData DecodeTexutreSaveData(std::span<const uint8_t> bytes) {
  Document doc;
  try {
    doc = Reader::Read(bytes);
  } catch (const FormatError& e) {
    throw SerializationError(e.what());
  }
  // record points into doc, so doc must stay alive and unchanged until the members have been
  // copied out.
  const auto* record = std::get_if<ClassObject>(&doc.root());
  if (!record) throw RecordTypeError("the stream's root object is not a class record");
  // A foreign class gets RecordTypeError, which lets callers tell another kind of stream from a
  // malformed progress record.
  if (record->name() != ProgressStream::kRecordClass)
    throw RecordTypeError("the stream holds a '" + record->name() + "', not a " + ProgressStream::kRecordClass);
  // Lookups by name would not notice an extra member, so the count is compared as well.
  if (record->values.size() != RecordMembers().size())
    Malformed("class has " + std::to_string(record->values.size()) + " members instead of " +
              std::to_string(RecordMembers().size()));

  TexutreSaveData out;
  out.width = Int32Member(*record, "width");
  out.height = Int32Member(*record, "height");
  out.textureFormat = EnumMember(doc, *record, "textureFormat");
  out.data = ByteArrayMember(doc, *record, "data");
  out.completedData = FlagsMember(doc, *record, "completedData", bytes.size());
  out.previewData = ByteArrayMember(doc, *record, "previewData");
  // Width, height and flags are read independently of one another, so their agreement is checked
  // only now. The two byte arrays are passed on at their stored length.
  CheckFlagShape(out.completedData, out.width, out.height);
  return out;
}

}  // namespace velmora
