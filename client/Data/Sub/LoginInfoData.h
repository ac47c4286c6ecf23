// The current login: its kind, the profile the server returned for the local player, and the
// web session key of the messenger login.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Login kinds.
enum E_LOGIN_TYPE {
  E_LOGIN_TYPE_NONE = 0,
  E_LOGIN_TYPE_PC = 1,
  E_LOGIN_TYPE_CHIRP = 2,
  E_LOGIN_TYPE_MOBILE_PINGO = 3,
  E_LOGIN_TYPE_LOBBY = 4,
  E_LOGIN_TYPE_ALL = 5,
  E_LOGIN_TYPE_GUEST = 6,
};

// The login as the launcher's and the messenger's hand-over record carries it: its kind, the
// profile's two texts and two words, the web login key as terminated text in a fixed array, and
// a last word.
struct LoginInfo {
  static constexpr size_t kWebSkeySize = 1024;

  int32_t nLoginType = E_LOGIN_TYPE_NONE;
  std::string strNickname;
  std::string strHeadUrl;
  int32_t nReserved = 0;
  uint32_t uUin = 0;
  // A secret: never logged or written out.
  char pingoWebSkey[kWebSkeySize] = {};
  uint32_t uReserved = 0;
};

class LMLoginInfoData {
public:
  // Longest web key kept; the buffer keeps room for the terminating zero.
  static constexpr size_t kMaxWebSkeyLength = 1024;

  LMLoginInfoData() = default;
  virtual ~LMLoginInfoData();
  LMLoginInfoData(const LMLoginInfoData&) = default;
  LMLoginInfoData& operator=(const LMLoginInfoData&) = default;

  void setLoginType(int type) { m_nLoginType = type; }
  int getLoginType() const { return m_nLoginType; }
  // Forgets the login kind only; the profile and the key stay.
  void resetLoginInfo() { m_nLoginType = 0; }

  // Replaces the key whole; only its first kMaxWebSkeyLength characters are kept.
  void setPingoWebSkey(const std::string& key);
  std::string getPingoWebSkey() const;

  int32_t m_nLoginType = E_LOGIN_TYPE_NONE;
  std::string m_strNickname;
  std::string m_strHeadUrl;
  int32_t m_nReserved = 0;
  uint32_t m_uUin = 0;
  // The session key is a secret: it is never logged or written out.
  char m_szWebSkey[kMaxWebSkeyLength + 4] = {};
};
