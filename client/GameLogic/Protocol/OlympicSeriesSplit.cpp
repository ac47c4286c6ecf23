#include "GameLogic/Protocol/OlympicSeriesSplit.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "framework/StringUtil.h"
#include "gen/GameLogic/MarloOlympicSvr/OlympicSvrMsgPara.h"

namespace MarloOlympicSvr {
namespace {

// A received length may lie outside the array after a refused unpack: take no byte beyond it.
template <size_t N>
std::string BoundedText(const char (&bytes)[N], int16_t length) {
  const size_t n = length <= 0 ? 0 : (static_cast<size_t>(length) < N ? static_cast<size_t>(length) : N);
  return std::string(bytes, n);
}

int32_t ClampedDecimal(const std::string& piece) {
  errno = 0;
  const long long value = std::strtoll(piece.c_str(), nullptr, 10);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

TAlertTimeInfo ToAlertTimeInfo(const TAlertConfig& config) {
  TAlertTimeInfo info;
  info.nSeries_id = config.iSeries_id;
  std::vector<std::string> pieces;
  StringUtil::split(BoundedText(config.szAlertConfigStr, config.nAlertConfigStrLen), ",", pieces);
  info.vecAlertTime.reserve(pieces.size());
  for (const std::string& piece : pieces) info.vecAlertTime.push_back(ClampedDecimal(piece));
  return info;
}

TTicketStrInfo ToTicketStrInfo(const TSimpleBonusDesc& desc) {
  TTicketStrInfo info;
  info.nSeries_id = desc.iSeries_id;
  StringUtil::split(BoundedText(desc.szSimpleBonusDesc, desc.nSimpleBonusDescLen), "$", info.vecTicketStrInfo);
  return info;
}

}  // namespace MarloOlympicSvr
