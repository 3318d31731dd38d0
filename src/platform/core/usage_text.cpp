/*
 * Joins command forms into one newline-terminated usage text; an empty list gives an empty string.
 */
#include "platform/core/usage_text.h"

namespace velmora {

std::string UsageText(std::initializer_list<std::string_view> forms) {
  std::string text;
  for (const std::string_view form : forms) {
    text += text.empty() ? "usage: " : "       ";
    text += form;
    text += '\n';
  }
  return text;
}

}  // namespace velmora
