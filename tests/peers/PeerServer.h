// A loopback server for the SDK's connection tests: listens on 127.0.0.1 with a port the
// system picks, and is stepped by the test between SDK pump calls in the test's own thread,
// so what happens in which order is fixed. It frames packets with its own head code, written
// apart from the client's, so a fault shared with the client's packet code cannot hide.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace peers {

// One packet as the peer read it off the wire.
struct PeerPacket {
  uint16_t pkgLen = 0;
  uint16_t spare = 0;
  uint32_t sessionId = 0;
  uint16_t dialogId = 0;
  uint32_t uin = 0;
  uint8_t flags = 0;
  std::string ext;
  // The SDK message inside the (deciphered) body.
  uint16_t msgId = 0;
  uint16_t msgType = 0;
  uint32_t sequence = 0;
  uint8_t flag1 = 0;
  uint8_t flag2 = 0;
  std::string para;  // the message class's bytes, its 2-byte length included
  bool bodyOk = false;
};

// The 16-byte head, big-endian: length, spare, session, dialog, uin, flags, extension length.
std::string FrameHead(uint16_t pkgLen, uint32_t sessionId, uint16_t dialogId, uint32_t uin, uint8_t flags,
                      const std::string& ext);
// A whole packet: head, extension and an SDK message (14-byte head and para bytes),
// enciphered with key when key is not empty.
std::string FramePacket(uint16_t msgId, uint16_t msgType, uint32_t sequence, const std::string& para,
                        const std::string& key, const std::string& ext = std::string());
// Cuts one packet from the front of bytes; 0 while incomplete, else the bytes it took.
size_t CutPacket(const std::string& bytes, const std::string& key, PeerPacket* out);

class CPeerServer {
public:
  // Listens at once; Port() is valid after construction.
  CPeerServer();
  virtual ~CPeerServer();
  CPeerServer(const CPeerServer&) = delete;
  CPeerServer& operator=(const CPeerServer&) = delete;

  uint16_t Port() const { return m_port; }
  // Accepts waiting clients, reads what they sent and answers it. Never blocks.
  void Step();

  const std::vector<PeerPacket>& Requests() const { return m_requests; }
  // Requests received with that message id.
  size_t CountOf(uint16_t msgId) const;
  size_t AcceptedCount() const { return m_accepted; }
  size_t OpenClients() const { return m_clients.size(); }
  // Para bytes the reply to a message id carries (type 1, same sequence).
  void SetReply(uint16_t msgId, const std::string& para) { m_replies[msgId] = para; }
  // The reply para to a message id made from each request (an empty para: no reply); it takes
  // the place of a fixed reply of that id.
  void SetReplyMaker(uint16_t msgId, std::function<std::string(const PeerPacket&)> maker) {
    m_makers[msgId] = std::move(maker);
  }
  // The peer stays silent on that message id from now on.
  void ClearReply(uint16_t msgId) {
    m_replies.erase(msgId);
    m_makers.erase(msgId);
  }
  // A notification (type 2) to every open client.
  void Push(uint16_t msgId, const std::string& para);
  // Bytes to every open client as they are (what the socket does not take goes out in later
  // steps).
  void SendRaw(const std::string& bytes);
  void CloseClients();

protected:
  // Called for every request after its fixed reply went out; the client may be answered with
  // Queue/Reply from here.
  virtual void Heard(const PeerPacket& request) { (void)request; }
  // Reply (type 1, the request's sequence) to the client being read.
  void Reply(const PeerPacket& request, const std::string& para);
  // A notification to the client being read.
  void Notify(uint16_t msgId, const std::string& para);

  // The cipher key of a client's packets; empty: plain.
  virtual std::string KeyFor(const PeerPacket& request) const = 0;
  // Plain bytes a client sends before its first packet: the count to drop from the front of
  // its inbox, or -1 to wait for more. None by default.
  virtual int TakePreamble(const std::string& inbox) {
    (void)inbox;
    return 0;
  }

private:
  struct Client {
    int fd = -1;
    std::string inbox;
    std::string key;     // learnt from its packets
    std::string outbox;  // what the socket has not taken yet
    bool preambleDone = false;
  };
  void TakePackets(Client& client);
  Client* m_pReading = nullptr;  // the client whose packets are being answered
  void Answer(Client& client, const PeerPacket& request);
  void Queue(Client& client, const std::string& bytes);
  static void Flush(Client& client);

  int m_listenFd = -1;
  uint16_t m_port = 0;
  size_t m_accepted = 0;
  std::vector<Client> m_clients;
  std::vector<PeerPacket> m_requests;
  std::map<uint16_t, std::string> m_replies;
  std::map<uint16_t, std::function<std::string(const PeerPacket&)>> m_makers;
};

// The directory server: enciphers with the session key it is given.
class CDirectoryPeer : public CPeerServer {
public:
  explicit CDirectoryPeer(std::string sessionKey) : m_key(std::move(sessionKey)) {}

protected:
  std::string KeyFor(const PeerPacket&) const override { return m_key; }

private:
  std::string m_key;
};

// The report server: reads each client's key from the first 16 bytes of its ticket.
class CReportPeer : public CPeerServer {
protected:
  std::string KeyFor(const PeerPacket& request) const override {
    return request.ext.size() >= 16 ? request.ext.substr(0, 16) : std::string();
  }
};

// The game server behind its gateway: every client first sends the forwarding text, ended by
// an empty line, which the peer records apart; then packets enciphered with the session key.
class CGamePeer : public CPeerServer {
public:
  static constexpr uint16_t kBookRouteId = 7601;
  static constexpr uint16_t kLoginId = 15801;

