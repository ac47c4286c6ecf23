// NOVA::CConfigParser: reads the operators' update information for this platform from an XML
// document into the data store's update record: which update the running version gets, its
// texts and the package paths.
#pragma once

#include <string>

namespace NOVA {

class CXmlParser;
struct UpdateInfo;

class IConfigParser {
public:
  virtual bool ParseUpateInfo(const std::string& path, bool withOuterElement) = 0;
  virtual ~IConfigParser() = default;
};

class CConfigParser : public IConfigParser {
public:
  // Walks documents with the configuration loader's navigator, which outlives the parser.
  explicit CConfigParser(CXmlParser& navigator) : m_navigator(navigator) {}

  // Always true; a missing file or element leaves update type 0 (logged).
  bool ParseUpateInfo(const std::string& path, bool withOuterElement) override;

  // 0 equal, 1 the running version is newer, 2 the candidate is newer (dotted integers).
  static int CompareVersion(const std::string& running, const std::string& candidate);

  // Steps, with the navigator inside the platform element.
  void GetUpdateType(UpdateInfo& info);
  void GetUpdateSpecial(UpdateInfo& info);
  void GetUpdateDesc(UpdateInfo& info);
  void GetUpdateDescDetail(UpdateInfo& info, bool force);
  void GetFullApkPath(UpdateInfo& info);
  void GetPatchApkPath(UpdateInfo& info);

private:
  std::string Attr(const char* name, size_t size);
  CXmlParser& m_navigator;
};

}  // namespace NOVA
