// GBK (code page 936) <-> UTF-8.
#include "framework/GbkCodec.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/Utf8Sequence.h"

namespace {

// Both directions of code page 936, built once from the C library's converter. Index of
// `toUnicode`: lead << 8 | trail; value 0 = no character. Value of `toGbk`: the code (a
// double-byte code lead << 8 | trail, or one byte above 0x7F), 0 = no code.
struct GbkTables {
  std::array<uint16_t, 65536> toUnicode{};
  std::array<uint16_t, 65536> toGbk{};
};

class Iconv {
public:
  Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(m_cd);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

  // Converts all of `in`; returns the output length or -1 when any byte failed.
  int run(const char* in, size_t inLen, char* out, size_t outCap) {
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char* ip = const_cast<char*>(in);
    char* op = out;
    size_t il = inLen, ol = outCap;
    if (iconv(m_cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return -1;
    return static_cast<int>(outCap - ol);
  }

private:
  iconv_t m_cd;
};

uint32_t readBe32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return (uint32_t{u[0]} << 24) | (uint32_t{u[1]} << 16) | (uint32_t{u[2]} << 8) | u[3];
}

// The C library's CP936 holds the 21,791 assigned double-byte codes. The code page gives the
// other 2,149 double-byte codes private-use characters: the three user-defined areas AAA1-AFFE,
// F8A1-FEFE and A140-A7A0 take U+E000 onward in that order, and the remaining unassigned codes
// take U+E766 onward in ascending code order.
void assignPrivateUse(GbkTables& t) {
  uint32_t next = 0xE000;
  auto area = [&](int leadLo, int leadHi, int trailLo, int trailHi) {
    for (int lead = leadLo; lead <= leadHi; ++lead)
      for (int trail = trailLo; trail <= trailHi; ++trail) {
        if (!GbkCodec::isTrail(static_cast<unsigned char>(trail))) continue;
        uint16_t& slot = t.toUnicode[(lead << 8) | trail];
        if (slot == 0) slot = static_cast<uint16_t>(next);
        ++next;
      }
  };
  area(0xAA, 0xAF, 0xA1, 0xFE);
  area(0xF8, 0xFE, 0xA1, 0xFE);
  area(0xA1, 0xA7, 0x40, 0xA0);

  std::vector<int> rest;
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail)
      if (GbkCodec::isTrail(static_cast<unsigned char>(trail)) && t.toUnicode[(lead << 8) | trail] == 0)
        rest.push_back((lead << 8) | trail);
  // Only a converter with exactly the code page's assigned set leaves 255 codes here; any other
  // count would shift every character after a difference, so those codes stay unmapped.
  if (rest.size() != 0xE864 - 0xE766 + 1) return;
  for (size_t i = 0; i < rest.size(); ++i) t.toUnicode[rest[i]] = static_cast<uint16_t>(0xE766 + i);
}

std::unique_ptr<GbkTables> buildGbkTables() {
  auto t = std::make_unique<GbkTables>();
  Iconv decode("UTF-32BE", "CP936");
  Iconv encode("CP936", "UTF-32BE");
  if (decode.ok()) {
    for (int lead = 0x81; lead <= 0xFE; ++lead)
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        if (!GbkCodec::isTrail(static_cast<unsigned char>(trail))) continue;
        const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        char out[8];
        if (decode.run(in, 2, out, sizeof out) != 4) continue;
        const uint32_t cp = readBe32(out);
        if (cp >= 0x80 && cp <= 0xFFFF) t->toUnicode[(lead << 8) | trail] = static_cast<uint16_t>(cp);
      }
  }
  assignPrivateUse(*t);

  if (encode.ok()) {
    for (uint32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      const char in[4] = {0, 0, static_cast<char>(cp >> 8), static_cast<char>(cp & 0xFF)};
      char out[8];
      const int n = encode.run(in, 4, out, sizeof out);
      const auto* o = reinterpret_cast<const unsigned char*>(out);
      if (n == 2 && GbkCodec::isLead(o[0]) && GbkCodec::isTrail(o[1]))
        t->toGbk[cp] = static_cast<uint16_t>((o[0] << 8) | o[1]);
      else if (n == 1 && o[0] >= 0x80)
        t->toGbk[cp] = o[0];
    }
  }
  // The private-use characters and anything else the encoder lacks come from the decode table.
  for (int code = 0; code < 65536; ++code) {
    const uint16_t cp = t->toUnicode[code];
    if (cp != 0 && t->toGbk[cp] == 0) t->toGbk[cp] = static_cast<uint16_t>(code);
  }
  return t;
}

const GbkTables& gbkTables() {
  static const std::unique_ptr<GbkTables> tables = buildGbkTables();
  return *tables;
}
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string GbkCodec::toUtf8(const unsigned char* p, size_t n) {
  const GbkTables& t = gbkTables();
  std::string out;
  out.reserve(n + n / 2);
  size_t i = 0;
  while (i < n) {
    if (isPair(p, n, i)) {
      const uint16_t cp = t.toUnicode[(p[i] << 8) | p[i + 1]];
      if (cp != 0) {
        appendUtf8(out, cp);
      } else {
        out += static_cast<char>(p[i]);
        out += static_cast<char>(p[i + 1]);
      }
      i += 2;
    } else {
      out += static_cast<char>(p[i]);
      ++i;
    }
  }
  return out;
}

std::string GbkCodec::fromUtf8(const unsigned char* p, size_t n) {
  const GbkTables& t = gbkTables();
  std::string out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    size_t len = 0;
    if (c >= 0xC0 && c <= 0xDF)
      len = 2;
    else if (c >= 0xE0 && c <= 0xEF)
      len = 3;
    else if (c >= 0xF0 && c <= 0xF7)
      len = 4;
    // A lead byte whose followers are not continuation bytes would swallow the ASCII after it;
    // such a byte is copied like any other stray byte.
    if (len == 0 || i + len > n || !Utf8::allContinuations(p + i, len)) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    const uint32_t cp = Utf8::decodeSequence(p + i, len);
    // An over-long form of an ASCII character is not that character.
    const uint16_t code = (cp >= 0x80 && cp <= 0xFFFF) ? t.toGbk[cp] : 0;
    if (code == 0) {
      out += '?';
    } else if (code > 0xFF) {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    } else {
      out += static_cast<char>(code);
    }
    i += len;
  }
  return out;
}
