// The welfare centre's own words, held in GBK as the rest of the lobby's texts; a text that
// holds one passes through StringUtil::gbkToUtf8 before it reaches a label.
#pragma once

namespace welfaretext {

constexpr const char* kPeriodOpen = "\xa1\xbe\xb5\xda";               // 【第
constexpr const char* kPeriodClose = "\xc6\xda\xa1\xbf";              // 期】
constexpr const char* kTimes = "\xb4\xce";                            // 次
constexpr const char* kIJoined = "\xce\xd2\xb2\xce\xbc\xd3\xc1\xcb";  // 我参加了
constexpr const char* kStart = "\xbf\xaa\xca\xbc";                    // 开始
constexpr const char* kEnd = "\xbd\xe1\xca\xf8";                      // 结束
constexpr const char* kDay = "\xcc\xec";                              // 天
constexpr const char* kHour = "\xca\xb1";                             // 时
constexpr const char* kMinute = "\xb7\xd6";                           // 分
constexpr const char* kSecond = "\xc3\xeb";                           // 秒
constexpr const char* kLuckyCode = "\xd0\xd2\xd4\xcb\xc2\xeb:";       // 幸运码:
constexpr const char* kRemain = "\xbb\xb9\xca\xa3";                   // 还剩

}  // namespace welfaretext
