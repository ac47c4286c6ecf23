// NOVA::CHeronSvrConfigParser: reads the directory-server list (an XML file per network) and
// the endpoint settings it carries into the SDK data store, merges the hand-over addresses,
// and picks a directory-server address for the current account family and network.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "sdk/NOVASingleton.h"

namespace NOVA {

class CXmlParser;
struct SvrAddress;

class CHeronSvrConfigParser : public NOVASingleton<CHeronSvrConfigParser> {
public:
  CHeronSvrConfigParser();
  virtual ~CHeronSvrConfigParser();

  // The whole read: choose the file, read it (or the fall-back), merge the hand-over lists.
  void ParsePrivateConfig();
  bool GetHeronConfigPath(std::string& path, bool& fallback);
  // True when the file loaded and has the root element.
  bool ReadHeronSvrList(const std::string& path);
  void ReadHttpsConfig();
  bool GetHeronSvrAddress(std::string& host, uint16_t& port, uint8_t& fromVireo);
  bool ShouldUseHeronDomain();
  int GetNetworkKey();
  void RemoveVireoHeronAddresses();
  std::string GetDiagnosticString() const { return m_strDiagnostic; }
  // "Windows", "Android", "IOS" or "other".
  static std::string GetPlatformName();

private:
  using AddressMap = std::map<int, std::list<SvrAddress>>;
  AddressMap& CurrentFamily();
  const std::list<SvrAddress>* ChooseList();
  // Reads an attribute of the navigator's current element; false when missing.
  bool Attr(const char* name, std::string& out);
  // Reads the attributes of the section's first child of that name, wherever it stands among
  // the section's children; false when the section has none.
  bool ReadChildAttrs(const char* child, const char* const* names, std::string* values, bool* found, int count);
  // Reads the attributes of the next child of that name after the child read last (the
  // entries of a list); false when no further one follows.
  bool ReadNextChildAttrs(const char* child, const char* const* names, std::string* values, bool* found, int count);
  void ReadHeron(bool pingo);
  void ReadUrls(const char* section, bool pingo);
  void ReadHeronSvrConfig();
  void ReadGameSvrConfig();
  void ReadLookoutEyeSvr();
  void ReadBatchReportSns();
  void ReadHttpDns();
  void ReadLanyardSvr();
  void MergeVireoAddresses();

  std::unique_ptr<CXmlParser> m_pParser;
  std::string m_strDiagnostic;
};

}  // namespace NOVA
