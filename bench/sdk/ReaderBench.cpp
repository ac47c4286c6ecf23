// The SDK's readers of outside input over texts of 64 KiB to 1 MiB: each reports seconds per
// MiB ("s_per_MiB"), which stays flat when the reader is linear in its input.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/INIConfig.h"
#include "sdk/Log/LoggerFileSystem.h"
#include "sdk/Network/Socket/IPChoiceMgr.h"
#include "sdk/Network/SvrConfigParse/GameSvrConfigParser.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/ParseTimeString.h"
#include "sdk/TextSplit.h"
#include "sdk/Transaction/Command/VireoConfigParser.h"
#include "sdk/XmlParser.h"
#include "ReaderRate.h"

namespace {

using lmbench::PerMiB;

// Repeats `entry(i)` until the text holds `bytes`.
template <typename Entry>
std::string Fill(size_t bytes, const std::string& head, Entry entry, const std::string& tail = "") {
  // The head counts towards the size but the tail does not, and the last entry may run past it.
  // The result can therefore be longer than asked, which is why callers report text.size() and not
  // the requested size.
  std::string text = head;
  for (int i = 0; text.size() < bytes; ++i) text += entry(i);
  return text + tail;
}

void RunIni(benchmark::State& state, const std::string& text) {
  NOVA::INIConfig ini;
  for (auto _ : state) {
    ini.OpenBuffer(text.data(), static_cast<int>(text.size()));
    // Writing the configuration back as text is part of the timed work, beside the parsing.
    benchmark::DoNotOptimize(ini.ToText().size());
  }
  PerMiB(state, text.size());
}

void BM_SdkIniManyKeys(benchmark::State& state) {
  // All keys differ and share one section: if each new key were compared with all earlier ones,
  // the time per MiB would climb with the size.
  RunIni(state, Fill(state.range(0), "[S]\n", [](int i) { return "k" + std::to_string(i) + "=v\n"; }));
}

void BM_SdkIniManySections(benchmark::State& state) {
  // The opposite shape: every section has a new name and holds a single key.
  RunIni(state, Fill(state.range(0), "", [](int i) { return "[s" + std::to_string(i) + "]\nk=1\n"; }));
}

void BM_XmlNavigatorManyElements(benchmark::State& state) {
  const std::string text = Fill(
      state.range(0), "<R>", [](int i) { return "<e v=\"" + std::to_string(i) + "\"/>"; }, "</R>");
  for (auto _ : state) {
    // A new parser for each pass, so every pass includes loading the text and starts at its
    // beginning.
    NOVA::CXmlParser p;
    p.LoadText(text.c_str());
    p.FindElement("R");
    // Steps inside R, so that the searches below run over its children. Each search goes on from
    // the element found last, and the loop ends when none is left.
    p.IntoElement();
    int n = 0;
    while (p.FindElement("e")) ++n;
    benchmark::DoNotOptimize(n);
  }
  PerMiB(state, text.size());
}

void BM_SplitStringManyPieces(benchmark::State& state) {
  // The text reads 0|#|1|#|2|#| and so on, with a separator after the last piece too.
  const std::string text = Fill(state.range(0), "", [](int i) { return std::to_string(i) + "|#|"; });
  for (auto _ : state) {
    // Declared inside the loop so that each pass fills an empty vector and pays for its growth.
    std::vector<std::string> out;
    NOVA::SplitString(text, "|#|", out);
    benchmark::DoNotOptimize(out.size());
  }
  PerMiB(state, text.size());
}

// One date per line, as a log read record by record gives them.
void BM_TimeStringsManyDates(benchmark::State& state) {
  // Minutes run from 10 to 59, always two digits, so every line is exactly 20 bytes long.
  const std::string text =
      Fill(state.range(0), "", [](int i) { return "2024-01-05 09:" + std::to_string(10 + i % 50) + ":00\n"; });
  for (auto _ : state) {
    int read = 0;
    for (const char* p = text.c_str(); *p;) {
      struct tm t = {};
      // The format also takes the line break, so the returned end is where the next date begins. A
      // null result means the text did not match and stops the loop.
      const char* end = ParseTimeString(p, "%Y-%m-%d %H:%M:%S\n", &t);
      if (!end) break;
      p = end;
      ++read;
    }
    benchmark::DoNotOptimize(read);
  }
  PerMiB(state, text.size());
}

// The program folder of the file readers: made under $TMPDIR (else /tmp) on first use and
// removed with its files at exit.
const std::string& ScratchDir() {
  // The string is allocated and never deleted on purpose: the exit handler below calls ScratchDir
  // again and needs it then, when static objects may already be gone.
  static const std::string* const dir = [] {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lm-bench-XXXXXX";
    // Without a folder the file readers have nothing to work on, so the program stops here.
    if (!mkdtemp(pattern.data())) std::abort();
    atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchDir(), ignored);
    });
    // The program folder is set without a closing slash, while the returned path has one, so
    // callers can append a file name directly.
    lm::SetProgramDir(pattern);
    return new std::string(pattern + "/");
  }();
  return *dir;
}

