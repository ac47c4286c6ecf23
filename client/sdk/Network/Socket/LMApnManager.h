// NOVA::LMApnManager: what kind of network the device is on, its carrier and access point,
// and network changes passed on to the SDK's observers from the per-frame pump.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/ApnAdapter.h"
#include "sdk/NOVASingleton.h"

namespace NOVA {

class LMMutex;

// Observers of network changes (the network-interruption transaction and others).
class IApnObserver {
public:
  virtual void OnNetworkChanged(int eLastApn, int eCurrentApn) = 0;
  // A change was reported but the network type stayed the same.
  virtual void OnAccessPointChanged() = 0;
  virtual ~IApnObserver() = default;
};

class LMApnManager : public NOVASingleton<LMApnManager>, public IApnAdapterObserver {
public:
  // Host probed after a switch to Wi-Fi.
  static constexpr const char* kProbeHost = "www.example.com";

  // Takes the adapter of the SDK's adapter factory.
  LMApnManager();
  // Takes the given adapter (null: none).
  explicit LMApnManager(std::unique_ptr<IApnAdapter> adapter);
  ~LMApnManager() override;

  virtual std::string GetSSID();
  virtual std::string GetBSSID();

  std::string GetApnTypeName();
  std::string GetCarrierName();
  // The adapter, or null; other parts read its network type and availability directly.
  IApnAdapter* GetAdapter() const { return m_pAdapter.get(); }

  void AddObserver(IApnObserver* observer);
  void RemoveObserver(IApnObserver* observer);

  // Main thread, once per frame: passes a reported change to every observer.
  void DispatchChanges();

  // IApnAdapterObserver (any thread).
  void OnApnChanged(int previous, int current) override;
  void OnApnProbed(int result) override;

private:
  std::unique_ptr<IApnAdapter> m_pAdapter;
  std::set<IApnObserver*> m_observers;
  int m_nLastApn = 0;
  int m_nCurrentApn = 0;
  bool m_bChanged = false;  // guarded by m_pMutex, set and cleared under it
  std::string m_strSSID;
  std::string m_strBSSID;
  std::unique_ptr<LMMutex> m_pMutex;
};

}  // namespace NOVA
