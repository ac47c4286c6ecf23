// Replies of the loopback directory that more than one program needs: the recommended-room
// reply (6100), which also answers the lock query after the login (a held game or none), and
// the configuration store's answer to a stuff request (10401).
#pragma once

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gen/sdk/AppDir/AppDirStuffMsgPara.h"
#include "peers/PeerServer.h"
#include "peers/PackedPara.h"
#include "sdk/Transaction/GameSvrBytes.h"

namespace peers {

// The directory's recommended-room reply, field by field.
struct RecommendAnswer {
  static constexpr int16_t kServerId = 12;  // the game server the peers' server lists name

  std::string transparent;
  int32_t searchType = 3;
  uint32_t searchScene = 9;  // type 3: the condition's scene; type 5: the node
  int32_t reserver = -1;     // type 5's reserve word
  int32_t result = 0;
  std::string resultText;
  uint32_t scene = 9;
  int16_t server = kServerId;
  int16_t room = 3;
  int16_t online = 55;
  std::string ext;
  uint8_t locked = 0;
  int16_t lockType = 0;
  int16_t lockServer = 0;
  int16_t lockRoom = 0;
};

inline std::string RecommendPara(const RecommendAnswer& r, uint16_t gameId) {
  using gamebytes::Be16;
  using gamebytes::Be32;
  std::string b;
  b += static_cast<char>(r.transparent.size());
  b += r.transparent;
  b +=
      Be32(0x02050D00) + Be32(7) + Be32(gameId) + Be16(gameId) + '\0' + 'd' + Be32(static_cast<uint32_t>(r.searchType));
  if (r.searchType == 3) {
    b += static_cast<char>(12);
    b += Be32(r.searchScene) + Be32(gameId) + Be16(0) + Be16(0);
  } else if (r.searchType == 5) {
    b += static_cast<char>(14);
    b += Be32(r.searchScene) + Be32(gameId) + Be16(gameId) + Be32(static_cast<uint32_t>(r.reserver));
  } else {
    b += '\0';
  }
  b += Be32(static_cast<uint32_t>(r.result)) + Be16(r.resultText.size()) + r.resultText;
  b += Be32(r.scene) + Be32(gameId) + Be16(static_cast<uint16_t>(r.server)) + Be16(static_cast<uint16_t>(r.room)) +
       Be16(static_cast<uint16_t>(r.online));
  b += Be16(r.ext.size()) + r.ext;
  b += static_cast<char>(r.locked);
  b += Be16(static_cast<uint16_t>(r.lockType)) + Be16(static_cast<uint16_t>(r.lockServer)) +
       Be16(static_cast<uint16_t>(r.lockRoom));
  return gamebytes::Para(b);
}

// The extension of a held player's reply: a list of one entry, tag 1, the life style of the game
// that holds the player (3: a match, entered with the match's ticket key).
inline std::string LifeStyleExt(int32_t lifeStyle) {
  using gamebytes::Be16;
  return Be16(1) + Be16(1) + Be16(4) + gamebytes::Be32(static_cast<uint32_t>(lifeStyle));
}

// The configuration store of the directory: the files it holds by stuff id (the client's
// configuration tables, the scene online counts as stuff 35).
using StuffFiles = std::map<uint16_t, std::string>;

// The scene online counts (stuff 35) as the store holds them: the count of scenes, then each
// scene id and its players, big-endian.
inline std::string SceneOnlineStuff(const std::vector<std::pair<uint32_t, uint32_t>>& scenes) {
  using gamebytes::Be16;
  using gamebytes::Be32;
  std::string body = Be16(static_cast<uint16_t>(scenes.size()));
  for (const auto& [scene, online] : scenes) body += Be32(scene) + Be32(online);
  return body;
}

// A file of the store as its answers carry it, made once when the store is set up rather than
// on every request: the file's digest (`digested` false when it cannot be taken) and the body
// an answer holds, compressed when the file would not fit the element as it is (`fits` false
// when it cannot be compressed or does not fit even so).
struct ServedStuffFile {
  uint32_t origLength = 0;
  unsigned char digest[EVP_MAX_MD_SIZE] = {};
  unsigned int digestLength = 0;
  bool digested = false;
  std::string body;
  bool compressed = false;
  bool fits = false;
};
using ServedStuff = std::map<uint16_t, ServedStuffFile>;

// One file of the store as served (see ServedStuffFile).
inline ServedStuffFile ServeStuffFile(const std::string& file) {
  // The whole message has 32,767 bytes: a body that would not fit beside the key, the lengths
  // and the message's own fields goes compressed.
  constexpr size_t kBodyRoom = 32000;
  ServedStuffFile out;
  out.origLength = static_cast<uint32_t>(file.size());
  out.digested = EVP_Digest(file.data(), file.size(), out.digest, &out.digestLength, EVP_md5(), nullptr) == 1;
  out.body = file;
  out.fits = true;
  if (out.body.size() > kBodyRoom) {
    uLongf size = compressBound(file.size());
    out.body.resize(size);
    out.fits = compress2(reinterpret_cast<Bytef*>(&out.body[0]), &size, reinterpret_cast<const Bytef*>(file.data()),
                         file.size(), 9) == Z_OK;
    out.body.resize(out.fits ? size : 0);
    out.compressed = true;
  }
  out.fits = out.fits && out.body.size() <= kBodyRoom;
  return out;
}

// The store's files as served, each made once.
inline ServedStuff ServeStuff(const StuffFiles& files) {
  ServedStuff served;
  for (const auto& [id, file] : files) served.emplace(id, ServeStuffFile(file));
  return served;
}

// The answer to a stuff request (10401): the element of the stuff asked for, with the file's
// bytes when the store holds it and the digest the client sent is not the file's (compressed
// when it would not fit the element as it is), else without a body: the copy the client has
// is current, or there is nothing. Empty when the request does not unpack or asks for no stuff,
// or the answer does not pack (a file that does not fit even compressed among them).
// `find(stuffId)` gives the file served for the stuff, or null when the store has none.
template <typename Find>
std::string StuffParaOf(const PeerPacket& request, const Find& find) {
  constexpr int32_t kQueryTag = 10001;
  constexpr int32_t kAnswerTag = 10002;
  constexpr uint32_t kElementRoom = 32768;
  auto req = std::make_unique<AppDir::CReqAppDirStuffPara>();
  if (request.para.size() < 2 || req->Unpack(request.para.data(), static_cast<int16_t>(request.para.size())) != 0)
    return std::string();
  const AppDir::TStuffTLV* query = nullptr;
  const int count = std::min<int>(req->wStuffTLVNum, static_cast<int>(std::size(req->astStuffTLV)));
  for (int i = 0; i < count && query == nullptr; ++i)
    if (req->astStuffTLV[i].iTLVType == kQueryTag) query = &req->astStuffTLV[i];
  if (query == nullptr) return std::string();
  auto asked = std::make_unique<AppDir::TStuffInfo>();
  uint32_t used = 0;
  if (asked->unpack(query->szTLVBuffer, std::min(query->dwTLVLen, kElementRoom), &used, 1) != 0) return std::string();

  auto info = std::make_unique<AppDir::TStuffInfo>();
  info->stKey = asked->stKey;
  if (const ServedStuffFile* held = find(asked->stKey.wStuffID)) {
    const ServedStuffFile& file = *held;
    const bool current = file.digested && file.digestLength == sizeof info->stKey.szHash &&
                         std::memcmp(file.digest, asked->stKey.szHash, file.digestLength) == 0;
    if (!current) {
      if (!file.fits) return std::string();
      if (file.compressed) info->wCompress = 1;
      info->dwOrigLen = file.origLength;
      info->dwBodyLen = static_cast<uint32_t>(file.body.size());
      file.body.copy(info->szBody, file.body.size());
    }
  }
  auto rsp = std::make_unique<AppDir::CRspAppDirStuffPara>();
  rsp->nResultID = 0;
  rsp->dwNowTime = static_cast<uint32_t>(time(nullptr));
  rsp->wStuffTLVNum = 1;
  rsp->astStuffTLV[0].iTLVType = kAnswerTag;
  used = 0;
  if (info->pack(rsp->astStuffTLV[0].szTLVBuffer, kElementRoom, &used, 1) != 0) return std::string();
  rsp->astStuffTLV[0].dwTLVLen = used;
  return PackedPara(*rsp);
}

// The answer over the store's files as served once (ServeStuff).
inline std::string StuffPara(const PeerPacket& request, const ServedStuff& files) {
  return StuffParaOf(request, [&files](uint16_t id) {
    const auto held = files.find(id);
    return held == files.end() ? nullptr : &held->second;
  });
}

// The same answer over the files as they are: the file asked for is digested (and compressed)
// for this request.
inline std::string StuffPara(const PeerPacket& request, const StuffFiles& files) {
  ServedStuffFile served;
  return StuffParaOf(request, [&files, &served](uint16_t id) -> const ServedStuffFile* {
    const auto held = files.find(id);
    if (held == files.end()) return nullptr;
    served = ServeStuffFile(held->second);
    return &served;
  });
}

}  // namespace peers
