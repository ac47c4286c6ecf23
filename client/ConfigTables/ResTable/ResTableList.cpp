// The table of binary record tables.
#include "ConfigTables/ResTable/ResTableList.h"

// Pairs each table id with its file name and download item by position alone: a lookup indexes
// with the id, so the row of id n must stay at index n. Row 0 is a filler that lets ids start at
// 1, so a walk over the real tables begins at index 1. The item numbers follow no order (id 15 has
// 743, id 16 has 726) and cannot replace the id as index.
const ResTableInfo s_AllResTable[17] = {
    {0, "", 0},
    {RES_TABLE_CHAT_EMOJ, "ChatEmojCfg_pc.bin", 684},
    {RES_TABLE_CHAT_VOICE, "ChatVoiceCfg_pc.bin", 685},
    {RES_TABLE_CHAT_VOICE_DOUBLE_KEY, "ChatVoiceDoubleKeyCfg.bin", 738},
    {RES_TABLE_INTERACTIVE_EMOJ, "InteractiveEmojCfg_pc.bin", 680},
    {RES_TABLE_WEEK_RECHARGE_MISSION, "WeekRechargeMission_pc.bin", 698},
    {RES_TABLE_EXPLANATION, "ExplanationCfg.bin", 699},
    {RES_TABLE_EXPLANATION_PARAGRAPH, "ExplanationParagraphCfg.bin", 700},
    {RES_TABLE_VER_UPDATE_ILLUSTRATION, "VerUpdateIllustration.bin", 708},
    {RES_TABLE_MARQUEE, "MarqueeCfg.bin", 709},
    {RES_TABLE_FIGHTER_DUAN, "FighterDuanCfg.bin", 727},
    {RES_TABLE_FIGHTER_DUAN_REWARD, "FighterDuanRewardCfg.bin", 728},
    {RES_TABLE_FIGHTER_DISPLAY, "FighterDisplay.bin", 730},
    {RES_TABLE_AVATAR, "AvatarCfg_pc.bin", 744},
    {RES_TABLE_AVATAR_SKILL, "AvatarSkillCfg.bin", 735},
    {RES_TABLE_FIGHTER_STRATEGY, "FighterStrategy.bin", 743},
    {RES_TABLE_CASSIA, "Cassia_pc.bin", 726},
};
