/*
 * Builds progress streams record by record for the tests, with ids, names and order taken from a
 * RecordLayout, and makes the sample records that fill them. BuildRecordStream writes the header
 * and libraries, then the root object, then the arrays it refers to by id, and last the end
 * marker. SampleRecord uses fixed formulas, so equal arguments give equal records.
 */
#include "storage/record_stream_builder.h"

#include <array>
#include <functional>

#include "storage/nrbf/writer.h"

namespace velmora::testing {

using namespace nrbf;

std::vector<uint8_t> BuildRecordStream(const TexutreSaveData& record, const RecordLayout& layout) {
  Writer w;
  w.WriteHeader(layout.rootId);
  w.WriteLibrary(layout.recordLibraryId, layout.recordLibrary);
  if (!layout.libraryBeforeUse) w.WriteLibrary(layout.formatLibraryId, layout.formatLibrary);
  // Entry i must agree with writer i in values below, because a reader parses each member's value
  // by its declared type.
  const std::array<MemberType, 6> types{
      MemberType::OfPrimitive(PrimitiveType::Int32),
      MemberType::OfPrimitive(PrimitiveType::Int32),
      MemberType::OfClass(layout.formatEnum, layout.formatLibraryId),
      MemberType::OfPrimitiveArray(PrimitiveType::Byte),
      MemberType::OfSystemClass("System.Boolean[][]"),
      MemberType::OfPrimitiveArray(PrimitiveType::Byte),
  };
  std::vector<MemberDeclaration> members;
  for (std::size_t i = 0; i < layout.memberNames.size(); ++i) members.push_back({layout.memberNames[i], types[i % 6]});
  w.WriteClassWithMembersAndTypes(layout.rootId, layout.className, members, layout.recordLibraryId);
  // One value per declared member; a member past the sixth repeats the type
  // and value of member i % 6.
  const std::array<std::function<void()>, 6> values{
      [&] { w.WriteInt32(record.width); },
      [&] { w.WriteInt32(record.height); },
      [&] {
        if (layout.libraryBeforeUse) w.WriteLibrary(layout.formatLibraryId, layout.formatLibrary);
        // An enumeration is written as a class with one Int32 member, value__, and its record
        // stands inline as the member's value rather than behind a reference.
        const std::array<MemberDeclaration, 1> enumMembers{
            {{"value__", MemberType::OfPrimitive(PrimitiveType::Int32)}}};
        w.WriteClassWithMembersAndTypes(layout.formatValueId, layout.formatEnum, enumMembers,
                                        layout.formatLibraryId);
        w.WriteInt32(record.textureFormat);
      },
      [&] { w.WriteMemberReference(layout.dataId); },
      [&] { w.WriteMemberReference(layout.completedId); },
      [&] { w.WriteMemberReference(layout.previewId); },
  };
  // Fewer than six names leave out the last members, but the arrays below are written all the
  // same.
  for (std::size_t i = 0; i < layout.memberNames.size(); ++i) values[i % 6]();

  auto data = [&] { w.WriteArraySinglePrimitive(layout.dataId, PrimitiveType::Byte, record.data); };
  auto flags = [&] {
    const std::array<int32_t, 1> lengths{static_cast<int32_t>(record.completedData.size())};
    w.WriteBinaryArray(layout.completedId, BinaryArrayType::Jagged, lengths,
                       MemberType::OfPrimitiveArray(PrimitiveType::Boolean));
    // Column x gets id firstColumnId + x, so with the default 8 the third column is 10. The ids of
    // a custom layout must stay clear of this range.
    for (std::size_t x = 0; x < record.completedData.size(); ++x)
      w.WriteMemberReference(layout.firstColumnId + static_cast<int32_t>(x));
  };
  auto preview = [&] { w.WriteArraySinglePrimitive(layout.previewId, PrimitiveType::Byte, record.previewData); };
  auto columns = [&] {
    for (std::size_t x = 0; x < record.completedData.size(); ++x)
      w.WriteArraySingleBoolean(layout.firstColumnId + static_cast<int32_t>(x), record.completedData[x]);
  };
  // In reverse order the arrays come before the records that refer to them, so a reader cannot
  // count on having seen a reference first.
  if (layout.reverseOrder) {
    columns(), preview(), flags(), data();
  } else {
    data(), flags(), preview(), columns();
  }
  w.WriteMessageEnd();
  return w.Take();
}

TexutreSaveData SampleRecord(int32_t width, int32_t height, int32_t format) {
  TexutreSaveData r;
  r.width = width;
  r.height = height;
  r.textureFormat = format;
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Format 3 takes 3 bytes per pixel; here every other format counts as 4.
  r.data.resize(pixels * (format == 3 ? 3 : 4));
  // For 5 x 3 the first byte is 0 + 35 + 3 = 38 and the next is 69; from byte 8 on the values wrap
  // at 256.
  for (std::size_t i = 0; i < r.data.size(); ++i) r.data[i] = static_cast<uint8_t>((i * 31 + width * 7 + height) & 0xFF);
  r.completedData.assign(static_cast<std::size_t>(width), std::vector<bool>(static_cast<std::size_t>(height)));
  // The outer index is the column. Flag 0,0 of a 4 wide picture is set, since 4 % 4 is 0, while
  // the single flag of a 1 x 1 picture is clear.
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) r.completedData[x][y] = (x * 3 + y * 5 + width) % 4 == 0;
  r.previewData.resize(pixels * 4);
  for (std::size_t i = 0; i < r.previewData.size(); ++i) r.previewData[i] = static_cast<uint8_t>((i * 17 + 3 + width) & 0xFF);
  return r;
}

}  // namespace velmora::testing
