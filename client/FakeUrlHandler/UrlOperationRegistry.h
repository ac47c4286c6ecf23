// The process-wide table of URL command operations by name. Each operation family registers its
// names and factories from a static object beside its classes; the table makes one object per
// name at its first use and keeps them to the exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class UrlOperation;

class UrlOperationRegistry {
public:
  typedef UrlOperation* (*Factory)();
  struct Entry {
    std::string name;  // its operation name (framework/Base/FakeUrlOps.h)
    Factory make;
  };

  // Registers a family's entries; made from a static object of the family's source, before main.
  struct Registrar {
    Registrar(const Entry* entries, size_t count);
  };

  // Built on the first call (thread-safe), with an object for every registered name.
  static UrlOperationRegistry& getInstance();

  bool isEmpty() const { return m_operations.empty(); }
  // The operation's result; 1 for an empty or unknown name (nothing logged).
  int execute(const std::string& name, const std::vector<uint32_t>& numbers, const std::string& strParam,
              bool bExecute) const;
  // The object registered under the name, null for none (the deferral keeps it to run it later).
  UrlOperation* find(const std::string& name) const;
  std::vector<std::string> names() const;

  ~UrlOperationRegistry();
  UrlOperationRegistry(const UrlOperationRegistry&) = delete;
  UrlOperationRegistry& operator=(const UrlOperationRegistry&) = delete;

  // A factory for a default-constructible operation class.
  template <class T>
  static UrlOperation* Make() {
    return new T();
  }

private:
  UrlOperationRegistry();

  std::map<std::string, std::unique_ptr<UrlOperation>> m_operations;
};
