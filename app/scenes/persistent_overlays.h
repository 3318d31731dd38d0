#pragma once

namespace velmora {

class Scene;

// The objects that live for the whole run, built in the start-up scene and
// kept from then on (their singletons move them to the persistent area).
namespace PersistentOverlays {

// The storage singleton that carries the current picture between scenes,
// with the picture catalogue loaded onto it.
void BuildStorage(Scene& scene);
// The ad manager that keeps a rewarded video loaded, and the full-screen
// card the local video provider shows its videos on.
void BuildAds(Scene& scene);
// The persistent canvas with the loading overlay on it, hidden.
void BuildLoadingCanvas(Scene& scene);
// The on-screen log above everything. With `enabled` clear it never
// receives a line and shows nothing.
void BuildDebugOverlay(Scene& scene, bool enabled);

}  // namespace PersistentOverlays

}  // namespace velmora