// Creates missing parent folders first. Opening with "wb" empties an existing file, so each size
// replaces the text of the one before under the same path.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

// The directory-server list: one group of many addresses.
void BM_HeronListManyEntries(benchmark::State& state) {
  const std::string path = ScratchDir() + "heron.xml";
  const std::string text = Fill(
      state.range(0), "<RKY><Heron><SvrGroup svrtype=\"1\">",
      [](int i) { return "<SvrInfo ip=\"" + std::to_string(i) + "\" port=\"1\"/>"; }, "</SvrGroup></Heron></RKY>");
  WriteFile(path, text);
  for (auto _ : state) {
    NOVA::CHeronSvrConfigParser parser;
    benchmark::DoNotOptimize(parser.ReadHeronSvrList(path));
  }
  PerMiB(state, text.size());
  // Discards the data manager, so that nothing one run stored there adds to the next run's work.
  NOVA::CNovaDataMgr::DestroyInstance();
}

// The game-server list: many server sections of one address each, as many as it counts.
void BM_GameSvrListManyServers(benchmark::State& state) {
  const std::string dir = ScratchDir();
  // The name is asked of the address chooser, not spelled out here.
  const std::string name = NOVA::CIPChoiceMgr::GetInstance()->GetGameSvrListFileName(NOVA::CIPChoiceMgr::kNameChecked);
  int servers = 0;
  // The sections are built before the header because ServerNum has to state how many there are: if
  // the last entry has i = 9, servers ends at 10.
  const std::string sections = Fill(state.range(0), "", [&servers](int i) {
    servers = i + 1;
    return "[Server" + std::to_string(i) + "]\nServerID=" + std::to_string(i) + "\nLevelNum=1\nIPLevel0=a;\n";
  });
  const std::string text = "[AppInfo]\nServerNum=" + std::to_string(servers) + "\n" + sections;
  WriteFile(dir + name, text);
  for (auto _ : state) benchmark::DoNotOptimize(NOVA::CGameSvrConfigParser::GetInstance()->ReadGameSvrConfig());
  PerMiB(state, text.size());
  NOVA::CNovaDataMgr::DestroyInstance();
}

// The directory-server hand-over text: login items of 128 levels of about 1000 bytes of
// addresses (the reader's longest value) each.
void BM_HandOverHeronManyEntries(benchmark::State& state) {
  // The same number as AppID in the text below.
  NOVA::CNovaDataMgr::GetInstance()->m_userInfo.wGameId = 7;
  std::string items, blocks;
  // n runs on across levels and items, so no host name repeats. One item comes to a little over
  // 132,000 bytes, so the 64 KiB and 128 KiB sizes both give a single item and the same text.
  for (int item = 0, n = 0; blocks.size() < static_cast<size_t>(state.range(0)); ++item) {
    const std::string name = "1i" + std::to_string(item);
    // Each name listed in LoginType has its own section: 1i0 belongs to [AppInfo_1i0].
    items += name + ",";
    blocks += "[AppInfo_" + name + "]\nLevelNum=128\n";
    for (int level = 0; level < 128; ++level) {
      std::string entries;
      while (entries.size() < 1000) entries += "h" + std::to_string(n++) + ":1;";
      blocks +=
          "IPLevel" + std::to_string(level) + "=" + entries + "\nIPLevel" + std::to_string(level) + "DstLevel=0\n";
    }
  }
  const std::string text = "[Global]\nAppID=7\nLoginType=" + items + "\n" + blocks;
  for (auto _ : state)
    NOVA::CVireoConfigParser::GetInstance()->ParseHeronConfig(text.data(), static_cast<int>(text.size()));
  PerMiB(state, text.size());
  NOVA::CNovaDataMgr::DestroyInstance();
}

