#pragma once

// SIGTERM and SIGINT in runs that step their own frames (headless): the
// signal only notes the request; the frame loop asks Requested() between
// frames, lets the game write what must not be lost (Engine::Suspend) and
// ends. A window gets the same signals from SDL as its quit event.
namespace velmora::StopSignals {

// Installs the handlers (once; later calls do nothing).
void Install();
// True once either signal arrived.
bool Requested();

}  // namespace velmora::StopSignals
