#pragma once

#include <optional>

namespace velmora {

// Whether the place the saved works live in is kept for good: a browser may
// clear a site's storage to free space (or after days without a visit)
// unless it granted the site lasting storage. One of the engine's services
// where it applies (the browser build); a desktop's files are kept anyway.
class StoragePersistence {
 public:
  virtual ~StoragePersistence() = default;
  // True when granted, false when refused, none while not yet asked (the
  // browser is asked once the player has a work in progress) or answered.
  virtual std::optional<bool> Granted() const = 0;
};

}  // namespace velmora
