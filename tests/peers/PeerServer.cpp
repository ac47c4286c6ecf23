// Loopback peers: listening, framing and answering.
#include "peers/PeerServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sdk/Log/SymmetryCrypt.h"

namespace peers {

namespace {

constexpr size_t kHeadBytes = 16;
constexpr size_t kMsgHeadBytes = 14;
constexpr size_t kMaxInbox = 1 << 20;  // a client that floods is cut off

void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v >> 8));
  s.push_back(static_cast<char>(v & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v >> 16));
  Put16(s, static_cast<uint16_t>(v & 0xFFFF));
}
uint16_t Get16(const std::string& s, size_t at) {
  return static_cast<uint16_t>((static_cast<uint8_t>(s[at]) << 8) | static_cast<uint8_t>(s[at + 1]));
}
uint32_t Get32(const std::string& s, size_t at) {
  return (static_cast<uint32_t>(Get16(s, at)) << 16) | Get16(s, at + 2);
}

// A listening (or only bound) non-blocking socket on 127.0.0.1 with a system-chosen port.
int OpenLoopback(bool listening, uint16_t* port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || (listening && listen(fd, 8) != 0) ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    close(fd);
    return -1;
  }
  *port = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

std::string FrameHead(uint16_t pkgLen, uint32_t sessionId, uint16_t dialogId, uint32_t uin, uint8_t flags,
                      const std::string& ext) {
  std::string head;
  Put16(head, pkgLen);
  Put16(head, 0);
  Put32(head, sessionId);
  Put16(head, dialogId);
  Put32(head, uin);
  head.push_back(static_cast<char>(flags));
  head.push_back(static_cast<char>(ext.size()));
  return head + ext;
}

std::string FramePacket(uint16_t msgId, uint16_t msgType, uint32_t sequence, const std::string& para,
                        const std::string& key, const std::string& ext) {
  std::string body;
  Put16(body, msgId);
  Put16(body, msgType);
  Put32(body, sequence);
  body.push_back(0);
  body.push_back(0);
  Put16(body, 0);
  Put16(body, 0xFFFF);
  body += para;
  uint8_t flags = 0;
  if (!key.empty()) {
    NOVA::CSymmetryCrypt crypt;
    std::string out(static_cast<size_t>(crypt.GetEncryptedLength(static_cast<int>(body.size()))), '\0');
    int outLen = 0;
    crypt.Encrypt(reinterpret_cast<const unsigned char*>(body.data()), static_cast<int>(body.size()), key.c_str(),
                  reinterpret_cast<unsigned char*>(&out[0]), &outLen);
    out.resize(static_cast<size_t>(outLen));
    body = out;
    flags = 0x01;
  }
  const size_t total = kHeadBytes + ext.size() + body.size();
  return FrameHead(static_cast<uint16_t>(total), 0xFFFFFFFFu, 0, 0, flags, ext) + body;
}

size_t CutPacket(const std::string& bytes, const std::string& key, PeerPacket* out) {
  if (bytes.size() < kHeadBytes) return 0;
  PeerPacket p;
  p.pkgLen = Get16(bytes, 0);
  p.spare = Get16(bytes, 2);
  p.sessionId = Get32(bytes, 4);
  p.dialogId = Get16(bytes, 8);
  p.uin = Get32(bytes, 10);
  p.flags = static_cast<uint8_t>(bytes[14]);
  const size_t extLen = static_cast<uint8_t>(bytes[15]) & 0x7F;
  const size_t headLen = kHeadBytes + extLen;
  if (p.pkgLen < headLen) return bytes.size();  // out of step: drop everything
  if (bytes.size() < p.pkgLen) return 0;
  p.ext = bytes.substr(kHeadBytes, extLen);
  std::string body = bytes.substr(headLen, p.pkgLen - headLen);
  if (p.flags & 0x01) {
    NOVA::CSymmetryCrypt crypt;
    std::string plain(body.size() + 16, '\0');
    int plainLen = static_cast<int>(plain.size());
    if (!crypt.Decrypt(reinterpret_cast<const unsigned char*>(body.data()), static_cast<int>(body.size()), key.c_str(),
                       reinterpret_cast<unsigned char*>(&plain[0]), &plainLen)) {
      if (out) *out = p;
      return p.pkgLen;
    }
    plain.resize(static_cast<size_t>(plainLen));
    body = plain;
  }
  if (body.size() >= kMsgHeadBytes) {
    p.msgId = Get16(body, 0);
    p.msgType = Get16(body, 2);
    p.sequence = Get32(body, 4);
    p.flag1 = static_cast<uint8_t>(body[8]);
    p.flag2 = static_cast<uint8_t>(body[9]);
    p.para = body.substr(kMsgHeadBytes);
    p.bodyOk = true;
  }
  if (out) *out = p;
  return p.pkgLen;
}