// The game-server hand-over text: many server sections of one server, each level going to its
// own destination level, merged into that server's list of 4,096 own addresses.
void BM_HandOverGameSvrManyGroups(benchmark::State& state) {
  NOVA::CNovaDataMgr* store = NOVA::CNovaDataMgr::GetInstance();
  store->m_userInfo.wGameId = 7;
  store->m_loginResult.nAccountType = 1;
  store->m_vireoData.m_bSwitch = true;
  NOVA::GameSvrRecord own;
  for (int i = 0; i < 4096; ++i) {
    NOVA::GameSvrAddress a;
    a.ip = "o" + std::to_string(i);
    // 32 addresses to a level: 4096 / 32 gives levels 0 to 127, which just fits the signed 8-bit
    // field.
    a.level = static_cast<int8_t>(i / 32);
    own.addresses.push_back(a);
  }
  // Key 5 is the ServerID that every section of the text repeats, so all of them concern this one
  // record.
  store->m_svrConfig.gameSvrs[5] = own;
  // ServerNum is a fixed number above what any size needs: a section takes at least 67 bytes, so 1
  // MiB holds fewer than 16,000. For the same reason i % 30000 does not wrap, and each section has
  // a destination level of its own.
  const std::string text =
      Fill(state.range(0), "[Global]\nAppID=7\nLoginType=2\n[SvrInfo_2]\nServerNum=32768\n", [](int i) {
        const std::string j = std::to_string(i);
        return "[Server" + j + "_2]\nServerID=5\nLevelNum=1\nIPLevel0=g" + j +
               ":1\nIPLevel0DstLevel=" + std::to_string(i % 30000) + "\n";
      });
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        NOVA::CVireoConfigParser::GetInstance()->ParseGameSvrConfig(text.data(), static_cast<int>(text.size())));
  }
  PerMiB(state, text.size());
  NOVA::CNovaDataMgr::DestroyInstance();
}

// The log search and read of an hour file of many lines: the minute search and the whole hour.
void BM_LogSearchAndReadHour(benchmark::State& state) {
  const std::string dir = ScratchDir();
  NOVA::LoggerFileSystem fs;
  fs.SetGameId(7);
  struct tm t = {};
  // Years count from 1900 and months from 0, so this is 5 January 2024, 09:00 local time, the hour
  // stamped on the lines below. The -1 lets mktime work out daylight saving time itself.
  t.tm_year = 124;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_isdst = -1;
  const int64_t nine = static_cast<int64_t>(mktime(&t));
  const std::string text = Fill(state.range(0), "", [](int i) {
    char line[96];
    std::snprintf(line, sizeof line, "2024-01-05 09:%.2d:00.000 info|1|f.cpp:1|T|line %d\n", (i / 300) % 60, i);
    return std::string(line);
  });
  WriteFile(fs.GetLogFileName(nine, fs.GetLogDir()), text);
  // As large as the file, so no range read from it can be cut short by the buffer.
  std::vector<char> buffer(text.size());
  for (auto _ : state) {
    // Looks for 09:30.
    benchmark::DoNotOptimize(fs.FindMinuteOffset(nine + 30 * 60));
    // Reads from 09:01 to 09:50, both given as seconds after nine.
    benchmark::DoNotOptimize(
        fs.ReadLogFile(nine + 60, nine + 3000, buffer.data(), static_cast<uint32_t>(buffer.size())));
  }
  PerMiB(state, text.size());
}

// Five sizes, each double the last: 64, 128, 256, 512 and 1024 KiB. The complexity setting also
// fits the times to a straight line in the size.
#define LM_READER_BENCH(fn) BENCHMARK(fn)->RangeMultiplier(2)->Range(64 << 10, 1 << 20)->Complexity(benchmark::oN)
LM_READER_BENCH(BM_SdkIniManyKeys);
LM_READER_BENCH(BM_SdkIniManySections);
LM_READER_BENCH(BM_XmlNavigatorManyElements);
LM_READER_BENCH(BM_SplitStringManyPieces);
LM_READER_BENCH(BM_TimeStringsManyDates);
LM_READER_BENCH(BM_HeronListManyEntries);
LM_READER_BENCH(BM_GameSvrListManyServers);
LM_READER_BENCH(BM_HandOverHeronManyEntries);
LM_READER_BENCH(BM_HandOverGameSvrManyGroups);
LM_READER_BENCH(BM_LogSearchAndReadHour);

}  // namespace
