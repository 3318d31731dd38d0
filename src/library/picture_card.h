#pragma once

#include "library/image_data.h"
#include "platform/scene/component.h"

namespace velmora {

class Image;

// A card of the menu that shows one catalogue picture and opens it: the
// grey preview while the picture is new, the coloured preview of its
// progress file once it is in progress.
class PictureCard : public Component {
 public:
  Ref<Image> previewImage;  // set in the scene
  ImageDataPtr imageData;   // set in the scene: ID and texture

  // Bound to the card's play control.
  void Play();

 protected:
  // Storage is reached from the start step on, once singletons are adopted.
  void Start() override;
};

}  // namespace velmora
