// The match data's per-series reminder times and prize texts, cut from the series list's
// alert configurations and short prize descriptions.
#pragma once

#include "Data/Sub/MatchRecords.h"

namespace MarloOlympicSvr {

struct TAlertConfig;
struct TSimpleBonusDesc;

// "5,10,30" gives 5, 10 and 30; empty pieces are dropped, a piece that is no number gives 0
// and numbers beyond 32 bits are clamped. Reads at most the text's capacity.
TAlertTimeInfo ToAlertTimeInfo(const TAlertConfig& config);
// "a$b$$c" gives a, b and c. Reads at most the text's capacity.
TTicketStrInfo ToTicketStrInfo(const TSimpleBonusDesc& desc);

}  // namespace MarloOlympicSvr