  // The room login's answer (15801). An accepted login (result 0) carries the dialog id and
  // the player record (extra 10001) with the player's identity, state, table, seat and beans;
  // a refused one may carry the lock (extra 10009). cutAt, when not 0, ends the para after that many bytes (its length field says so).
  struct LoginAnswer {
    int32_t result = 0;
    std::string text;  // the result text (a refusal's reason)
    uint32_t dialogId = 0;
    int16_t tableId = -1;
    int32_t playerId = 0;
    uint32_t uin = 0;
    int16_t playerStatus = 0;
    int16_t seatId = 0;
    int64_t bean = 0;
    bool lockExtra = false;
    int16_t lockType = 0;
    int16_t lockSvrId = 0;
    int16_t lockRoomId = 0;
    size_t cutAt = 0;
    uint32_t values[10] = {};  // the answer's other numbers, in wire order
  };
  static std::string LoginAnswerPara(const LoginAnswer& answer);
  // An accepted room login seating the player (dialog and player id 101) at the table and seat
  // with those beans.
  static LoginAnswer Seated(uint32_t uin, int16_t tableId, int16_t seatId, int64_t bean) {
    LoginAnswer answer;
    answer.dialogId = 101;
    answer.playerId = 101;
    answer.uin = uin;
    answer.tableId = tableId;
    answer.seatId = seatId;
    answer.bean = bean;
    return answer;
  }
  // A message as a wrapper carries it: the 14-byte head (type 2) and the para bytes.
  static std::string Carried(uint16_t msgId, const std::string& para);

  explicit CGamePeer(std::string sessionKey) : m_key(std::move(sessionKey)) {}
  const std::vector<std::string>& Preambles() const { return m_preambles; }

  // Answers every route booking and room login from now on (result 0 and the given answer).
  void AnswerRoomEntry(const LoginAnswer& answer) {
    AnswerBookRoutes(0);
    SetReply(kLoginId, LoginAnswerPara(answer));
  }
  void AnswerBookRoutes(int32_t result);
  void SilenceLogins() { ClearReply(kLoginId); }
  // Replies with result 0 to hellos (15812) and plays (15813).
  void AnswerHelloAndPlay();
  // One wrapper (15814) of the messages as notifications, in order.
  void PushWrapper(const std::vector<std::string>& carried);

  // The script form: the server side of a table game. Each step waits for a request its
  // predicate accepts (after any fixed reply went out), then sends its messages in order to
  // that client; the steps are taken one after another, requests in between only answered.
  struct Out {
    enum Kind { kReply, kPush, kWrapper } kind = kPush;
    uint16_t msgId = 0;
    std::string para;                  // reply and push
    std::vector<std::string> carried;  // wrapper: messages as Carried() makes them
  };
  struct ScriptStep {
    std::string name;
    std::function<bool(const PeerPacket&)> when;
    std::vector<Out> outs;
  };
  static Out ReplyOut(const std::string& para);
  static Out PushOut(uint16_t msgId, const std::string& para);
  static Out WrapperOut(std::vector<std::string> carried);
  // Game data (15815) carrying one table message: the 4-byte prefix with the seat, then the
  // message's bytes; Carried(kGameDataId, ...) of it goes into a wrapper.
  static std::string GameDataPara(const std::string& table, uint8_t seat = 0);
  // The table command bytes of a play request (15813); empty for anything else or when cut.
  static std::string PlayData(const PeerPacket& request);
  static constexpr uint16_t kPlayId = 15813;
  static constexpr uint16_t kGameDataId = 15815;
  static constexpr uint16_t kWrapperId = 15814;

  // A table the peer hosts: it hears every request after the fixed reply and the script, and
  // answers with what goes to the client that sent it.
  class CHostedTable {
  public:
    virtual ~CHostedTable() = default;
    virtual std::vector<Out> Heard(const PeerPacket& request) = 0;
    // What the table sends by itself at a step of the peer (a deal whose time came): pushes and
    // wrappers, to every client.
    virtual std::vector<Out> Due() { return {}; }
  };
  // A step of the server (CPeerServer::Step), then what the hosted table sends by itself.
  void Step();
  // The table plays the server's side of the game from now on (nothing: no table).
  void HostBotTable(std::unique_ptr<CHostedTable> table) { m_pTable = std::move(table); }
  CHostedTable* HostedTable() const { return m_pTable.get(); }

  // Appends steps to the script.
  void Script(std::vector<ScriptStep> steps);
  // Names of the steps taken, in order.
  const std::vector<std::string>& StepsTaken() const { return m_taken; }
  bool ScriptDone() const { return m_next == m_script.size(); }

protected:
  std::string KeyFor(const PeerPacket&) const override { return m_key; }
  int TakePreamble(const std::string& inbox) override;
  void Heard(const PeerPacket& request) override;

private:
  std::string m_key;
  std::vector<std::string> m_preambles;
  std::vector<ScriptStep> m_script;
  size_t m_next = 0;
  std::vector<std::string> m_taken;
  std::unique_ptr<CHostedTable> m_pTable;
  void Send(const PeerPacket& request, const std::vector<Out>& outs);
};

// A port bound on 127.0.0.1 that refuses every connect (bound, never listening).
class CRefusedPort {
public:
  CRefusedPort();
  ~CRefusedPort();
  uint16_t Port() const { return m_port; }

private:
  int m_fd = -1;
  uint16_t m_port = 0;
};

// A listener whose connections complete in the kernel but are never read.
class CSilentPeer {
public:
  CSilentPeer();
  ~CSilentPeer();
  uint16_t Port() const { return m_port; }

private:
  int m_fd = -1;
  uint16_t m_port = 0;
};

}  // namespace peers
