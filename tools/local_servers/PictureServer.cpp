// The loopback world's picture server; see PictureServer.h.
#include "PictureServer.h"

#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <utility>

#include "GameLogic/Logic/BehaviorPictureNotice.h"
#include "gen/GameLogic/CustomizeConfigMsgPara/CustomizeConfigMsgPara.h"
#include "peers/LobbyServices.h"
#include "peers/PackedPara.h"
#include "support/KelpTableWriter.h"

namespace localworld {

namespace {

constexpr const char kTexturePrefix[] = "/texture/";
// The counts are read by the main thread while connection threads add to them.
std::mutex g_countsMutex;

// A file that cannot be opened yields an empty string, which the constructor treats as no picture.
// Binary mode keeps the PNG bytes unaltered.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Any status but 200 is worded "Not Found". The length comes from the body's size, so zero bytes
// inside a picture do not cut it short.
std::string Reply(int status, const std::string& type, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") + "\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

CPictureServer::CPictureServer(const std::string& folder) : m_counts(std::make_shared<Counts>()) {
  // Without a manifest the stream is empty, the loop never runs and every request gets a 404.
  std::istringstream manifest(FileBytes(folder + "/served.manifest"));
  for (std::string name; std::getline(manifest, name);) {
    // A name with ".." could reach outside the folder, so it is skipped like a blank line.
    if (name.empty() || name.find("..") != std::string::npos) continue;
    const std::string bytes = FileBytes(folder + "/" + name);
    if (!bytes.empty()) m_pictures[name] = bytes;
  }
  // The responder captures its own copy of the map and a share of the counts, so it never touches
  // this object; later changes to m_pictures would not reach it.
  const auto pictures = m_pictures;
  const auto counts = m_counts;
  m_http.SetResponder([pictures, counts](const peers::HttpPeerRequest& request, const std::string& path) {
    const bool get = request.line.rfind("GET ", 0) == 0;
    // The match is exact: "/texture/heads/player/100" looks up "heads/player/100", so the manifest
    // must list that very name.
    const auto found =
        path.rfind(kTexturePrefix, 0) == 0 ? pictures.find(path.substr(std::strlen(kTexturePrefix))) : pictures.end();
    std::lock_guard<std::mutex> lock(g_countsMutex);
    // A request other than GET is recorded as missing too, even when its picture exists. The set
    // keeps the full path, once however often it is asked for.
    if (!get || found == pictures.end()) {
      counts->missing.insert(path);
      return Reply(404, "text/plain", "no such picture");
    }
    ++counts->served;
    return Reply(200, "image/png", found->second);
  });
}

// The section is appended without a separator, so the table must end in a line break.
std::string CPictureServer::CommonInfoWithAddress(const std::string& table) const {
  return table + "[NetworkTexture]\nAddress=" + TextureAddress() + "\n";
}

std::string CPictureServer::GroupConfigPara(const peers::PeerPacket& request) {
  const auto req = peers::UnpackedRequest<CustomizeConfigMsgPara::CReqGroupCustomizedConfig>(request);
  if (req == nullptr) return std::string();
  if (req->iReqGroupID != NLogic::CBehaviorPictureNotice::kGroupId) return peers::GroupConfigPara(request);
  lmtest::KelpTableWriter table(NLogic::CBehaviorPictureNotice::kRecordSize, 1);
  // Append order is the record's layout; each time is 19 characters in a field of 21.
  table.addRecord(lmtest::RecordBytes()
                      .i32(1)
                      .i32(1)
                      .chars("2016-01-01 00:00:00", 21)
                      .chars("2099-12-31 23:59:59", 21)
                      .chars(kNotice, 64)
                      .chars("", 256));
  const std::string bytes = table.build();
  auto rsp = std::make_unique<CustomizeConfigMsgPara::CRspGroupCustomizedConfig>();
  rsp->iRet = 0;
  rsp->iSystemTime = static_cast<int32_t>(time(nullptr));
  rsp->iRspGroupID = req->iReqGroupID;
  // The post-increment takes the next free entry and counts it in one step.
  auto& entry = rsp->astRspGroupConfigInfo[rsp->nRspGroupConfigNum++];
  entry.iRet = 0;
  entry.iID = 1;
  entry.iCfgLen = static_cast<int32_t>(bytes.size());
  std::memcpy(entry.szCfg, bytes.data(), bytes.size());
  return peers::PackedPara(*rsp);
}

size_t CPictureServer::Served() const {
  std::lock_guard<std::mutex> lock(g_countsMutex);
  return m_counts->served;
}

// Returns a copy made under the lock, so the caller can walk it while connections add paths.
std::set<std::string> CPictureServer::Missing() const {
  std::lock_guard<std::mutex> lock(g_countsMutex);
  return m_counts->missing;
}

}  // namespace localworld
