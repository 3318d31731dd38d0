/*
 * Remembers which page each group showed and where each scroll view stood, and puts the views
 * back. The memory is a component on the storage object, reached through Kept. ShownPageTracker
 * writes to it when enabled; ScrollPlaceKeeper writes on scroll changes and, when a position is
 * known at start, restores it over several frames while the content grows.
 */
#include "library/library_place.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "storage/persistent_data.h"

namespace velmora {
namespace {

// Frames a restore waits for more content before it settles for the end.
constexpr int kPatienceFrames = 6;

}  // namespace

// Created on first use; null while there is no storage, which callers have to check.
LibraryPlace* LibraryPlace::Kept() {
  PersistentData* storage = PersistentData::Instance();
  if (!storage) return nullptr;
  GameObject& holder = storage->gameObject();
  LibraryPlace* place = holder.GetComponent<LibraryPlace>();
  return place ? place : holder.AddComponent<LibraryPlace>();
}

std::string LibraryPlace::Shown(const std::string& group) const {
  const auto it = shown_.find(group);
  return it == shown_.end() ? std::string() : it->second;
}

void LibraryPlace::SetShown(const std::string& group, const std::string& stem) { shown_[group] = stem; }

const Vector2* LibraryPlace::Scroll(const std::string& key) const {
  const auto it = scroll_.find(key);
  return it == scroll_.end() ? nullptr : &it->second;
}

void LibraryPlace::SetScroll(const std::string& key, Vector2 position) { scroll_[key] = position; }

void ShownPageTracker::OnEnable() {
  if (LibraryPlace* place = LibraryPlace::Kept()) place->SetShown(group, stem);
}

ScrollRect* ScrollPlaceKeeper::Scroll() const { return gameObject().GetComponent<ScrollRect>(); }

void ScrollPlaceKeeper::Start() {
  ScrollRect* scroll = Scroll();
  LibraryPlace* place = LibraryPlace::Kept();
  if (!scroll || !place) return;
  Ref<ScrollPlaceKeeper> self = this;
  scroll->onValueChanged.Subscribe([self](Vector2) {
    ScrollPlaceKeeper* keeper = self.get();
    // Positions set during a restore may be cut short by the content's size, and storing them
    // would overwrite the place being restored.
    if (!keeper || keeper->restoring_) return;
    ScrollRect* s = keeper->Scroll();
    LibraryPlace* p = LibraryPlace::Kept();
    if (s && s->content && p) p->SetScroll(keeper->key, s->content->anchoredPosition());
  });
  if (const Vector2* kept = place->Scroll(key)) {
    restoring_ = true;
    target_ = *kept;
  }
}

void ScrollPlaceKeeper::Update() {
  if (!restoring_) return;
  ScrollRect* scroll = Scroll();
  RectTransform* content = scroll ? scroll->content.get() : nullptr;
  RectTransform* view = scroll ? (scroll->viewport ? scroll->viewport.get() : RectTransform::Of(gameObject())) : nullptr;
  if (!content || !view) {
    restoring_ = false;
    return;
  }
  // How far the content can move: down for a vertical view (positive y),
  // to the left for a horizontal one (negative x).
  const float extent = scroll->vertical ? std::max(0.0f, content->rect().height - view->rect().height)
                                        : std::max(0.0f, content->rect().width - view->rect().width);
  Vector2 position = content->anchoredPosition();
  bool reached = false;
  if (scroll->vertical) {
    // With a target of 900 and an extent of 600 the view stops at 600 and is not there yet; once
    // the extent is 1000 it gets 900 and is done. The horizontal case mirrors this with negative
    // numbers.
    position.y = std::min(target_.y, extent);
    reached = position.y >= target_.y;
  } else {
    position.x = std::max(target_.x, -extent);
    reached = position.x <= target_.x;
  }
  content->SetAnchoredPosition(position);
  scroll->StopMovement();
  // Growth resets the count, so the patience covers successive frames without growth, not the
  // whole restore.
  if (extent > lastExtent_) {
    lastExtent_ = extent;
    waitedFrames_ = 0;
  } else {
    ++waitedFrames_;
  }
  if (reached || waitedFrames_ >= kPatienceFrames) restoring_ = false;
}

}  // namespace velmora
