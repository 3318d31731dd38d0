#pragma once

namespace velmora {

// A control with an on/off state that tools outside the game may read
// (the scripted runner's screen dump shows it as "active").
class IToggleState {
 public:
  virtual ~IToggleState() = default;
  virtual bool isOn() const = 0;
};

}  // namespace velmora
