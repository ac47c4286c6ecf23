// The operation names of the in-app URL commands ("llcustom@" + name [+ "~" + parameters]): the
// keys of the URL command table, and what the panels put in the commands they compose. Letter
// case counts. Every file that includes this has its own copies, compared by value only.
#pragma once

#include <string>

const std::string FAKE_URL_OP_URLOUT = "urlout";
const std::string FAKE_URL_OP_URLIN = "urlin";
const std::string FAKE_URL_OP_SHOP_UI = "shop_ui";
const std::string FAKE_URL_OP_NEW_SHOP_UI = "new_shop_ui";
const std::string FAKE_URL_OP_BAG_UI = "bag_ui";
const std::string FAKE_URL_OP_ACTIVITY_UI = "activity_ui";
const std::string FAKE_URL_OP_MAIL_UI = "mail_ui";
const std::string FAKE_URL_OP_CHOOSEROOM_UI = "chooseroom_ui";
const std::string FAKE_URL_OP_MATCH_UI = "match_ui";
const std::string FAKE_URL_OP_FANKUI_UI = "fankui_ui";
const std::string FAKE_URL_OP_NEWBIEGIFT_UI = "newbiegift_ui";
const std::string FAKE_URL_OP_DAILYREWARD_UI = "dailyreward_ui";
const std::string FAKE_URL_OP_SETTING_UI = "setting_ui";
const std::string FAKE_URL_OP_NEWBIEGUIDE_UI = "newbieguide_ui";
const std::string FAKE_URL_OP_MISSION_UI = "mission_ui";
const std::string FAKE_URL_OP_INTOROOM = "intoroom";
const std::string FAKE_URL_OP_COMMAND_MONEY = "command_money";
const std::string FAKE_URL_OP_COMMAND_PERSONALINFO = "command_personalinfo";
const std::string FAKE_URL_OP_COMMAND_ITEM = "command_item";
const std::string FAKE_URL_OP_NOTIFY_ICON = "notify_icon";
const std::string FAKE_URL_OP_RVQMATCH_UI = "rvqmatch_ui";
const std::string FAKE_URL_OP_ROLESHOP_UI = "roleshop_ui";
const std::string FAKE_URL_OP_SELECTMODE_UI = "selectmode_ui";
const std::string FAKE_URL_OP_SELECTSESSION_UI = "selectsession_ui";
const std::string FAKE_URL_OP_SELECTROOM_UI = "selectroom_ui";
const std::string FAKE_URL_OP_XUNBAO_UI = "xunbao_ui";
const std::string FAKE_URL_OP_LEVELUP_UI = "levelup_ui";
const std::string FAKE_URL_OP_COMMAND_MISSION = "command_mission";
const std::string FAKE_URL_OP_WELFARE_UI = "welfare_ui";
const std::string FAKE_URL_OP_OUTERRANK_UI = "outerRank_ui";
const std::string FAKE_URL_OP_ACTIVATE_RVQ_TICKET = "activate_RVQ_Ticket";
const std::string FAKE_URL_OP_SHOW_RVQ_OFFER = "show_RVQ_Offer";
const std::string FAKE_URL_OP_EXPLANATION_UI = "explanation_ui";
const std::string FAKE_URL_OP_WELFARE_NEWBIEGUIDE_UI = "welfare_newbieGuide_ui";
const std::string FAKE_URL_OP_WELFARE_EXCHANGE = "welfare_exchange";
const std::string FAKE_URL_OP_WELFARE_WEEKLYREPORT = "welfare_weeklyreport";
const std::string FAKE_URL_OP_CASSIA_UI = "cassia_ui";
const std::string FAKE_URL_OP_SEND_CMD2CASSIA = "send_cmd2cassia";
const std::string FAKE_URL_OP_OPEN_TILLBOX = "open_tillbox";
const std::string FAKE_URL_OP_CMD_STRING_2_CASSIA = "cmd_string_2_cassia";
