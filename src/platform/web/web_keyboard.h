#pragma once

// The phone's keyboard in the browser build: the page's hidden text input
// (velmoraKeyboard in web_page.js) stands in for the canvas, which cannot
// open one. What is typed there comes back as SDL's text input and keys
// (PushTypedText, PushEditKey in platform/sdl/sdl_text_events.h), as a
// desktop keyboard's does.
namespace velmora::WebKeyboard {

// Tells the page after a frame whether a text field has the focus: it
// opens the keyboard when one gets it and closes it when none has it.
void Follow(bool textWanted);

}  // namespace velmora::WebKeyboard
