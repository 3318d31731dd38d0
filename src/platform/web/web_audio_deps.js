// SDL's browser audio calls two page functions that the build leaves out
// unless something asks for them: the resume of the audio context on the
// first touch and the call back into the mixer. This function asks.
mergeInto(LibraryManager.library, {
  velmora_web_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  velmora_web_audio_deps: function () {},
});
