#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/toggle_state.h"

namespace velmora {

// A button of a radio group named by its ID: in each group one button is
// active at a time, and a tap activates the tapped one and deactivates the
// group's current one. One list, shared by all groups and scenes, records
// the active buttons. Needs a raycast target graphic on its object.
class ToggleButton : public Component, public IPointerClickHandler, public IToggleState {
 public:
  // One entry of the list of active buttons. A destroyed button stays in
  // the list (reading absent) until the next start step of any toggle
  // button; its group name is kept so a later click still finds the entry.
  class Entry {
   public:
    explicit Entry(ToggleButton* button) : button_(button), id_(button->ID) {}
    ToggleButton* button() const { return button_.get(); }
    // The button's group: its current ID while it lives, the last known one after.
    const std::string& ID() const { return button_ != nullptr ? button_->ID : id_; }

   private:
    Ref<ToggleButton> button_;
    std::string id_;
  };

  // The active buttons of every group; absent until the first start step.
  static inline std::optional<std::vector<Entry>> currentActives;

  std::string ID;              // the group key (compared byte for byte)
  bool activeOnStart = false;  // the state taken at the start step

  // The click: deactivates and unlists the first listed button of this
  // group (when it still lives), lists this one, then activates it.
  void OnPointerClick(PointerEventData& event) override;
  // Whether this button is listed as its group's active one.
  bool isOn() const override;

 protected:
  // Drops entries of destroyed buttons, then activates and lists this
  // button, or deactivates and unlists it. Subclasses that extend it call it first.
  void Start() override;
  virtual void OnActivate() = 0;
  virtual void OnDeactivate() = 0;

 private:
  static std::vector<Entry>& List();
};

}  // namespace velmora
