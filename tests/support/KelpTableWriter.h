// Builds binary record table files (KELP format) for tests: any format version, flags,
// relocation lists, string areas, and header fields that lie about the data.
//   lmtest::KelpTableWriter w(/*unit=*/16, /*records=*/2);
//   int name = w.addString("smile");
//   w.addRecord(lmtest::RecordBytes().i32(0).i32(7).i32(name));
//   dir.write("bincfg/ChatEmojCfg_pc.bin", w.build());
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lmtest {

// Little-endian bytes of one record.
class RecordBytes {
public:
  RecordBytes& i8(int v) { return put(static_cast<uint64_t>(v), 1); }
  RecordBytes& i16(int v) { return put(static_cast<uint64_t>(v), 2); }
  RecordBytes& i32(int64_t v) { return put(static_cast<uint64_t>(v), 4); }
  RecordBytes& i64(int64_t v) { return put(static_cast<uint64_t>(v), 8); }
  // A fixed-size zero-padded character array.
  RecordBytes& chars(const std::string& text, size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, '\0');
    m_bytes += field;
    return *this;
  }
  const std::string& str() const { return m_bytes; }

private:
  RecordBytes& put(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) m_bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    return *this;
  }
  std::string m_bytes;
};

class KelpTableWriter {
public:
  static constexpr int32_t kMagic = 0x5345534D;

  // `records` fixes where the string area starts (offsets count from the first record).
  KelpTableWriter(int unit, int records) : m_unit(unit), m_plannedRecords(records), m_count(records) {}

  // Appends a zero-terminated text to the string area; returns its offset in the data.
  int addString(const std::string& text) {
    const int offset = m_unit * m_plannedRecords + static_cast<int>(m_strings.size());
    m_strings += text;
    m_strings += '\0';
    return offset;
  }
  // A record, padded with zeros or cut to the record size.
  KelpTableWriter& addRecord(const RecordBytes& record) {
    std::string bytes = record.str().substr(0, static_cast<size_t>(m_unit));
    bytes.resize(static_cast<size_t>(m_unit), '\0');
    m_records += bytes;
    return *this;
  }
  // Lists a field offset in the relocation list and sets a flag bit of the version.
  KelpTableWriter& relocate(int fieldOffset) {
    m_relocations.push_back(fieldOffset);
    m_flags |= 0x01;
    return *this;
  }
  // The value a relocated field holds: the distance from the field to the target offset.
  int distance(int recordIndex, int fieldOffset, int targetOffset) const {
    return targetOffset - (recordIndex * m_unit + fieldOffset);
  }

  KelpTableWriter& version(int formatVersion) {
    m_version = formatVersion;
    return *this;
  }
  KelpTableWriter& flags(int flagBits) {
    m_flags = flagBits;
    return *this;
  }
  KelpTableWriter& magic(int32_t value) {
    m_magic = value;
    return *this;
  }
  KelpTableWriter& headerUnit(int value) {
    m_headerUnit = value;
    m_headerUnitSet = true;
    return *this;
  }
  KelpTableWriter& headerCount(int value) {
    m_count = value;
    return *this;
  }
  KelpTableWriter& headLen(int value) {
    m_headLen = value;
    m_headLenSet = true;
    return *this;
  }
  KelpTableWriter& extraLen(int value) {
    m_extraLen = value;
    m_extraLenSet = true;
    return *this;
  }
  // A relocation count other than the number of listed offsets.
  // Also sets the flag bit, so the list is read.
  KelpTableWriter& relocationCount(int value) {
    m_relocationCount = value;
    m_relocationCountSet = true;
    m_flags |= 0x01;
    return *this;
  }
  // Bytes appended after everything else.
  KelpTableWriter& trailing(const std::string& bytes) {
    m_trailing = bytes;
    return *this;
  }

  // Header length of the format version (versions 6 and above: the stored length).
  int headerLength() const {
    if (m_version < 4) return 56;
    if (m_version == 4) return 96;
    if (m_version == 5) return 132;
    return m_headLenSet ? m_headLen : (m_version == 6 ? 136 : 140);
  }

  std::string build() const {
    std::string tail = m_strings;
    if (!m_relocations.empty() || m_relocationCountSet) {
      for (int f : m_relocations) appendLe32(tail, f);
      appendLe32(tail, m_relocationCountSet ? m_relocationCount : static_cast<int>(m_relocations.size()));
    }
    tail += m_trailing;
    const int headLength = headerLength();
    // A lying header length still writes a full header; the file holds the stated length
    // only when it lies inside 56 to 140.
    const int written = headLength < 140 ? 140 : headLength;
    std::string head(static_cast<size_t>(written), '\0');
    putLe32(head, 0, m_magic);
    putLe32(
        head, 4,
        static_cast<int32_t>((static_cast<uint32_t>(m_flags) << 24) | (static_cast<uint32_t>(m_version) & 0xFFFFFF)));
    putLe32(head, 8, m_headerUnitSet ? m_headerUnit : m_unit);
    putLe32(head, 12, m_count);
    if (m_version >= 6) {
      putLe32(head, 132, headLength);
      putLe32(head, 136, m_extraLenSet ? m_extraLen : static_cast<int32_t>(tail.size()));
    }
    if (headLength >= 56 && headLength <= 140) head.resize(static_cast<size_t>(headLength));
    return head + m_records + tail;
  }

private:
  static void appendLe32(std::string& s, int32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  }
  static void putLe32(std::string& s, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  }

  int m_unit;
  int m_plannedRecords;
  int m_count;
  int m_version = 7;
  int m_flags = 0;
  int32_t m_magic = kMagic;
  int m_headerUnit = 0;
  bool m_headerUnitSet = false;
  int m_headLen = 0;
  bool m_headLenSet = false;
  int32_t m_extraLen = 0;
  bool m_extraLenSet = false;
  int m_relocationCount = 0;
  bool m_relocationCountSet = false;
  std::vector<int> m_relocations;
  std::string m_records;
  std::string m_strings;
  std::string m_trailing;
};

}  // namespace lmtest
