// Start latency of an HTTP request queued while another transfer of the same client runs (it
// hangs at the loopback peer): from SendRequest until its response reaches the main thread.
// The worker is woken by the queueing itself, so this stays far below the poll backstop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "peers/HttpPeer.h"
#include "sdk/Network/CurlHttp/CurlHttpClient.h"

namespace {

class Counter : public NOVA::ICurlHttpEvent {
public:
  void OnCurlHttpResponse(const NOVA::CurlHttpResponse*) override { ++responses; }
  int responses = 0;
};

NOVA::CurlHttpRequest Request(const std::string& url, Counter* observer, int timeoutSec) {
  NOVA::CurlHttpRequest r;
  r.nTaskType = NOVA::CURL_TASK_POST;
  r.nConnectTimeoutSec = 5;
  r.nTimeoutSec = timeoutSec;
  r.strUrl = url;
  r.strPostData = "a=1";
  r.pObserver = observer;
  return r;
}

void BM_RequestQueuedBesideAHangingTransfer(benchmark::State& state) {
  peers::CHttpPeer peer;
  NOVA::CCurlHttpClient client(nullptr);
  client.SetRunning(true);
  Counter counter;
  client.SendRequest(nullptr, Request(peer.Base() + "/hang", &counter, 600));
  while (peer.Requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string url = peer.Base() + "/quick";
  for (auto _ : state) {
    const int before = counter.responses;
    client.SendRequest(nullptr, Request(url, &counter, 10));
    while (counter.responses == before) client.DispatchResponses();
  }
  client.SetRunning(false);
  peer.Stop();
}
BENCHMARK(BM_RequestQueuedBesideAHangingTransfer)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
