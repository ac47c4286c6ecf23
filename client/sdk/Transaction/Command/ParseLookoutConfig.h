// The SDK's XML configuration kept up to date by the report server: the logger settings with
// the log-upload strategy, the update information, the data-report sampling rules and the
// SDK's own intervals and hand-over switch, read into the SDK data store. One combined file
// ("LookoutEyeConfig.xml") or four separate ones carry them, as the "ZeroConfig" switch says.
// Main thread only.
#pragma once

#include <string>

namespace NOVA {

class IConfigParser;

// Indexes of the configuration files (the data store keeps their paths under these).
enum ELookoutEyeConfig : int {
  eLookoutEyeConfig = 0,     // combined: "LookoutEyeConfig.xml"
  eLogStrategyConfig = 1,    // "LogStrategyConfig.xml"
  eUpgradeConfig = 2,        // "UpgradeConfig.xml"
  eReportConfig = 3,         // "ReportConfig.xml"
  eNOVAConfig = 4,           // "NOVAConfig.xml"
  eLookoutEyeMaxConfig = 7,  // all four separate files in order
};

// Creates the navigator the readers share (replacing an open one) and the update-information
// parser that walks it.
void OpenXmlContext();
// Deletes the update-information parser and the navigator with its document.
void CloseXmlContext();

// Reads the combined-configuration switch and the SDK settings from "LookoutEyeConfig.xml",
// then from "NOVAConfig.xml" (which therefore wins), each only when it exists. Always true.
bool ReadZeroConfigSwitch();
// Loads the file and reads its top-level "ZeroConfig"; true when the element was found.
bool GetNOVAConfigSwitch(const std::string& path);
// Parses the file(s) of one index (ELookoutEyeConfig); other indexes do nothing.
void ParseConfigInfos(int index);

// Logger settings and the upload-strategy record, read with TinyXML from the whole file.
void LoadLogConfig(const std::string& path);
// Data-report settings of the running platform; `wrapped`: inside the "LoggerSystem" element.
void ParseReportConfig(const std::string& path, bool wrapped);
// Configuration-update and server-information sync intervals, and the hand-over switch.
void ParseNOVAConfig(const std::string& path, bool wrapped);
// Update information: offered to the configuration source given to the service's Init (an
// IConfigParser, or null), else to the SDK's own update-information parser.
void ParseUpdateInfo(const std::string& path, bool wrapped);
// The same with the configuration source given.
void ParseUpdateInfo(const std::string& path, bool wrapped, IConfigParser* source);

}  // namespace NOVA
