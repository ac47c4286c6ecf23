// Directory iteration over an iterator-owned directory adapter.
#include "framework/DirIterator.h"

#include "platform/DirAdapter.h"
#include "sdk/LMAdapterFactory.h"

DirIterator::DirIterator() : m_pAdapter(NOVA::LMAdapterFactory::GetInstance()->CreateDirAdapter()) {
  DirUtil::getPathSeparator();
}

DirIterator::~DirIterator() = default;

bool DirIterator::open(const std::string& pattern) { return m_pAdapter && m_pAdapter->Open(pattern); }

bool DirIterator::next() { return m_pAdapter && m_pAdapter->Next(); }

void DirIterator::close() {
  if (m_pAdapter) m_pAdapter->Close();
}

std::string DirIterator::getName() const { return m_pAdapter ? m_pAdapter->GetName() : std::string(); }

std::string DirIterator::getFullPath() const { return m_pAdapter ? m_pAdapter->GetFullPath() : std::string(); }

bool DirIterator::isDotEntry() const { return m_pAdapter && m_pAdapter->IsDotEntry(); }

bool DirIterator::isDirectory() const { return m_pAdapter && m_pAdapter->IsDirectory(); }

uint32_t DirIterator::getCreationTime() const { return m_pAdapter ? m_pAdapter->GetCreationTime() : 0; }

bool DirIterator::listFilesRecursive(const std::string& folder, std::vector<DirFileInfo>& out) {
  if (!m_pAdapter || !m_pAdapter->IsDirectoryPath(folder)) return false;
  const std::string base = folder + DirUtil::getPathSeparator();
  std::vector<std::string> subFolders;
  // An entry's own type decides: a link to a folder is a link, not a folder to descend.
  if (m_pAdapter->Open(base + "*.*")) {
    do {
      if (m_pAdapter->IsDotEntry()) continue;
      if (m_pAdapter->IsDirectory()) {
        subFolders.push_back(base + m_pAdapter->GetName());
      } else {
        out.push_back({base + m_pAdapter->GetName(), m_pAdapter->GetCreationTime(), m_pAdapter->GetSize()});
      }
    } while (m_pAdapter->Next());
    m_pAdapter->Close();
  }
  for (const std::string& sub : subFolders) listFilesRecursive(sub, out);
  return false;
}
