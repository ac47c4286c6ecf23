// Fuzz target: the tester's login line from any bytes. A taken line gives a uin of digits only
// without leading zeros that fits 63 bits and a password word within its bound, without white
// space; written out again in the file's form it reads back the same.
#include <string>

#include "FuzzTarget.h"
#include "Source/Scene/Main/DeveloperLogin.h"

LM_FUZZ_TARGET(developer_login) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  DeveloperLogin::Account account;
  if (DeveloperLogin::parseLine(text, &account) != DeveloperLogin::Refusal::kOk) return 0;
  if (account.uin.empty() || account.uin.size() > 19) __builtin_trap();
  if (account.uin.size() > 1 && account.uin[0] == '0') __builtin_trap();
  if (account.uin.find_first_not_of("0123456789") != std::string::npos) __builtin_trap();
  if (account.password.empty() || account.password.size() > DeveloperLogin::kMaxPassword) __builtin_trap();
  if (account.password.find_first_of(" \t\r\n\v\f") != std::string::npos) __builtin_trap();
  DeveloperLogin::Account again;
  if (DeveloperLogin::parseLine("uin=" + account.uin + ", pw=" + account.password, &again) !=
          DeveloperLogin::Refusal::kOk ||
      again.uin != account.uin || again.password != account.password)
    __builtin_trap();
  return 0;
}
