// The codecs' text copies, in each of their forms (the SSE2 ones, with and without their
// 32-byte AVX2 steps, the short texts' one that an array takes after one check of its room, and
// the byte-at-a-time one taken without SSE2), against the plain rules
// at every length around the block sizes.
// Packing (scan to the NUL, then copy): the bytes written and nothing past them, the field's
// last byte read and left as NUL, and room refusals. Reading (the count, then a text whose only
// NUL is its last byte): every count against every text and field size, with and without input
// after the text. Fields and inputs are heap blocks of their exact size, so a read or write
// past one fails under ASan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "sdk/NewMsgPara/WireText.h"

namespace {

constexpr uint32_t kCaps[] = {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 18, 31, 32, 33, 47, 48, 49, 63, 64, 65, 100, 512};
constexpr char kMark = static_cast<char>(0xEE);

std::string Letters(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

// The steps a form runs with: the 32-byte ones where this processor has them, and the 16-byte
// ones. Each case puts back what the start-up check chose.
std::vector<bool> WideModes() {
  if (nrxwire::WideTextAvailable()) return {true, false};
  return {false};
}

template <typename Fn>
class TextForms : public ::testing::TestWithParam<std::tuple<Fn, bool>> {
protected:
  void SetUp() override {
    ASSERT_EQ(nrxwire::UseWideText(std::get<1>(this->GetParam())), std::get<1>(this->GetParam()));
  }
  void TearDown() override { nrxwire::UseWideText(true); }
  Fn Form() const { return std::get<0>(this->GetParam()); }
};

// Each form with the steps it runs with: the SSE2 forms in every mode of WideModes, the
// byte-at-a-time ones, which take no steps, once.
template <typename Fn>
std::vector<std::tuple<Fn, bool>> FormModes(std::vector<Fn> stepped, std::vector<Fn> plain) {
  std::vector<std::tuple<Fn, bool>> modes;
  for (Fn form : stepped)
    for (bool wide : WideModes()) modes.emplace_back(form, wide);
  for (Fn form : plain) modes.emplace_back(form, false);
  return modes;
}

template <typename Fn>
std::string FormName(const ::testing::TestParamInfo<std::tuple<Fn, bool>>& info, std::vector<std::string> names,
                     std::vector<Fn> forms) {
  for (size_t i = 0; i < forms.size(); ++i)
    if (forms[i] == std::get<0>(info.param)) return names[i] + (std::get<1>(info.param) ? "Wide" : "");
  return "Unknown";
}

TEST(WireTextSteps, TheWideStepsFollowTheProcessor) {
  EXPECT_FALSE(nrxwire::UseWideText(false));
  EXPECT_EQ(nrxwire::UseWideText(true), nrxwire::WideTextAvailable());
}

using PutTextFn = uint32_t (*)(char*, char*, uint32_t, size_t);

class WireText : public TextForms<PutTextFn> {};

TEST_P(WireText, PutTextWritesTheTextAndItsNulOnly) {
  const PutTextFn put = Form();
  for (uint32_t cap : kCaps) {
    // Lengths 0 to cap - 1, and a field with no NUL at all (cut before its last byte).
    for (uint32_t length = 0; length <= cap; ++length) {
      const std::string text = Letters(length);
      const uint32_t expected = (length < cap ? length : cap - 1) + 1;
      for (size_t room : {size_t{cap}, size_t{expected}, size_t{expected} - 1, size_t{4096}}) {
        std::unique_ptr<char[]> field(new char[cap]);
        std::memset(field.get(), 'z', cap);
        std::memcpy(field.get(), text.data(), length < cap ? length : cap);
        if (length < cap) field[length] = '\0';
        std::vector<char> out(cap + 32, kMark);
        const uint32_t bytes = put(out.data(), field.get(), cap, room);
        const auto where = [&] {
          return "cap " + std::to_string(cap) + " length " + std::to_string(length) + " room " + std::to_string(room);
        };
        EXPECT_EQ(field[cap - 1], '\0') << where();
        if (room < expected) {
          EXPECT_EQ(bytes, 0u) << where();
          EXPECT_EQ(std::string(out.data(), out.size()), std::string(out.size(), kMark)) << where();
          continue;
        }
        ASSERT_EQ(bytes, expected) << where();
        std::string want = text.substr(0, expected - 1) + '\0';
        want += std::string(out.size() - want.size(), kMark);
        EXPECT_EQ(std::string(out.data(), out.size()), want) << where();
      }
    }
  }
}

// The whole field (count, then text) packs through PutText: its own checks are the count's
// place and the room for both. Both forms: the one inline for fields of 8 to 16 bytes and the
// out-of-line one.
using PutTextFieldFn = char* (*)(char*, char*, char*, uint32_t);

class WireTextField : public TextForms<PutTextFieldFn> {};

TEST_P(WireTextField, PutTextFieldWritesItsCountFirstAndNothingWhereItDoesNotFit) {
  const PutTextFieldFn put = Form();
  for (uint32_t cap : kCaps) {
    for (uint32_t length = 0; length <= cap; ++length) {
      std::unique_ptr<char[]> field(new char[cap]);
      std::memset(field.get(), 'q', cap);
      if (length < cap) field[length] = '\0';
      const uint32_t bytes = (length < cap ? length : cap - 1) + 1;
      for (uint32_t room : {0u, 3u, 4u + bytes - 1, 4u + bytes, 4u + cap}) {
        std::vector<char> out(room + 8, kMark);
        char* const end = put(out.data(), out.data() + room, field.get(), cap);
        const auto where = [&] {
          return "cap " + std::to_string(cap) + " length " + std::to_string(length) + " room " + std::to_string(room);
        };
        if (room < 4 + bytes) {
          EXPECT_EQ(end, nullptr) << where();
          EXPECT_EQ(std::string(out.data(), out.size()), std::string(out.size(), kMark)) << where();
          continue;
        }
        EXPECT_EQ(field[cap - 1], '\0') << where();
        ASSERT_EQ(end, out.data() + 4 + bytes) << where();
        std::string want = {0, 0, static_cast<char>(bytes >> 8), static_cast<char>(bytes)};
        want += std::string(bytes - 1, 'q') + '\0';
        want += std::string(out.size() - want.size(), kMark);
        EXPECT_EQ(std::string(out.data(), out.size()), want) << where();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, WireTextField,
    ::testing::Combine(::testing::Values(&nrxwire::PutTextField, &nrxwire::PutTextFieldRest),
                       ::testing::ValuesIn(WideModes())),
    [](const ::testing::TestParamInfo<std::tuple<PutTextFieldFn, bool>>& info) {
      return FormName<PutTextFieldFn>(info, {"Inline", "Fast"}, {&nrxwire::PutTextField, &nrxwire::PutTextFieldRest});
    });

INSTANTIATE_TEST_SUITE_P(
    Forms, WireText, ::testing::ValuesIn(FormModes<PutTextFn>({&nrxwire::PutText}, {&nrxwire::PutTextPlain})),
    [](const ::testing::TestParamInfo<std::tuple<PutTextFn, bool>>& info) {
      return FormName<PutTextFn>(info, {"Fast", "Plain"}, {&nrxwire::PutText, &nrxwire::PutTextPlain});
    });

using GetTextFn = const char* (*)(char*, uint32_t, const char*, const char*);

class WireTextRead : public TextForms<GetTextFn> {};

// The input: a 4-byte count, then the text of `length` letters, its NUL and `after` more
// bytes (letters), in a heap block of exactly that size. With `count` below the text's bytes
// the NUL comes late or not at all; above, early.
// Letters(n) for every n the read cases use, built once: those cases run some hundred thousand
// times and would otherwise spend their time building texts to compare.
const char* LetterRun(size_t n) {
  static const std::string run = Letters(1024);
  return n <= run.size() ? run.data() : nullptr;
}

bool AllMark(const char* p, size_t n) {
  return std::all_of(p, p + n, [](char c) { return c == kMark; });
}

std::unique_ptr<char[]> Input(uint32_t count, uint32_t length, uint32_t after) {
  std::unique_ptr<char[]> in(new char[4 + length + 1 + after]);
  in[0] = static_cast<char>(count >> 24);
  in[1] = static_cast<char>(count >> 16);
  in[2] = static_cast<char>(count >> 8);
  in[3] = static_cast<char>(count);
  std::memcpy(in.get() + 4, LetterRun(length), length);
  in[4 + length] = '\0';
  std::memset(in.get() + 5 + length, 'x', after);
  return in;
}

// GetShortText where its promise holds (a field of at most 16 bytes, a count and a block of input
// at p), GetTextRest elsewhere: the same rules over every case above.
const char* GetShortTextWhereItFits(char* field, uint32_t cap, const char* p, const char* end) {
  if (cap <= 16 && end - p >= 20) return nrxwire::GetShortText(field, cap, p);
  return nrxwire::GetTextRest(field, cap, p, end);
}

TEST_P(WireTextRead, GetTextTakesOnlyATextEndingAtItsCount) {
  const GetTextFn get = Form();
  for (uint32_t cap : kCaps) {
    // Above 16 bytes the short form is GetTextRest, which runs as a form of its own.
    if (get == &GetShortTextWhereItFits && cap > 16) continue;
    for (uint32_t length = 0; length < cap + 2; ++length) {
      for (uint32_t after : {0u, 1u, 15u, 40u}) {
        const size_t size = 4 + length + 1 + after;
        // The text's own count, the counts around it, the field's and the input's ends, and 0.
        uint32_t counts[11] = {0, 1, 2, cap, cap + 1, static_cast<uint32_t>(size - 4), static_cast<uint32_t>(size - 3)};
        uint32_t* last = counts + 7;
        for (uint32_t c = length > 0 ? length - 1 : 0; c <= length + 2; ++c) *last++ = c;
        std::sort(counts, last);
        last = std::unique(counts, last);
        for (const uint32_t* it = counts; it != last; ++it) {
          const uint32_t count = *it;
          const std::unique_ptr<char[]> in = Input(count, length, after);
          const char* const end = in.get() + size;
          std::unique_ptr<char[]> field(new char[cap]);
          std::memset(field.get(), kMark, cap);
          const char* const next = get(field.get(), cap, in.get(), end);
          const auto where = [&] {
            return "cap " + std::to_string(cap) + " length " + std::to_string(length) + " after " +
                   std::to_string(after) + " count " + std::to_string(count);
          };
          const bool fits = count != 0 && count <= cap && count <= size - 4;
          if (!fits || count != length + 1) {
            EXPECT_EQ(next, nullptr) << where();
            // Nothing past the counted bytes (or past the field) is written.
            const uint32_t from = fits ? count : 0;
            ASSERT_TRUE(AllMark(field.get() + from, cap - from))
                << where() << " from " << from << ": " << ::testing::PrintToString(std::string(field.get(), cap));
            continue;
          }
          ASSERT_EQ(next, in.get() + 4 + count) << where();
          // The text, its NUL, and the field's rest untouched.
          EXPECT_TRUE(std::memcmp(field.get(), LetterRun(length), length) == 0 && field[length] == '\0' &&
                      AllMark(field.get() + length + 1, cap - length - 1))
              << where() << ": " << ::testing::PrintToString(std::string(field.get(), cap));
        }
      }
    }
  }
}

TEST_P(WireTextRead, GetTextRefusesAShortCount) {
  const GetTextFn get = Form();
  const char in[3] = {0, 0, 0};
  char field[8];
  std::memset(field, kMark, sizeof field);
  for (size_t size = 0; size <= sizeof in; ++size) EXPECT_EQ(get(field, sizeof field, in, in + size), nullptr) << size;
  EXPECT_EQ(std::string(field, sizeof field), std::string(sizeof field, kMark));
}

INSTANTIATE_TEST_SUITE_P(Forms, WireTextRead,
                         // The short form takes no wide steps: it runs once.
                         ::testing::ValuesIn(FormModes<GetTextFn>({&nrxwire::GetText, &nrxwire::GetTextRest},
                                                                  {&GetShortTextWhereItFits, &nrxwire::GetTextPlain})),
                         [](const ::testing::TestParamInfo<std::tuple<GetTextFn, bool>>& info) {
                           return FormName<GetTextFn>(info, {"Inline", "Fast", "Short", "Plain"},
                                                      {&nrxwire::GetText, &nrxwire::GetTextRest,
                                                       &GetShortTextWhereItFits, &nrxwire::GetTextPlain});
                         });

}  // namespace
