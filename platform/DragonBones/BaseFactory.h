// Keeps parsed skeleton data and texture atlases by name and builds armatures from them.
// Files can be parsed on the factory's loader thread (started by the first such request);
// the loader hands each parsed document over under the factory's lock, and the main thread
// asks existsSkeletonData / existsTextureAtlas before building from it.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/DragonBones/DragonBonesData.h"

namespace dragonBones {

class Armature;

class BaseFactory {
public:
  BaseFactory();
  // Joins the loader thread; requests still waiting are dropped.
  ~BaseFactory();
  BaseFactory(const BaseFactory&) = delete;
  BaseFactory& operator=(const BaseFactory&) = delete;

  // Reads and parses at once; false (logged) when a file is missing or refused. An atlas's
  // image is looked for beside its texture.xml (TextureAtlasData::imageFile).
  bool loadSkeletonData(const std::string& path, const std::string& name);
  bool loadTextureAtlas(const std::string& path, const std::string& name);
  // Queues the file for the loader thread. False for an empty path or name; true when the
  // name is already loaded or queued.
  bool loadSkeletonDataAsync(const std::string& path, const std::string& name);
  bool loadTextureAtlasAsync(const std::string& path, const std::string& name);

  bool existsSkeletonData(const std::string& name) const;
  bool existsTextureAtlas(const std::string& name) const;
  std::shared_ptr<const DragonBonesData> getSkeletonData(const std::string& name) const;
  std::shared_ptr<const TextureAtlasData> getTextureAtlas(const std::string& name) const;

  // The armature `armatureName` of the skeleton data `skeletonName` (by default the one of the
  // armature's name); null, logged, when either is missing.
  std::unique_ptr<Armature> buildArmature(const std::string& armatureName, const std::string& skeletonName = "") const;

  // Requests queued or being parsed; for callers that wait on a frame loop.
  size_t pendingLoads() const;
  // Whether a load of that name (skeleton or atlas) is queued or being parsed: a name neither
  // loaded nor loading will not come.
  bool isLoading(const std::string& name) const;

  // Tests: the loader leaves the loads of a held name in the queue (passing them for later
  // ones) until the name is released.
  void holdLoads(const std::string& name);
  void releaseLoads(const std::string& name);

private:
  struct Job {
    bool skeleton;
    std::string path, name;
  };
  bool enqueue(Job job);
  bool loadNow(const Job& job);
  void loaderLoop();

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::map<std::string, std::shared_ptr<const DragonBonesData>> m_skeletons;
  std::map<std::string, std::shared_ptr<const TextureAtlasData>> m_atlases;
  std::deque<Job> m_queue;
  std::set<std::pair<bool, std::string>> m_pending;  // queued or being parsed
  std::set<std::string> m_held;
  bool m_stopping = false;
  std::thread m_loader;
};

}  // namespace dragonBones
