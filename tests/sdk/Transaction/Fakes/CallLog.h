// The shared list the recording fakes note their calls in, each as "Operation(arguments)"
// in the order it happened.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace sdktest {

inline void AppendArgs(std::ostringstream&) {}
template <class T, class... Rest>
void AppendArgs(std::ostringstream& out, const T& first, const Rest&... rest) {
  out << first;
  if (sizeof...(rest) > 0) out << ',';
  AppendArgs(out, rest...);
}

// "Op(a,b,c)"; pointers print as addresses, so a test writes its expectation the same way.
template <class... Args>
std::string CallText(const std::string& op, const Args&... args) {
  std::ostringstream out;
  out << op << '(';
  AppendArgs(out, args...);
  out << ')';
  return out.str();
}

struct CallLog {
  std::vector<std::string> calls;
  std::map<std::string, int> results;          // by operation name; 0 when not set
  std::vector<std::string>* mirror = nullptr;  // gets every call too, when set

  template <class... Args>
  int Note(const std::string& op, const Args&... args) {
    calls.push_back(CallText(op, args...));
    if (mirror) mirror->push_back(calls.back());
    auto it = results.find(op);
    return it == results.end() ? 0 : it->second;
  }
  // The calls whose text starts with the prefix ("Op(" for one operation), in order.
  std::vector<std::string> StartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& call : calls) {
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    }
    return out;
  }
};

}  // namespace sdktest
