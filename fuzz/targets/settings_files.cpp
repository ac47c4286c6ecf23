// Fuzz target: the libraries' settings files beside the program from any bytes, read as the
// login component ("Keygate.ini", through its factory) and the operations library
// ("Cassia.ini") read them. A file over its bound is not read; a value taken has no blank at
// either end and no line end, and stands in the text; the login component is made only for an
// https address without blanks or control bytes; the operations service's address is an https
// page address without a query, a fragment or a final '/', and a relative authority file lies
// in the program folder.
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "platform/Cassia/OperationsService.h"
#include "platform/Keygate.h"
#include "platform/KeygateLogin.h"
#include "platform/ProgramDir.h"
#include "platform/SettingsFile.h"

namespace {

bool SettingsStartWithNoCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i] != '\0'; ++i) {
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// A value as the lookup hands it out: trimmed, on one line and a piece of the text.
void CheckSettingsValue(const std::string& text, const std::string& value) {
  if (value.empty()) return;
  if (value.find('\n') != std::string::npos || text.find(value) == std::string::npos) __builtin_trap();
  for (char edge : {value.front(), value.back()}) {
    if (edge == ' ' || edge == '\t' || edge == '\r') __builtin_trap();
  }
}

// An authority file: none, an absolute path as written, or one under the folder.
void CheckSettingsAuthority(const std::string& caFile, const std::string& written, const std::string& folder) {
  if (caFile != lm::SettingsPath(written, folder)) __builtin_trap();
  if (!caFile.empty() && caFile[0] != '/' && caFile.compare(0, folder.size(), folder) != 0) __builtin_trap();
}

}  // namespace

LM_FUZZ_TARGET(settings_files) {
  if (size > lm::kMaxSettingsFileBytes + 16) return 0;
  static const std::string folder = [] {
    // The operations library takes the environment's address over its file's.
    unsetenv(lmops::kServiceVariable);
    unsetenv(lmops::kCaVariable);
    return lmfuzz::ScratchDir() + "/settings_files/";
  }();
  static const bool made = std::filesystem::create_directories(folder);
  if (!made) abort();
  lmfuzz::WriteInput(folder + Keygate::kSettingsFile, data, size);
  lmfuzz::WriteInput(folder + lmops::kSettingsFile, data, size);

  std::string text;
  const bool read = lm::ReadSettingsFile(folder + Keygate::kSettingsFile, &text);
  if (read != (size <= lm::kMaxSettingsFileBytes)) __builtin_trap();
  if (read && text != std::string(reinterpret_cast<const char*>(data), size)) __builtin_trap();

  // The login component's file.
  const std::string loginUrl = lm::SettingsValue(text, Keygate::kSettingsSection, "ServiceUrl");
  const std::string loginCa = lm::SettingsValue(text, Keygate::kSettingsSection, "CaFile");
  CheckSettingsValue(text, loginUrl);
  CheckSettingsValue(text, loginCa);
  Keygate::LoginSettings login;
  const bool loginSet = read && Keygate::ParseSettings(text, folder, &login);
  if (loginSet) {
    if (login.serviceUrl != loginUrl || login.serviceUrl.size() <= 8) __builtin_trap();
    if (!SettingsStartWithNoCase(login.serviceUrl, "https://")) __builtin_trap();
    for (unsigned char c : login.serviceUrl) {
      if (c <= ' ' || c == 0x7f) __builtin_trap();
    }
    CheckSettingsAuthority(login.caFile, loginCa, folder);
  }
  lm::SetProgramDir(folder);
  Keygate::IKeygate* component = Keygate::CreateKeygateInstance();
  lm::SetProgramDir("");
  if ((component != nullptr) != loginSet) __builtin_trap();
  if (component != nullptr) component->Release(0);

  // The operations library's file.
  std::string why;
  const lmops::ServiceSettings service = lmops::ReadServiceSettings(folder, &why);
  if (service.address.empty()) {
    if (why.empty() || !service.caFile.empty()) __builtin_trap();
  } else {
    const std::string written = lm::SettingsValue(text, lmops::kSettingsSection, "ServiceUrl");
    CheckSettingsValue(text, written);
    if (!read || written.compare(0, service.address.size(), service.address) != 0) __builtin_trap();
    if (!lmops::IsPageAddress(service.address) || service.address.back() == '/') __builtin_trap();
    if (service.address.find_first_of("?#") != std::string::npos) __builtin_trap();
    CheckSettingsAuthority(service.caFile, lm::SettingsValue(text, lmops::kSettingsSection, "CaFile"), folder);
  }
  return 0;
}
