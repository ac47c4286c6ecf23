// A recording HTTP client for the SDK's tests: what it was asked to send, and the pump's calls
// in a shared order log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/Network/CurlHttp/CurlHttpRequest.h"

namespace sdktest {

class FakeHttpClient : public NOVA::ICurlHttpClient {
public:
  FakeHttpClient(int index, std::vector<std::string>* order) : m_index(index), m_order(order) {}
  bool SendRequest(int32_t* sequenceOut, NOVA::CurlHttpRequest request) override {
    if (!running) return false;
    if (sequenceOut) *sequenceOut = nextSequence;
    request.nSequence = nextSequence++;
    requests.push_back(request);
    return true;
  }
  void DispatchProgress() override { Note("progress"); }
  void DispatchResponses() override { Note("responses"); }
  void CancelPendingRequests() override { ++cancels; }
  void RemoveObserver(int32_t sequence) override { removed.push_back(sequence); }
  void SetRunning(bool value) override { running = value; }

  std::vector<NOVA::CurlHttpRequest> requests;
  std::vector<int32_t> removed;
  int32_t nextSequence = 0;
  int cancels = 0;
  bool running = false;

private:
  void Note(const char* what) {
    if (m_order) m_order->push_back(std::string(what) + std::to_string(m_index));
  }
  int m_index;
  std::vector<std::string>* m_order;
};

}  // namespace sdktest
