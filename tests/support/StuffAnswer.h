// The directory server's answer to a configuration download (message 10401): one stuff record
// holding the file's bytes, compressed with zlib when asked, for the tests that serve downloads.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>

#include "gen/sdk/AppDir/AppDirStuffMsgPara.h"

namespace lmtest {

inline std::unique_ptr<AppDir::CRspAppDirStuffPara> StuffAnswer(uint16_t stuffId, const std::string& body,
                                                                bool compress = false, uint16_t isp = 3,
                                                                int32_t zone = 2) {
  auto info = std::make_unique<AppDir::TStuffInfo>();
  info->stKey.wStuffID = stuffId;
  info->stKey.wKeyNum = 0;
  info->wCompress = compress ? 1 : 0;
  info->dwOrigLen = static_cast<uint32_t>(body.size());
  std::string wire = body;
  if (compress) {
    uLongf size = compressBound(body.size());
    wire.resize(size);
    compress2(reinterpret_cast<Bytef*>(&wire[0]), &size, reinterpret_cast<const Bytef*>(body.data()), body.size(), 9);
    wire.resize(size);
  }
  info->dwBodyLen = static_cast<uint32_t>(wire.size());
  wire.copy(info->szBody, wire.size());
  auto rsp = std::make_unique<AppDir::CRspAppDirStuffPara>();
  rsp->wStuffTLVNum = 1;
  rsp->astStuffTLV[0].iTLVType = 10002;
  uint32_t used = 0;
  EXPECT_EQ(info->pack(rsp->astStuffTLV[0].szTLVBuffer, 32768, &used, 1), 0);
  rsp->astStuffTLV[0].dwTLVLen = used;
  rsp->wIsp = isp;
  rsp->iZoneID = zone;
  return rsp;
}

}  // namespace lmtest
