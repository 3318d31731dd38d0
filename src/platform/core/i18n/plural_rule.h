#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velmora {

// The "plural=" expression of a message catalogue's Plural-Forms header: a
// C expression over n (?:, ||, &&, comparisons, + - * / %, !, parentheses,
// whole numbers) that gives the index of the plural form to use for n.
class PluralRule {
 public:
  // nullopt for an expression that does not parse.
  static std::optional<PluralRule> Parse(std::string_view expression);
  // The rule of English and of a catalogue without a header: n != 1.
  static PluralRule Germanic();

  uint64_t FormFor(uint64_t n) const;

  enum class Op : uint8_t { N, Number, Not, Mul, Div, Mod, Add, Sub, Less, Greater, LessEq, GreaterEq, Eq, NotEq,
                            And, Or, Choose };
  struct Node {
    Op op = Op::Number;
    uint64_t value = 0;
    int a = -1, b = -1, c = -1;  // operands: indices into nodes_
  };

 private:
  uint64_t Evaluate(int node, uint64_t n) const;

  std::vector<Node> nodes_;
  int root_ = -1;
  friend class PluralParser;
};

}  // namespace velmora
