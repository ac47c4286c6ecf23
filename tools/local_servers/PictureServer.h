// The loopback world's picture server: the pictures the client downloads rather than ships (the
// world's item icons, the player's head picture, the lobby's picture notice), drawn by the
// resource generator from resources/served.desc into a folder of their own, served over HTTP on
// 127.0.0.1 under "/texture/" at their lower-case paths; anything else is a 404. It also holds the
// picture notice the directory hands out in its configuration group of notices.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "peers/HttpPeer.h"
#include "peers/PeerServer.h"

namespace localworld {

class CPictureServer {
public:
  // The served pictures of `folder` (its "served.manifest" lists them); none when it has none.
  explicit CPictureServer(const std::string& folder);

  // The picture address the client's common information names ("NetworkTexture", "Address").
  std::string TextureAddress() const { return m_http.Base() + "/texture/"; }
  // The player's head picture, for the login profile's "picture100".
  std::string HeadUrl() const { return TextureAddress() + kHead; }
  // The common information table with the picture address added to it.
  std::string CommonInfoWithAddress(const std::string& table) const;
  // The configuration group reply (17025): the group of picture notices holds the one notice of
  // the served notice picture, open from 2016 to 2099 with no link; other groups hold nothing.
  static std::string GroupConfigPara(const peers::PeerPacket& request);

  size_t PictureCount() const { return m_pictures.size(); }
  // How many pictures were served, and the paths asked for that hold none.
  size_t Served() const;
  std::set<std::string> Missing() const;
  void Stop() { m_http.Stop(); }

  // The head picture's address; the client asks for its 100-pixel picture below it ("/100").
  static constexpr const char* kHead = "heads/player";
  static constexpr const char* kNotice = "welcome_notice.png";

private:
  std::map<std::string, std::string> m_pictures;  // path below "/texture/": PNG bytes
  peers::CHttpPeer m_http;
  struct Counts {
    size_t served = 0;
    std::set<std::string> missing;
  };
  std::shared_ptr<Counts> m_counts;
};

}  // namespace localworld
