#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

#include "storage/nrbf/document.h"

namespace velmora::nrbf {

struct ReadLimits {
  // Records nested inside one another (inline values inside class records
  // and arrays).
  int maxNesting = 64;
  // Longest chain of member references followed from the root.
  int maxReferenceDepth = 1024;
};

// Decodes one record stream, from its header to MessageEnd. Every length is
// checked against the bytes left before anything is allocated; references
// must each resolve to exactly one object, and the graph reachable from the
// root must be free of cycles. Throws FormatError otherwise.
class Reader {
 public:
  static Document Read(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

 private:
  // A run of null array elements (ObjectNullMultiple records).
  struct NullRun {
    bool present = false;
    int64_t count = 0;
  };

  Reader(std::span<const uint8_t> bytes, const ReadLimits& limits);
  Document Run();

  // Low-level reads; each checks that enough bytes are left.
  void Need(uint64_t count) const;
  uint8_t ReadByte();
  int32_t ReadInt32();
  uint64_t ReadLittleEndian(int size);
  std::string ReadString();
  uint64_t Remaining() const { return bytes_.size() - pos_; }

  // Records.
  void ReadHeader();
  // An object record (class, string or array) of the given type; returns its index.
  std::size_t ReadObjectRecord(RecordType type, int depth);
  std::size_t ReadClassWithId(int depth);
  std::size_t ReadClass(RecordType type, int depth);
  std::size_t ReadArraySingle(RecordType type, int depth);
  std::size_t ReadBinaryArray(int depth);
  void ReadLibrary();
  std::vector<MemberType> ReadMemberTypes(std::size_t count);
  PrimitiveType ReadPrimitiveType(bool forValue);
  Value ReadPrimitive(PrimitiveType type);
  std::size_t ReadClassValues(std::shared_ptr<const ClassInfo> info, int32_t objectId, int depth);
  // A value written as a record: a nested object, a reference, a null or a
  // typed primitive. Null runs only where allowArrayNulls.
  Value ReadValueRecord(int depth, bool allowArrayNulls, NullRun* run);
  Value ReadMemberValue(const MemberType& type, int depth);
  void ReadArrayElements(ArrayObject& array, int depth);
  std::size_t AddObject(int32_t id, Object object);

  // After the stream: resolve references and check the reachable graph.
  void ResolveReferences();
  void Resolve(Value& value);
  void CheckGraph();

  std::span<const uint8_t> bytes_;
  std::size_t pos_ = 0;
  ReadLimits limits_;
  Document doc_;
  std::unordered_map<int32_t, std::size_t> objectIndexById_;
  std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> classInfoById_;
  std::unordered_map<int32_t, std::size_t> libraryIndexById_;
};

}  // namespace velmora::nrbf
