// The URL command operations by name: the families' registrations collected before main and
// turned into one object per name at the first command.
#include "FakeUrlHandler/UrlOperationRegistry.h"

#include "FakeUrlHandler/UrlOperation.h"

namespace {

// Filled by static registrars, so a function-local object: it exists before any of them runs.
std::vector<UrlOperationRegistry::Entry>& RegisteredUrlOperations() {
  static std::vector<UrlOperationRegistry::Entry> entries;
  return entries;
}

}  // namespace

UrlOperationRegistry::Registrar::Registrar(const Entry* entries, size_t count) {
  if (entries == nullptr) return;
  std::vector<Entry>& all = RegisteredUrlOperations();
  all.insert(all.end(), entries, entries + count);
}

UrlOperationRegistry& UrlOperationRegistry::getInstance() {
  static UrlOperationRegistry registry;
  return registry;
}

UrlOperationRegistry::UrlOperationRegistry() {
  for (const Entry& entry : RegisteredUrlOperations()) {
    if (entry.name.empty() || entry.make == nullptr) continue;
    std::unique_ptr<UrlOperation>& slot = m_operations[entry.name];
    // A name registered twice keeps its first operation.
    if (!slot) slot.reset(entry.make());
  }
}

UrlOperationRegistry::~UrlOperationRegistry() = default;

int UrlOperationRegistry::execute(const std::string& name, const std::vector<uint32_t>& numbers,
                                  const std::string& strParam, bool bExecute) const {
  if (m_operations.empty() || name.empty()) return kUrlOpNothingDone;
  UrlOperation* operation = find(name);
  if (operation == nullptr) return kUrlOpNothingDone;
  return operation->execute(numbers, strParam, bExecute);
}

UrlOperation* UrlOperationRegistry::find(const std::string& name) const {
  auto it = m_operations.find(name);
  return it == m_operations.end() ? nullptr : it->second.get();
}

std::vector<std::string> UrlOperationRegistry::names() const {
  std::vector<std::string> out;
  out.reserve(m_operations.size());
  for (const auto& entry : m_operations) out.push_back(entry.first);
  return out;
}
