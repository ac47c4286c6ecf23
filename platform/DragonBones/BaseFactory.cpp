/*
 * Loads skeleton and atlas XML into two maps by name, either on the calling thread or through a
 * queue served by one loader thread. Both ways end in loadNow, which reads and parses without the
 * lock and takes it only to store the result. m_mutex guards the maps, the queue, the pending and
 * held sets and the stop flag. An asynchronous name stays in m_pending from enqueue until its load
 * has ended. Getters give out shared pointers, so a document stays alive for its users even when
 * its map entry is replaced.
 */
#include "platform/DragonBones/BaseFactory.h"

#include <algorithm>

#include "platform/DragonBones/Armature.h"
#include "platform/DragonBones/XmlDataParser.h"
#include "platform/StandInLog.h"

namespace dragonBones {
namespace {

// `relative` in the folder of the file at `path` (the parser let only plain relative names in).
std::string BesideFile(const std::string& path, const std::string& relative) {
  // Either slash counts as a separator: "ui/hero/texture.xml" with "texture.png" gives
  // "ui/hero/texture.png", while a bare "texture.xml" gives just "texture.png".
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? relative : path.substr(0, slash + 1) + relative;
}

}  // namespace

BaseFactory::BaseFactory() = default;

BaseFactory::~BaseFactory() {
  {
    // Set under the mutex so that the loader cannot test its wait condition, miss the flag and
    // then sleep through the notify, which would hang the join.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_all();
  if (m_loader.joinable()) m_loader.join();
}

bool BaseFactory::loadSkeletonData(const std::string& path, const std::string& name) {
  return loadNow(Job{true, path, name});
}

bool BaseFactory::loadTextureAtlas(const std::string& path, const std::string& name) {
  return loadNow(Job{false, path, name});
}

bool BaseFactory::loadSkeletonDataAsync(const std::string& path, const std::string& name) {
  return enqueue(Job{true, path, name});
}

bool BaseFactory::loadTextureAtlasAsync(const std::string& path, const std::string& name) {
  return enqueue(Job{false, path, name});
}

bool BaseFactory::enqueue(Job job) {
  if (job.path.empty() || job.name.empty()) return false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping) return false;
    // Skeletons and atlases are told apart, so both may wait under one name. A repeated request is
    // accepted without comparing paths: the first path queued wins.
    const bool loaded = job.skeleton ? m_skeletons.count(job.name) > 0 : m_atlases.count(job.name) > 0;
    if (loaded || !m_pending.insert({job.skeleton, job.name}).second) return true;
    m_queue.push_back(std::move(job));
    // Started under the mutex so that two callers cannot both start a thread; the new thread waits
    // for this lock to be released.
    if (!m_loader.joinable()) m_loader = std::thread(&BaseFactory::loaderLoop, this);
  }
  m_wake.notify_one();
  return true;
}

// Parses outside the lock; only the hand-over of the finished document takes it.
bool BaseFactory::loadNow(const Job& job) {
  if (job.path.empty() || job.name.empty()) return false;
  std::string xml;
  if (!ReadXmlFile(job.path, xml)) {
    lm::StandInLog("DragonBones: cannot read %s", job.path.c_str());
    return false;
  }
  if (job.skeleton) {
    std::shared_ptr<const DragonBonesData> data = ParseDragonBonesXml(xml, job.path);
    if (!data) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_skeletons[job.name] = std::move(data);
  } else {
    std::shared_ptr<TextureAtlasData> atlas = ParseTextureAtlasXml(xml, job.path);
    if (!atlas) return false;
    // Filled in before the atlas enters the map, since other threads may read it from then on.
    if (!atlas->imagePath.empty()) atlas->imageFile = BesideFile(job.path, atlas->imagePath);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_atlases[job.name] = std::move(atlas);
  }
  return true;
}

void BaseFactory::loaderLoop() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    auto next = m_queue.end();
    // The condition runs with the lock held and leaves `next` at the first job whose name is not
    // held. It searches afresh on each wake because a push_back meanwhile invalidates deque
    // iterators.
    m_wake.wait(lock, [this, &next] {
      next = std::find_if(m_queue.begin(), m_queue.end(), [this](const Job& j) { return !m_held.count(j.name); });
      return m_stopping || next != m_queue.end();
    });
    // Must come before `next` is used: when stopping, it may be the end of the queue.
    if (m_stopping) return;
    Job job = std::move(*next);
    m_queue.erase(next);
    // loadNow locks the same non-recursive mutex, so keeping it here would deadlock.
    lock.unlock();
    loadNow(job);  // a refused file was logged; its name stays unloaded
    lock.lock();
    // Erased only after the result is stored, so a name is not seen as neither loading nor loaded
    // in between. After a failure the name can be requested again.
    m_pending.erase({job.skeleton, job.name});
  }
}

bool BaseFactory::existsSkeletonData(const std::string& name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_skeletons.count(name) > 0;
}

bool BaseFactory::existsTextureAtlas(const std::string& name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_atlases.count(name) > 0;
}

std::shared_ptr<const DragonBonesData> BaseFactory::getSkeletonData(const std::string& name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_skeletons.find(name);
  return it == m_skeletons.end() ? nullptr : it->second;
}

std::shared_ptr<const TextureAtlasData> BaseFactory::getTextureAtlas(const std::string& name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_atlases.find(name);
  return it == m_atlases.end() ? nullptr : it->second;
}

std::unique_ptr<Armature> BaseFactory::buildArmature(const std::string& armatureName,
                                                     const std::string& skeletonName) const {
  const std::string& dataName = skeletonName.empty() ? armatureName : skeletonName;
  // The lock is released again before the armature is built, so a long build does not hold up the
  // loader.
  std::shared_ptr<const DragonBonesData> data = getSkeletonData(dataName);
  if (!data) {
    lm::StandInLog("DragonBones: skeleton data not loaded: %s", dataName.c_str());
    return nullptr;
  }
  return Armature::build(std::move(data), armatureName);
}

size_t BaseFactory::pendingLoads() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_pending.size();
}

bool BaseFactory::isLoading(const std::string& name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_pending.count({true, name}) > 0 || m_pending.count({false, name}) > 0;
}

void BaseFactory::holdLoads(const std::string& name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_held.insert(name);
}

void BaseFactory::releaseLoads(const std::string& name) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held.erase(name);
  }
  // The loader may be asleep with only held jobs queued, and needs this wake to look at them
  // again.
  m_wake.notify_all();
}

}  // namespace dragonBones
