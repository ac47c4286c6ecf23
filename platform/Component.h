// The component interface of the registry and the base through which a component implements it.
#pragma once

#include <string>

namespace lm_common {

// A long-lived part of the program, made by a factory the registry keeps under a class name
// and found again by the id its owner gives it.
class IComponent {
public:
  virtual ~IComponent() = default;
  virtual const std::string& getId() const = 0;
  virtual void setId(const std::string& id) = 0;
  virtual int getIntValue() const = 0;
  virtual bool enabled() const = 0;
  virtual void update(double dt) = 0;
  // Once per frame from the registry; runs update while enabled.
  virtual void tick(double dt) = 0;
  virtual bool init() = 0;
  // A question by text; what the answer points to is the component's own business.
  virtual void* handleCommand(const std::string& text) = 0;
  virtual void setIntValue(int value) = 0;
};

// Holds the integer value and the id, so a component only writes what it does differently.
template <class I, class T>
class Component_impl : public I {
public:
  const std::string& getId() const override { return m_strId; }
  void setId(const std::string& id) override {
    if (&id != &m_strId) m_strId = id;
  }
  int getIntValue() const override { return m_nValue; }
  void setIntValue(int value) override { m_nValue = value; }
  bool enabled() const override { return true; }
  void update(double) override {}
  void tick(double dt) override {
    if (this->enabled()) this->update(dt);
  }
  bool init() override { return initComponent(); }
  void* handleCommand(const std::string&) override { return nullptr; }

protected:
  // What init does; a component that is also something else with an init of its own (an
  // event handler) overrides this instead.
  virtual bool initComponent() { return true; }

  int m_nValue = 0;
  std::string m_strId;
};

}  // namespace lm_common
