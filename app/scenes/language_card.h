#pragma once

namespace velmora {

class GameObject;
class RectTransform;

// The choice of language: a row of the settings card that names the
// language in use, and the card of languages it opens.
namespace LanguageCard {

// The row's content: its title and a button with the language's name.
void FillRow(RectTransform& row);

// Builds the card of languages hidden under `canvas` (a popup canvas of the menu).
void Build(GameObject& canvas);

}  // namespace LanguageCard
}  // namespace velmora
