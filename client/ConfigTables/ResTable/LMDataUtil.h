// Data utilities of the record tables: text dumps of server messages into the log, packed
// version numbers and this client's version number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class LMDataUtil {
public:
  static constexpr size_t kVisualizeBufferSize = 102400;
  static constexpr size_t kVisualizeChunk = 2872;  // a record with its header line stays within the logger's limit

  // The process-wide buffer a message dumper fills with its zero-terminated text dump.
  static char* visualizeBuffer();
  // Logs the buffer's text in pieces (whole lines where possible), tagged with the direction
  // ("S2C") and the name of the function that received the message.
  static void OutputVisualize(const char* direction, const char* functionName);
};

// "a.b.c" packed as a << 24 | b << 16 | c (8, 8 and 16 bits kept).
uint32_t parseVersionText(const std::string& text);
// The client version number of a version text: major * 100000 + minor * 1000 + third.
int computeClientVersion(const std::string& versionText);
// The same for this client's own version.
int computeClientVersion();
