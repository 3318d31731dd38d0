/*
 * Checks that TexutreSaveData survives encoding and decoding, and that streams of the wrong shape
 * are refused. The bytes come from three sources: files stored as test data, streams that
 * BuildRecordStream makes from a record and a RecordLayout, and streams that StreamWithColumns
 * assembles record by record. Accepted streams are mostly compared with a SampleRecord of the same
 * size and format, while refused ones are judged by the exception type and, where several causes
 * are possible, by a piece of its text.
 */
#include "storage/texutre_save_data.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "platform/core/files.h"
#include "storage/nrbf/writer.h"
#include "storage/record_stream_builder.h"
#include "storage/storage_errors.h"
#include "support/same_record.h"

namespace velmora {
namespace {

using testing::BuildRecordStream;
using testing::RecordLayout;
using testing::SampleRecord;

// The environment variable takes precedence. The fallback is a relative path, so it only works
// when the tests start in the directory that contains tests/data.
std::filesystem::path TestData(const std::string& name) {
  const char* root = std::getenv("VELMORA_TEST_DATA");
  return std::filesystem::path(root ? root : "tests/data") / name;
}

using testing::ExpectSameRecord;

// The three numbers are passed to SampleRecord to rebuild the record the file holds, so they must
// agree with the file's content.
struct PeerFile {
  const char* file;
  int32_t width, height, format;
};

// Files written by .NET's BinaryFormatter (Mono) for the sample records.
constexpr std::array<PeerFile, 3> kPeerFiles{{
    {"progress/peer-struct-1x1.jpg", 1, 1, 4},
    {"progress/peer-struct-5x3.jpg", 5, 3, 3},
    {"progress/peer-class-3x7.jpg", 3, 7, 5},
}};

TEST(TexutreSaveDataTest, ReadsFilesWrittenByBinaryFormatter) {
  for (const PeerFile& peer : kPeerFiles) {
    SCOPED_TRACE(peer.file);
    const auto bytes = Files::ReadAllBytes(TestData(peer.file));
    // A file that could not be read ends the test here, because the next line dereferences the
    // result.
    ASSERT_TRUE(bytes);
    ExpectSameRecord(DecodeTexutreSaveData(*bytes), SampleRecord(peer.width, peer.height, peer.format));
  }
}

TEST(TexutreSaveDataTest, WritesTheSameBytesAsBinaryFormatter) {
  // Ids and record order are free choices; ours follow .NET's numbering, so
  // the whole stream matches byte for byte.
  for (const PeerFile& peer : kPeerFiles) {
    SCOPED_TRACE(peer.file);
    const auto bytes = Files::ReadAllBytes(TestData(peer.file));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(EncodeTexutreSaveData(SampleRecord(peer.width, peer.height, peer.format)), *bytes);
  }
}

TEST(TexutreSaveDataTest, RoundTripsEveryFieldAtEverySize) {
  // Each entry is width, height and format. 256x256 and 1x300 have counts that do not fit in one
  // byte, and the uneven sizes would expose swapped dimensions.
  const std::array<std::array<int32_t, 3>, 5> sizes{{{1, 1, 4}, {5, 3, 3}, {3, 5, 5}, {256, 256, 5}, {1, 300, 4}}};
  for (const auto& [w, h, f] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    TexutreSaveData record = SampleRecord(w, h, f);
    // completedData is a list of columns, so for 5x3 this is the flag at index 2 of column 4.
    record.completedData.back().back() = true;  // the last flag is stored too
    ExpectSameRecord(DecodeTexutreSaveData(EncodeTexutreSaveData(record)), record);
  }
}

TEST(TexutreSaveDataTest, AcceptsOtherIdsOrdersAndNames) {
  const TexutreSaveData record = SampleRecord(4, 2, 4);
  struct Variant {
    const char* name;
    RecordLayout layout;
  };
  std::vector<Variant> variants;
  variants.push_back({"default", {}});
  RecordLayout ids;
  // The ids are negative, out of sequence and full of gaps, so a decoder that treats an id as a
  // position or expects ids to grow fails here.
  ids.rootId = 900, ids.recordLibraryId = 17, ids.formatLibraryId = -3, ids.formatValueId = 44;
  ids.dataId = 1000, ids.completedId = -70, ids.previewId = 3, ids.firstColumnId = 500;
  variants.push_back({"other ids", ids});
  RecordLayout order;
  order.reverseOrder = true;
  variants.push_back({"referenced records in reverse order", order});
  RecordLayout names;
  names.recordLibrary = "Assembly-Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
  names.formatLibrary = "Engine.Core";
  names.formatEnum = "Engine.TextureFormat";
  variants.push_back({"other library and enumeration names", names});
  RecordLayout inlineLibrary;
  inlineLibrary.libraryBeforeUse = true;
  variants.push_back({"library record between member values", inlineLibrary});
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    // A layout changes only how the record is laid out in the stream, so each variant must give
    // back the same record.
    ExpectSameRecord(DecodeTexutreSaveData(BuildRecordStream(record, v.layout)), record);
  }
}

TEST(TexutreSaveDataTest, RejectsRecordsOfAnotherShape) {
  const TexutreSaveData record = SampleRecord(2, 3, 4);
  // The message is a fragment looked up in the exception text. It proves that the stream was
  // refused for the intended reason and not for another one.
  struct Case {
    const char* name;
    RecordLayout layout;
    const char* message;
  };
  std::vector<Case> cases;
  RecordLayout renamed;
  // Index 3 is the member 'data'. The error is expected to give that name, not the "pixels" found
  // in the stream.
  renamed.memberNames[3] = "pixels";
  cases.push_back({"a renamed member", renamed, "member 'data'"});
  RecordLayout extra;
  extra.memberNames.push_back("width2");  // an Int32 like the first
  cases.push_back({"a seventh member", extra, "7 members"});
  RecordLayout fewer;
  fewer.memberNames.pop_back();
  cases.push_back({"a missing member", fewer, "5 members"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      DecodeTexutreSaveData(BuildRecordStream(record, c.layout));
      // Reached only when nothing was thrown. The failure is recorded without ending the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "decoded";
    } catch (const SerializationError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(TexutreSaveDataTest, AnotherRootTypeIsATypeError) {
  RecordLayout other;
  other.className = "PersistentData+SomethingElse";
  // The content is a valid 1x1 record, so the class name alone must cause the type error.
  EXPECT_THROW(DecodeTexutreSaveData(BuildRecordStream(SampleRecord(1, 1, 4), other)), RecordTypeError);

  nrbf::Writer w;  // a stream whose root is a string
  w.WriteHeader(1);
  w.WriteBinaryObjectString(1, "hello");
  w.WriteMessageEnd();
  EXPECT_THROW(DecodeTexutreSaveData(w.bytes()), RecordTypeError);
}

TEST(TexutreSaveDataTest, RejectsFlagsThatDoNotMatchTheSize) {
  TexutreSaveData narrow = SampleRecord(3, 2, 4);
  narrow.width = 4;  // three columns for a picture four pixels wide
  EXPECT_THROW(DecodeTexutreSaveData(BuildRecordStream(narrow)), SerializationError);
  TexutreSaveData shortColumn = SampleRecord(3, 2, 4);
  // Only the middle one of three columns is shortened, to one flag where the height asks for two.
  // Looking at the first or last column alone would miss it.
  shortColumn.completedData[1].pop_back();
  EXPECT_THROW(DecodeTexutreSaveData(BuildRecordStream(shortColumn)), SerializationError);
  // The writer refuses to produce what the reader would refuse.
  EXPECT_THROW(EncodeTexutreSaveData(narrow), SerializationError);
  EXPECT_THROW(EncodeTexutreSaveData(shortColumn), SerializationError);
}

// A stream whose flag columns are given by the caller's references.
std::vector<uint8_t> StreamWithColumns(int32_t width, int32_t height, const std::vector<int32_t>& columnRefs,
                                       const std::vector<std::pair<int32_t, int32_t>>& columnArrays) {
  using namespace nrbf;
  const std::vector<uint8_t> pixels{1, 2, 3, 4};  // decoding does not size-check pixels
  Writer w;
  // The header names object 1 as the root, which must be the id of the class record written below.
  w.WriteHeader(1);
  // Library 2 has to come before the two class records and the member type that refer to it.
  w.WriteLibrary(2, "Velmora");
  const std::array<MemberDeclaration, 6> members{{
      {"width", MemberType::OfPrimitive(PrimitiveType::Int32)},
      {"height", MemberType::OfPrimitive(PrimitiveType::Int32)},
      {"textureFormat", MemberType::OfClass("F", 2)},
      {"data", MemberType::OfPrimitiveArray(PrimitiveType::Byte)},
      {"completedData", MemberType::OfSystemClass("System.Boolean[][]")},
      {"previewData", MemberType::OfPrimitiveArray(PrimitiveType::Byte)},
  }};
  w.WriteClassWithMembersAndTypes(1, "PersistentData+TexutreSaveData", members, 2);
  w.WriteInt32(width);
  w.WriteInt32(height);
  const std::array<MemberDeclaration, 1> value{{{"value__", MemberType::OfPrimitive(PrimitiveType::Int32)}}};
  // The value of textureFormat is written in place as a class record with its own id 3. Its single
  // field receives the 4 that follows.
  w.WriteClassWithMembersAndTypes(3, "F", value, 2);
  w.WriteInt32(4);
  // The last three members are forward references. Arrays 4, 5 and 6 follow once the root's member
  // values are complete.
  w.WriteMemberReference(4);
  w.WriteMemberReference(5);
  w.WriteMemberReference(6);
  w.WriteArraySinglePrimitive(4, PrimitiveType::Byte, pixels);
  // The outer length comes from the number of references and not from width, so a caller can make
  // the two disagree.
  const std::array<int32_t, 1> lengths{static_cast<int32_t>(columnRefs.size())};
  w.WriteBinaryArray(5, BinaryArrayType::Jagged, lengths, MemberType::OfPrimitiveArray(PrimitiveType::Boolean));
  // Id 0 stands for a null column here.
  for (int32_t id : columnRefs) id == 0 ? w.WriteObjectNull() : w.WriteMemberReference(id);
  w.WriteArraySinglePrimitive(6, PrimitiveType::Byte, pixels);
  // Each pair is an id and a length, and all flags are true. The ids must stay clear of 1 to 6,
  // which are used above.
  for (const auto& [id, length] : columnArrays) w.WriteArraySingleBoolean(id, std::vector<bool>(length, true));
  w.WriteMessageEnd();
  return w.Take();
}

TEST(TexutreSaveDataTest, RejectsNullColumns) {
  // Two columns for width 2: the first refers to an array of three flags, the second is null. The
  // column count is right, so only the null can be at fault.
  const auto bytes = StreamWithColumns(2, 3, {10, 0}, {{10, 3}});
  try {
    DecodeTexutreSaveData(bytes);
    ADD_FAILURE() << "decoded";
  } catch (const SerializationError& e) {
    EXPECT_NE(std::string(e.what()).find("null columns"), std::string::npos) << e.what();
  }
}

TEST(TexutreSaveDataTest, SharedColumnsDecodeButMayNotMultiplyTheStream) {
  // Two columns referring to one array are a valid stream.
  const TexutreSaveData small = DecodeTexutreSaveData(StreamWithColumns(2, 3, {10, 10}, {{10, 3}}));
  // Each reference yields a full column of its own, so the one stored array appears twice.
  EXPECT_EQ(small.completedData, CompletedData(2, std::vector<bool>(3, true)));
  // A thousand references to one array of a thousand flags would expand a
  // few kilobytes into a million flags.
  const auto bomb = StreamWithColumns(1000, 1000, std::vector<int32_t>(1000, 10), {{10, 1000}});
  // The 1000 columns of 1000 flags agree with the width and height, so the refusal can only come
  // from the sharing: 1000 stored flags would become 1,000,000.
  EXPECT_THROW(DecodeTexutreSaveData(bomb), SerializationError);
}

}  // namespace
}  // namespace velmora