CPeerServer::CPeerServer() { m_listenFd = OpenLoopback(true, &m_port); }

CPeerServer::~CPeerServer() {
  CloseClients();
  if (m_listenFd >= 0) close(m_listenFd);
}

void CPeerServer::Flush(Client& client) {
  while (!client.outbox.empty()) {
    const ssize_t n = send(client.fd, client.outbox.data(), client.outbox.size(), MSG_NOSIGNAL);
    if (n > 0) {
      client.outbox.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // the rest goes in a later step, as the client reads
    }
  }
}

void CPeerServer::Queue(Client& client, const std::string& bytes) {
  client.outbox += bytes;
  Flush(client);
}

void CPeerServer::Step() {
  for (Client& client : m_clients) Flush(client);
  for (;;) {
    const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) break;
    // Answers go out at once, as a server's do; a reply and a push written back to back
    // would otherwise wait for the client's delayed acknowledgement.
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ++m_accepted;
    Client client;
    client.fd = fd;
    m_clients.push_back(client);
  }
  for (size_t i = 0; i < m_clients.size();) {
    bool closed = false;
    char buf[4096];
    for (;;) {
      const ssize_t n = recv(m_clients[i].fd, buf, sizeof buf, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        closed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
      }
      m_clients[i].inbox.append(buf, static_cast<size_t>(n));
      TakePackets(m_clients[i]);
      if (m_clients[i].inbox.size() > kMaxInbox) {
        closed = true;
        break;
      }
    }
    if (closed) {
      close(m_clients[i].fd);
      m_clients.erase(m_clients.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
  }
}

void CPeerServer::TakePackets(Client& client) {
  if (!client.preambleDone) {
    const int used = TakePreamble(client.inbox);
    if (used < 0) return;
    client.inbox.erase(0, static_cast<size_t>(used));
    client.preambleDone = true;
  }
  for (;;) {
    PeerPacket head;
    // The key may come with the packet itself (the report ticket): read the head first.
    if (CutPacket(client.inbox, std::string(), &head) == 0) return;
    const std::string key = KeyFor(head);
    PeerPacket request;
    const size_t used = CutPacket(client.inbox, key, &request);
    client.inbox.erase(0, used);
    client.key = key;
    m_requests.push_back(request);
    Answer(client, request);
    if (request.bodyOk) {
      m_pReading = &client;
      Heard(request);
      m_pReading = nullptr;
    }
  }
}

void CPeerServer::Reply(const PeerPacket& request, const std::string& para) {
  if (m_pReading) Queue(*m_pReading, FramePacket(request.msgId, 1, request.sequence, para, m_pReading->key));
}

void CPeerServer::Notify(uint16_t msgId, const std::string& para) {
  if (m_pReading) Queue(*m_pReading, FramePacket(msgId, 2, 0, para, m_pReading->key));
}

void CPeerServer::Answer(Client& client, const PeerPacket& request) {
  if (!request.bodyOk) return;
  auto maker = m_makers.find(request.msgId);
  if (maker != m_makers.end()) {
    const std::string para = maker->second(request);
    if (!para.empty()) Queue(client, FramePacket(request.msgId, 1, request.sequence, para, client.key));
    return;
  }
  auto it = m_replies.find(request.msgId);
  if (it == m_replies.end()) return;
  Queue(client, FramePacket(request.msgId, 1, request.sequence, it->second, client.key));
}

void CPeerServer::Push(uint16_t msgId, const std::string& para) {
  for (Client& client : m_clients) Queue(client, FramePacket(msgId, 2, 0, para, client.key));
}

void CPeerServer::SendRaw(const std::string& bytes) {
  for (Client& client : m_clients) Queue(client, bytes);
}

void CPeerServer::CloseClients() {
  for (Client& client : m_clients) close(client.fd);
  m_clients.clear();
}

int CGamePeer::TakePreamble(const std::string& inbox) {
  constexpr size_t kMaxPreamble = 1024;
  const size_t end = inbox.find("\r\n\r\n");
  if (end == std::string::npos) {
    // Without the empty line within bounds the client sent none: its bytes are packets.
    if (inbox.size() < kMaxPreamble) return -1;
    m_preambles.emplace_back();
    return 0;
  }
  m_preambles.push_back(inbox.substr(0, end + 4));
  return static_cast<int>(end + 4);
}

std::string CGamePeer::LoginAnswerPara(const LoginAnswer& answer) {
  std::string body;
  Put32(body, static_cast<uint32_t>(answer.result));
  Put16(body, static_cast<uint16_t>(answer.text.size()));
  body += answer.text;
  Put32(body, answer.values[0]);
  Put16(body, static_cast<uint16_t>(answer.values[1]));
  Put32(body, answer.values[2]);
  Put32(body, answer.values[3]);
  Put32(body, answer.values[4]);
  Put32(body, answer.dialogId);
  Put32(body, answer.values[5]);
  std::string extras;
  uint16_t count = 0;
  if (answer.result == 0) {
    // The player record without texts: 76 bytes; id, uin, state, table, seat, then the beans
    // after the nick count, two bytes, level and experience.
    std::string record;
    Put32(record, static_cast<uint32_t>(answer.playerId));
    Put32(record, answer.uin);
    Put16(record, static_cast<uint16_t>(answer.playerStatus));
    Put16(record, static_cast<uint16_t>(answer.tableId));
    Put16(record, static_cast<uint16_t>(answer.seatId));
    record.append(2 + 2 + 2 + 4, '\0');
    Put32(record, static_cast<uint32_t>(static_cast<uint64_t>(answer.bean) >> 32));
    Put32(record, static_cast<uint32_t>(static_cast<uint64_t>(answer.bean) & 0xFFFFFFFFu));
    record.resize(76, '\0');
    Put16(extras, 10001);
    Put16(extras, static_cast<uint16_t>(record.size()));
    extras += record;
    ++count;
  }
  if (answer.lockExtra) {
    Put16(extras, 10009);
    Put16(extras, 8);
    Put16(extras, static_cast<uint16_t>(answer.lockType));
    Put16(extras, static_cast<uint16_t>(answer.lockSvrId));
    Put16(extras, static_cast<uint16_t>(answer.lockRoomId));
    Put16(extras, 0);
    ++count;
  }
  Put16(body, count);
  body += extras;
  Put32(body, answer.values[6]);
  Put32(body, answer.values[7]);
  Put16(body, static_cast<uint16_t>(answer.values[8]));
  Put32(body, answer.values[9]);
  if (answer.cutAt != 0 && answer.cutAt < body.size() + 2) body.resize(answer.cutAt - 2);
  std::string para;
  Put16(para, static_cast<uint16_t>(body.size() + 2));
  return para + body;
}

std::string CGamePeer::Carried(uint16_t msgId, const std::string& para) {
  std::string bytes;
  Put16(bytes, msgId);
  Put16(bytes, 2);
  Put32(bytes, 0);
  bytes.push_back(0);
  bytes.push_back(0);
  Put16(bytes, 0);
  Put16(bytes, 0xFFFF);
  return bytes + para;
}

void CGamePeer::AnswerBookRoutes(int32_t result) {
  std::string body;
  Put32(body, static_cast<uint32_t>(result));
  Put16(body, 1);  // route type
  Put16(body, 0);  // no route information
  Put16(body, 0);  // no extension
  std::string para;
  Put16(para, static_cast<uint16_t>(body.size() + 2));
  SetReply(kBookRouteId, para + body);
}

void CGamePeer::AnswerHelloAndPlay() {
  std::string para;
  Put16(para, 6);
  Put32(para, 0);
  SetReply(15812, para);
  SetReply(15813, para);
}

namespace {

// A wrapper's para: the count, then each carried message with its length.
std::string WrapperPara(const std::vector<std::string>& carried) {
  std::string body;
  Put16(body, static_cast<uint16_t>(carried.size()));
  for (const std::string& one : carried) {
    Put16(body, static_cast<uint16_t>(one.size()));
    body += one;
  }
  std::string para;
  Put16(para, static_cast<uint16_t>(body.size() + 2));
  return para + body;
}

}  // namespace

void CGamePeer::PushWrapper(const std::vector<std::string>& carried) { Push(kWrapperId, WrapperPara(carried)); }

CGamePeer::Out CGamePeer::ReplyOut(const std::string& para) {
  Out out;
  out.kind = Out::kReply;
  out.para = para;
  return out;
}

CGamePeer::Out CGamePeer::PushOut(uint16_t msgId, const std::string& para) {
  Out out;
  out.kind = Out::kPush;
  out.msgId = msgId;
  out.para = para;
  return out;
}

CGamePeer::Out CGamePeer::WrapperOut(std::vector<std::string> carried) {
  Out out;
  out.kind = Out::kWrapper;
  out.carried = std::move(carried);
  return out;
}

std::string CGamePeer::GameDataPara(const std::string& table, uint8_t seat) {
  std::string data(3, '\0');
  data.push_back(static_cast<char>(seat));
  data += table;
  std::string para;
  Put16(para, static_cast<uint16_t>(data.size() + 4));
  Put16(para, static_cast<uint16_t>(data.size()));
  return para + data;
}

std::string CGamePeer::PlayData(const PeerPacket& request) {
  // Para length, uin, time, then the counted command bytes.
  constexpr size_t kCountAt = 2 + 4 + 4;
  if (request.msgId != kPlayId || request.para.size() < kCountAt + 2) return std::string();
  const size_t count = Get16(request.para, kCountAt);
  if (request.para.size() < kCountAt + 2 + count) return std::string();
  return request.para.substr(kCountAt + 2, count);
}

void CGamePeer::Script(std::vector<ScriptStep> steps) {
  for (ScriptStep& step : steps) m_script.push_back(std::move(step));
}

void CGamePeer::Heard(const PeerPacket& request) {
  if (m_next < m_script.size() && m_script[m_next].when(request)) {
    const ScriptStep& step = m_script[m_next++];
    m_taken.push_back(step.name);
    Send(request, step.outs);
  }
  if (m_pTable) Send(request, m_pTable->Heard(request));
}

void CGamePeer::Step() {
  CPeerServer::Step();
  if (!m_pTable) return;
  // Sent by the table itself, to every client: there is no request to answer.
  for (const Out& out : m_pTable->Due()) {
    if (out.kind == Out::kPush) Push(out.msgId, out.para);
    if (out.kind == Out::kWrapper) Push(kWrapperId, WrapperPara(out.carried));
  }
}

void CGamePeer::Send(const PeerPacket& request, const std::vector<Out>& outs) {
  for (const Out& out : outs) {
    switch (out.kind) {
      case Out::kReply: Reply(request, out.para); break;
      case Out::kPush: Notify(out.msgId, out.para); break;
      case Out::kWrapper: Notify(kWrapperId, WrapperPara(out.carried)); break;
    }
  }
}

size_t CPeerServer::CountOf(uint16_t msgId) const {
  size_t n = 0;
  for (const PeerPacket& r : Requests()) n += r.msgId == msgId ? 1 : 0;
  return n;
}

CRefusedPort::CRefusedPort() { m_fd = OpenLoopback(false, &m_port); }
CRefusedPort::~CRefusedPort() {
  if (m_fd >= 0) close(m_fd);
}

CSilentPeer::CSilentPeer() { m_fd = OpenLoopback(true, &m_port); }
CSilentPeer::~CSilentPeer() {
  if (m_fd >= 0) close(m_fd);
}

}  // namespace peers
