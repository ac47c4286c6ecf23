// The libraries' settings files: the section/key lookup over the texts people write by hand, the
// bounded reading of the file, and paths taken under the library's folder.
#include "platform/SettingsFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// The lookup works on a text in memory, so these cases need no file.
TEST(SettingsFileTest, ValuesAreTakenFromTheirOwnSectionOnly) {
  struct Case {
    const char* name;
    std::string text;
    // An empty text stands both for a key that is missing and for one with an empty value; the
    // lookup does not tell them apart.
    const char* value;  // of [Operations] ServiceUrl
  };
  const std::vector<Case> cases = {
      {"plain", "[Operations]\nServiceUrl=https://ops.example/a\n", "https://ops.example/a"},
      {"blanks and CRLF", "; ops\r\n  [Operations]  \r\n\t ServiceUrl \t=  https://h/x?y=1 \r\n", "https://h/x?y=1"},
      {"no final line end", "[Operations]\nServiceUrl=https://h", "https://h"},
      {"the last one counts", "[Operations]\nServiceUrl=https://a\nServiceUrl=https://b\n", "https://b"},
      {"section given twice", "[Operations]\nServiceUrl=https://a\n[Login]\nServiceUrl=https://l\n[Operations]\n",
       "https://a"},
      {"other section", "[Login]\nServiceUrl=https://l\n", ""},
      {"after another section", "[Operations]\n[Login]\nServiceUrl=https://l\n", ""},
      {"before any section", "ServiceUrl=https://h\n[Operations]\n", ""},
      {"comments", "[Operations]\n;ServiceUrl=https://a\n#ServiceUrl=https://b\n", ""},
      {"names match whole", "[Operations]\nServiceUrlX=https://a\nXServiceUrl=https://b\nserviceurl=https://c\n", ""},
      {"section names match whole", "[Operations2]\nServiceUrl=https://a\n[operations]\nServiceUrl=https://b\n", ""},
      {"a line without '='", "[Operations]\nServiceUrl\n", ""},
      {"'=' in the value", "[Operations]\nServiceUrl=https://h/?a=b=c\n", "https://h/?a=b=c"},
      {"empty value", "[Operations]\nServiceUrl=\n", ""},
      {"NUL bytes", std::string("[Operations]\nService") + '\0' + "Url=https://a\nServiceUrl=https://b\n", "https://b"},
      {"empty text", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lm::SettingsValue(c.text, "Operations", "ServiceUrl"), c.value) << c.name;
  }
}

// The folder is put in front as it is, so it must bring its own final slash. An absolute path
// stays unchanged, and an empty one stays empty instead of turning into the folder.
TEST(SettingsFileTest, RelativePathsLieUnderTheFolder) {
  EXPECT_EQ(lm::SettingsPath("ca.pem", "/opt/game/"), "/opt/game/ca.pem");
  EXPECT_EQ(lm::SettingsPath("certs/ca.pem", "/opt/game/"), "/opt/game/certs/ca.pem");
  EXPECT_EQ(lm::SettingsPath("/etc/ssl/ca.pem", "/opt/game/"), "/etc/ssl/ca.pem");
  EXPECT_EQ(lm::SettingsPath("", "/opt/game/"), "");
}

TEST(SettingsFileTest, FilesAreReadWholeUpToTheirBound) {
  lmtest::TempDir dir;
  const std::string small = "[Operations]\nServiceUrl=https://h\n";
  // Padded to exactly the bound. The small text ends its last line, so the semicolons form a
  // comment line of their own.
  const std::string full = small + std::string(lm::kMaxSettingsFileBytes - small.size(), ';');
  struct Case {
    const char* name;
    std::string bytes;  // "" leaves the file out
    bool read;
  };
  const std::vector<Case> cases = {
      {"missing", "", false},
      {"a few lines", small, true},
      {"exactly the bound", full, true},
      {"one byte over", full + ";", false},
  };
  for (const Case& c : cases) {
    // The case's name is also the file's name, so no case can read a file left by another.
    const std::string path = dir.file(std::string(c.name) + ".ini");
    if (!c.bytes.empty()) dir.write(std::string(c.name) + ".ini", c.bytes);
    // A file over the bound must not hand over its first part: the text stays as it was.
    std::string text = "untouched";
    EXPECT_EQ(lm::ReadSettingsFile(path, &text), c.read) << c.name;
    EXPECT_EQ(text, c.read ? c.bytes : "untouched") << c.name;
  }
  // A folder of that name is no settings file.
  dir.write("folder.ini/inside", "x");
  std::string text;
  // On Linux a folder can be opened for reading and only the read fails, so a successful open
  // alone does not prove a file.
  EXPECT_FALSE(lm::ReadSettingsFile(dir.file("folder.ini"), &text));
}

}  // namespace
