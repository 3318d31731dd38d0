/*
 * Builds the set of flag names once, on the first call, and hands every caller the same unchanging
 * set by reference. The list holds bare country names, and the emoji list's "flag: " prefix is put
 * before each as it goes in.
 */
#include "tools/catalogue_builder/flag_choice.h"

namespace velmora::tools {

const std::set<std::string>& ChosenFlags() {
  // A function's static is initialised only once, even when threads call together, so the returned
  // reference stays good until the program exits.
  static const std::set<std::string> flags = [] {
    std::set<std::string> names;
    // Spelling must follow the emoji list exactly: "Japan" becomes the key "flag: Japan", and a
    // lookup ignores neither case nor accents.
    for (const char* country :
         {"Argentina", "Australia", "Austria", "Bangladesh", "Belgium", "Bolivia", "Brazil", "Bulgaria", "Cambodia",
          "Canada", "Chile", "China", "Colombia", "Costa Rica", "Croatia", "Cuba", "Cyprus", "Czechia", "Denmark",
          "Dominican Republic", "Ecuador", "Egypt", "Estonia", "Ethiopia", "European Union", "Finland",
          "France", "Germany", "Ghana", "Greece", "Guatemala", "Hungary", "Iceland", "India",
          "Indonesia", "Ireland", "Israel", "Italy", "Jamaica", "Japan", "Jordan", "Kenya", "Latvia", "Lebanon",
          "Lithuania", "Luxembourg", "Malaysia", "Malta", "Mexico", "Morocco", "Nepal",
          "Netherlands", "New Zealand", "Nigeria", "Norway", "Pakistan", "Panama", "Peru", "Philippines", "Poland",
          "Portugal", "Puerto Rico", "Romania", "Rwanda", "Saudi Arabia", "Senegal", "Serbia", "Seychelles",
          "Singapore", "Slovakia", "Slovenia", "South Africa", "South Korea", "Spain", "Sri Lanka", "Sweden",
          "Switzerland", "Taiwan", "Tanzania", "Thailand", "Tunisia", "Turkey", "Uganda", "Ukraine",
          "United Kingdom", "United Nations", "United States", "Uruguay", "Venezuela", "Vietnam", "England",
          "Scotland", "Wales"})
      names.insert(std::string("flag: ") + country);
    return names;
  }();
  return flags;
}

}  // namespace velmora::tools
