// Form values made safe to post and web-request texts made safe to log.
#include <gtest/gtest.h>

#include <string>

#include "sdk/Network/CurlHttp/HttpFormText.h"

namespace {

TEST(HttpFormText, PercentEncodingLeavesOnlyUnreservedBytes) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"", ""},
      {"aZ09-._~", "aZ09-._~"},
      {"a&b=c", "a%26b%3Dc"},
      {"line\nnext ", "line%0Anext%20"},
      {std::string("\0\xff", 2), "%00%FF"},
      {"100%", "100%25"},
  };
  for (const Case& c : cases) EXPECT_EQ(NOVA::PercentEncode(c.in), c.out) << c.in;
}

TEST(HttpFormText, SessionKeyValuesAreMaskedInFormsCookiesAndJson) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"openkey=abcd&x=1", "openkey=[len=4]&x=1"},
      {"a=1&skey=SECRET", "a=1&skey=[len=6]"},
      {"openid=o;webskey=w1;paytoken=pt;accesstoken=",
       "openid=[len=1];webskey=[len=2];paytoken=[len=2];accesstoken=[len=0]"},
      {"{\"paytoken\":\"p-1\",\"uin\":5}", "{\"paytoken\":\"[len=3]\",\"uin\":5}"},
      {"OpenKey=Abc def", "OpenKey=[len=3] def"},
      // Names that only contain a key name are not keys; a key without a value stays.
      {"myskey=1&skeys=2&skey", "myskey=1&skeys=2&skey"},
      {"http://h/p?openkey=k1#f", "http://h/p?openkey=[len=4]"},
      // The player's identifiers as JSON members; forms keep them, but for the open id.
      {R"({"author":"Nick","OpenID":"o-1","DeviceID":"aa:bb","uin":"10001","uinx":"1"})",
       R"({"author":"[len=4]","OpenID":"[len=3]","DeviceID":"[len=5]","uin":"[len=5]","uinx":"1"})"},
      {"uin=10001&openid=o&author=a", "uin=10001&openid=[len=1]&author=a"},
      // The winner's details (Base64 JSON) up and down; an object named info is no value.
      {"cmd=102&info=eyJuYW1l%3D", "cmd=102&info=[len=11]"},
      {R"({"ret":0,"info":"eyJu","x":1})", R"({"ret":0,"info":"[len=4]","x":1})"},
      {R"({"info":{"a":1},"myinfo":"k"})", R"({"info":{"a":1},"myinfo":"k"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(NOVA::MaskSecretValues(c.in), c.out) << c.in;
}

}  // namespace
