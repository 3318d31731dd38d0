/*
 * Feeds hand-made byte streams to the record reader and checks what it returns or how it refuses
 * them. Most streams are put together record by record with a small chained builder, which can
 * also write broken ones, while the truncation and trailing-byte tests start from a valid stream
 * made by the shared record builder. Good streams are read into a document whose root and
 * references are then resolved. Bad ones must end in a FormatError, and the table of malformed
 * cases also checks a part of its message.
 */
#include "storage/nrbf/reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "storage/nrbf/writer.h"
#include "storage/record_stream_builder.h"

namespace velmora::nrbf {
namespace {

// Raw stream bytes, for records the writer does not produce.
class Bytes {
 public:
  Bytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  // Writes just the type byte; the caller has to add the fields in the order that record type lays
  // down, and nothing here checks them.
  Bytes& Record(RecordType t) { return U8(static_cast<uint8_t>(t)); }
  Bytes& I32(int32_t v) {
    // Lowest byte first, so 7 becomes 07 00 00 00. The cast to unsigned comes before the shift so
    // that negative values split cleanly: -1 gives FF four times.
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& Str(const std::string& s) {
    // The format stores a string's length seven bits to a byte, with the top bit meaning that more
    // follows. A single byte is therefore right only for strings shorter than 128 bytes.
    U8(static_cast<uint8_t>(s.size()));
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  // The fields are the root id, the header id, and the major and minor version. The defaults make
  // object 1 the root in version 1.0; tests pass other values to get a missing root or an
  // unsupported version.
  Bytes& Header(int32_t root = 1, int32_t major = 1) {
    return Record(RecordType::SerializedStreamHeader).I32(root).I32(-1).I32(major).I32(0);
  }
  // Writes the array's start only. The elements are whatever records come next, and a good stream
  // needs enough of them to fill length.
  Bytes& ObjectArray(int32_t id, int32_t length) { return Record(RecordType::ArraySingleObject).I32(id).I32(length); }
  Bytes& Ref(int32_t id) { return Record(RecordType::MemberReference).I32(id); }
  Bytes& End() { return Record(RecordType::MessageEnd); }
  std::vector<uint8_t> data;
};

TEST(NrbfReaderTest, ReadsTheGeneralRecordKinds) {
  // Root: object[6] = { "hi", null, null, 7, P{x=1}, P{x=2} (by ClassWithId) }
  Bytes b;
  b.Header().ObjectArray(1, 6);
  b.Record(RecordType::BinaryObjectString).I32(2).Str("hi");
  // One record fills two elements, 1 and 2, which is why the array reaches six elements with only
  // five element records.
  b.Record(RecordType::ObjectNullMultiple256).U8(2);
  b.Record(RecordType::MemberPrimitiveTyped).U8(static_cast<uint8_t>(PrimitiveType::Int32)).I32(7);
  // A library record defines id 9 for the class that follows and takes up no element of the array.
  b.Record(RecordType::BinaryLibrary).I32(9).Str("Lib");
  // The order matters: object id 3, class name, member count, member names, then the member types,
  // the library id and last the value 1 of x.
  b.Record(RecordType::ClassWithMembersAndTypes).I32(3).Str("P").I32(1).Str("x");
  b.U8(static_cast<uint8_t>(BinaryType::Primitive)).U8(static_cast<uint8_t>(PrimitiveType::Int32)).I32(9).I32(1);
  // Object 4 borrows name, members and types from object 3, so only its value 2 follows. Both must
  // come out as class P with their own x.
  b.Record(RecordType::ClassWithId).I32(4).I32(3).I32(2);
  b.End();

  const Document doc = Reader::Read(b.data);
  const auto* root = std::get_if<ArrayObject>(&doc.root());
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->count, 6);
  const auto* text = doc.ResolveAs<StringObject>(root->At(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "hi");
  EXPECT_TRUE(root->At(1).isNull());
  EXPECT_TRUE(root->At(2).isNull());
  EXPECT_EQ(root->At(3).AsInt32(), 7);
  const auto* first = doc.ResolveAs<ClassObject>(root->At(4));
  const auto* second = doc.ResolveAs<ClassObject>(root->At(5));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->name(), "P");
  EXPECT_EQ(first->libraryName, "Lib");
  EXPECT_EQ(first->Member("x")->AsInt32(), 1);
  EXPECT_EQ(second->name(), "P");
  EXPECT_EQ(second->Member("x")->AsInt32(), 2);
}

// The root has id 5, not the default, and refers twice to object 8 before that object appears.
// Both references must lead to the same object, not to two copies.
TEST(NrbfReaderTest, FollowsReferencesToSharedObjectsWrittenLater) {
  Bytes b;
  b.Header(5).ObjectArray(5, 2).Ref(8).Ref(8);
  b.Record(RecordType::ArraySinglePrimitive).I32(8).I32(2).U8(static_cast<uint8_t>(PrimitiveType::Int16)).U8(1).U8(0).U8(2).U8(0);
  b.End();
  const Document doc = Reader::Read(b.data);
  const auto& root = std::get<ArrayObject>(doc.root());
  EXPECT_EQ(root.At(0).objectIndex(), root.At(1).objectIndex());
  const auto* shared = doc.ResolveAs<ArrayObject>(root.At(0));
  ASSERT_NE(shared, nullptr);
  // Primitive arrays keep their elements as stream bytes, so the Int16 values 1 and 2 show up as
  // 01 00 02 00.
  EXPECT_EQ(shared->raw, (std::vector<uint8_t>{1, 0, 2, 0}));
}

// A case of the table: build writes the stream, and message is a part of the expected error text,
// not the whole of it.
struct BadStream {
  const char* name;
  std::function<void(Bytes&)> build;
  const char* message;
};

TEST(NrbfReaderTest, RefusesMalformedStreamsWithAClearError) {
  // The two string cases turn on the seven-bit length. FF FF FF FF 07 gives 28 one bits and three
  // more, 2147483647, a legal length with no text behind it; with 7F as the last byte the value
  // needs more than 31 bits.
  const std::vector<BadStream> cases = {
      {"empty", [](Bytes&) {}, "empty"},
      {"no header", [](Bytes& b) { b.ObjectArray(1, 0).End(); }, "does not start with a serialization header"},
      {"other version", [](Bytes& b) { b.Header(1, 2).End(); }, "unsupported stream version"},
      {"no message end", [](Bytes& b) { b.Header().ObjectArray(1, 0); }, "unexpected end of stream"},
      {"array longer than the stream",
       [](Bytes& b) {
         // Claims 2147483647 elements of 8 bytes, 17179869176 bytes in all, and none follow.
         b.Header().Record(RecordType::ArraySinglePrimitive).I32(1).I32(0x7FFFFFFF).U8(static_cast<uint8_t>(PrimitiveType::Int64));
       },
       "unexpected end of stream"},
      {"object array longer than the stream", [](Bytes& b) { b.Header().ObjectArray(1, 0x7FFFFFFF).Record(RecordType::ObjectNull); },
       "unexpected end of stream"},
      {"string longer than the stream",
       [](Bytes& b) { b.Header().Record(RecordType::BinaryObjectString).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07); },
       "unexpected end of stream"},
      {"string length beyond 31 bits",
       [](Bytes& b) { b.Header().Record(RecordType::BinaryObjectString).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F); },
       "out of range"},
      {"member count beyond the stream",
       [](Bytes& b) { b.Header().Record(RecordType::ClassWithMembers).I32(1).Str("C").I32(1000000).Str("a"); },
       "impossible member count"},
      {"rectangular array whose lengths multiply past the format",
       [](Bytes& b) {
         // Three dimensions of 2147483647 multiply to about 2 to the power of 93, past even a
         // 64-bit count, so a product taken without a check would wrap round.
         b.Header().Record(RecordType::BinaryArray).I32(1).U8(2).I32(3);
         b.I32(0x7FFFFFFF).I32(0x7FFFFFFF).I32(0x7FFFFFFF);
       },
       "too large"},
      {"dangling reference", [](Bytes& b) { b.Header().ObjectArray(1, 1).Ref(2).End(); }, "does not contain"},
      {"duplicate id", [](Bytes& b) { b.Header().ObjectArray(1, 0).ObjectArray(1, 0).End(); }, "appears twice"},
      {"missing root", [](Bytes& b) { b.Header(3).ObjectArray(1, 0).End(); }, "root object id 3"},
      {"self reference", [](Bytes& b) { b.Header().ObjectArray(1, 1).Ref(1).End(); }, "cyclic"},
      {"two-object cycle", [](Bytes& b) { b.Header().ObjectArray(1, 1).Ref(2).ObjectArray(2, 1).Ref(1).End(); }, "cyclic"},
      {"null run past the end",
       [](Bytes& b) { b.Header().ObjectArray(1, 2).Record(RecordType::ObjectNullMultiple).I32(3).End(); },
       "passes the end"},
      {"null run as a class member",
       [](Bytes& b) {
         // A null run stands for several array elements. A class member is one value, so the run
         // is refused here even with a count of 1.
         b.Header().Record(RecordType::SystemClassWithMembers).I32(1).Str("C").I32(1).Str("a");
         b.Record(RecordType::ObjectNullMultiple256).U8(1).End();
       },
       "outside an array"},
      {"invalid primitive type",
       [](Bytes& b) { b.Header().Record(RecordType::ArraySinglePrimitive).I32(1).I32(1).U8(4).U8(0).End(); },
       "invalid primitive type 4"},
      {"String as an array's primitive type",
       [](Bytes& b) { b.Header().Record(RecordType::ArraySinglePrimitive).I32(1).I32(1).U8(18).End(); },
       "invalid primitive type 18"},
      {"class naming an undefined library",
       [](Bytes& b) { b.Header().Record(RecordType::ClassWithMembersAndTypes).I32(1).Str("C").I32(0).I32(4).End(); },
       "library id 4"},
      {"ClassWithId without metadata",
       [](Bytes& b) { b.Header().Record(RecordType::ClassWithId).I32(1).I32(77).End(); }, "unknown class metadata 77"},
      {"remoting call", [](Bytes& b) { b.Header().Record(RecordType::MethodCall).End(); }, "remoting"},
      {"unknown record type", [](Bytes& b) { b.Header().U8(99).End(); }, "record type 99"},
      {"bare reference at top level", [](Bytes& b) { b.Header().Ref(1).End(); }, "MemberReference at top level"},
  };
  for (const BadStream& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b;
    c.build(b);
    try {
      Reader::Read(b.data);
      // Reached only if the reader accepted the stream. The failure does not end the test, so the
      // remaining cases still run; an exception of another type would leave the loop and fail the
      // test.
      ADD_FAILURE() << "read without an error";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(NrbfReaderTest, RefusesDeepNestingAndLongReferenceChains) {
  Bytes nested;  // arrays nested inline inside one another
  nested.Header();
  // Every array is the sole element of the one before it, so the depth grows by one per record and
  // 100 passes the limit of 64.
  for (int i = 1; i <= 100; ++i) nested.ObjectArray(i, 1);
  nested.Record(RecordType::ObjectNull);
  nested.End();
  try {
    Reader::Read(nested.data);
    ADD_FAILURE() << "read without an error";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("nested deeper than 64"), std::string::npos) << e.what();
  }

  Bytes chain;  // each array refers to the next
  chain.Header();
  // These arrays stand side by side at top level, so the inline limit does not apply. The depth
  // comes from the references: 1 to 2 and on to the empty array 2001, a chain of 2001 objects.
  for (int i = 1; i <= 2000; ++i) chain.ObjectArray(i, 1).Ref(i + 1);
  chain.ObjectArray(2001, 0).End();
  try {
    Reader::Read(chain.data);
    ADD_FAILURE() << "read without an error";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("nested deeper than 1024"), std::string::npos) << e.what();
  }
  // The same chain within the limit reads.
  ReadLimits generous;
  generous.maxReferenceDepth = 4000;
  EXPECT_NO_THROW(Reader::Read(chain.data, generous));
}

TEST(NrbfReaderTest, LongestChainCountsThroughSharedObjects) {
  // The root reaches node 2 directly and through a chain of 3 arrays; the
  // depth that matters is the deep route, even though 2 is met first.
  Bytes b;
  // By the direct route 1 -> 2 -> 5 the chain is three objects long. A check that settled node 2's
  // depth on first meeting it would pass a limit of 4, so the throw below shows that the longer
  // route counts.
  b.Header().ObjectArray(1, 2).Ref(2).Ref(3);
  b.ObjectArray(2, 1).Ref(5);
  b.ObjectArray(3, 1).Ref(4);
  b.ObjectArray(4, 1).Ref(2);
  b.ObjectArray(5, 0).End();
  ReadLimits limits;
  limits.maxReferenceDepth = 4;  // 1 -> 3 -> 4 -> 2 -> 5 is five objects
  EXPECT_THROW(Reader::Read(b.data, limits), FormatError);
  limits.maxReferenceDepth = 5;
  EXPECT_NO_THROW(Reader::Read(b.data, limits));
}

TEST(NrbfReaderTest, EveryTruncationOfAValidStreamIsRefused) {
  const auto full = testing::BuildRecordStream(testing::SampleRecord(3, 2, 4));
  // Makes sure the uncut stream reads; otherwise the loop could succeed for a reason that has
  // nothing to do with the cut.
  ASSERT_NO_THROW(Reader::Read(full));
  for (std::size_t length = 0; length < full.size(); ++length) {
    // Runs from the empty stream up to one that lacks just its last byte, so no cut may pass for a
    // shorter but complete record.
    const std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(Reader::Read(cut), FormatError) << "length " << length;
  }
}

TEST(NrbfReaderTest, IgnoresBytesAfterMessageEnd) {
  auto bytes = testing::BuildRecordStream(testing::SampleRecord(1, 1, 4));
  // The byte lands behind the closing record, where the reader has already stopped.
  bytes.push_back(0xAB);
  EXPECT_NO_THROW(Reader::Read(bytes));
}

}  // namespace
}  // namespace velmora::nrbf
