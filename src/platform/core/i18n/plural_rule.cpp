/*
 * Compiles a plural expression into a flat list of nodes and evaluates it for a number. The
 * grammar methods of PluralParser take one precedence level each, get their operands from the next
 * tighter level, and return the index of the resulting node, or -1 on failure, which every caller
 * passes up. ParseAll keeps the last index as the root, where Evaluate starts its recursive walk.
 * Operands are added before the node that uses them, so their indices are smaller than its own and
 * the walk ends.
 */
#include "platform/core/i18n/plural_rule.h"

#include <cctype>

namespace velmora {

// Recursive descent over the expression, in C's order of precedence.
class PluralParser {
 public:
  PluralParser(std::string_view text, PluralRule& rule) : text_(text), rule_(rule) {}

  bool ParseAll() {
    const int root = Conditional(0);
    Skip();
    // Leftover text is a failure too: "n 1" parses as n and stops before the 1.
    if (root < 0 || pos_ != text_.size()) return false;
    rule_.root_ = root;
    return true;
  }

 private:
  using Op = PluralRule::Op;
  // Nesting deeper than any language's rule is refused.
  static constexpr int kMaxDepth = 64;

  void Skip() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool Take(std::string_view token) {
    // White space is skipped even when the token does not match, but the token itself is consumed
    // only on a match, so callers can try several in turn.
    Skip();
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  int Add(Op op, int a = -1, int b = -1, int c = -1, uint64_t value = 0) {
    rule_.nodes_.push_back({op, value, a, b, c});
    return static_cast<int>(rule_.nodes_.size()) - 1;
  }

  // Both branches recurse into this method, so a chain groups to the right as in C: "n == 1 ? 0 :
  // n == 2 ? 1 : 2" has the second choice as the "no" branch of the first.
  int Conditional(int depth) {
    if (depth > kMaxDepth) return -1;
    const int test = Or(depth);
    if (test < 0 || !Take("?")) return test;
    const int yes = Conditional(depth + 1);
    if (yes < 0 || !Take(":")) return -1;
    const int no = Conditional(depth + 1);
    return no < 0 ? -1 : Add(Op::Choose, test, yes, no);
  }
  int Or(int depth) {
    int left = And(depth);
    while (left >= 0 && Take("||")) {
      const int right = And(depth);
      left = right < 0 ? -1 : Add(Op::Or, left, right);
    }
    return left;
  }
  int And(int depth) {
    int left = Equality(depth);
    while (left >= 0 && Take("&&")) {
      const int right = Equality(depth);
      left = right < 0 ? -1 : Add(Op::And, left, right);
    }
    return left;
  }
  int Equality(int depth) {
    int left = Relation(depth);
    while (left >= 0) {
      Op op;
      if (Take("==")) op = Op::Eq;
      else if (Take("!=")) op = Op::NotEq;
      else break;
      const int right = Relation(depth);
      left = right < 0 ? -1 : Add(op, left, right);
    }
    return left;
  }
  int Relation(int depth) {
    int left = Sum(depth);
    while (left >= 0) {
      Op op;
      // The two-character operators are tried first; otherwise "<" would match the start of "<="
      // and leave a "=" that no operand can begin with.
      if (Take("<=")) op = Op::LessEq;
      else if (Take(">=")) op = Op::GreaterEq;
      else if (Take("<")) op = Op::Less;
      else if (Take(">")) op = Op::Greater;
      else break;
      const int right = Sum(depth);
      left = right < 0 ? -1 : Add(op, left, right);
    }
    return left;
  }
  int Sum(int depth) {
    int left = Product(depth);
    // Each round makes the result so far the left operand, so 10 - 3 - 2 becomes (10 - 3) - 2 = 5.
    // The other binary levels loop the same way.
    while (left >= 0) {
      Op op;
      if (Take("+")) op = Op::Add;
      else if (Take("-")) op = Op::Sub;
      else break;
      const int right = Product(depth);
      left = right < 0 ? -1 : Add(op, left, right);
    }
    return left;
  }
  int Product(int depth) {
    int left = Unary(depth);
    while (left >= 0) {
      Op op;
      if (Take("*")) op = Op::Mul;
      else if (Take("/")) op = Op::Div;
      else if (Take("%")) op = Op::Mod;
      else break;
      const int right = Unary(depth);
      left = right < 0 ? -1 : Add(op, left, right);
    }
    return left;
  }
  int Unary(int depth) {
    // Checked here as well as in Conditional, because a run of "!" recurses without passing
    // through that method.
    if (depth > kMaxDepth) return -1;
    Skip();
    // "!=" is not a negation.
    if (text_.substr(pos_, 1) == "!" && text_.substr(pos_, 2) != "!=") {
      ++pos_;
      const int operand = Unary(depth + 1);
      return operand < 0 ? -1 : Add(Op::Not, operand);
    }
    return Primary(depth);
  }
  int Primary(int depth) {
    if (Take("(")) {
      const int inner = Conditional(depth + 1);
      return inner >= 0 && Take(")") ? inner : -1;
    }
    if (Take("n")) return Add(Op::N);
    Skip();
    uint64_t value = 0;
    std::size_t digits = 0;
    // Eighteen digits fit in 64 bits. A nineteenth stays unread, and the parse then fails because
    // no operator starts with a digit.
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) && digits < 18) {
      value = value * 10 + static_cast<uint64_t>(text_[pos_++] - '0');
      ++digits;
    }
    return digits == 0 ? -1 : Add(Op::Number, -1, -1, -1, value);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  PluralRule& rule_;
};

std::optional<PluralRule> PluralRule::Parse(std::string_view expression) {
  PluralRule rule;
  if (!PluralParser(expression, rule).ParseAll()) return std::nullopt;
  return rule;
}

// The constant expression parses, so the result is dereferenced unchecked. It becomes the nodes n,
// 1 and !=, giving form 0 for 1 and form 1 for 0 or 5.
PluralRule PluralRule::Germanic() { return *Parse("n != 1"); }

uint64_t PluralRule::FormFor(uint64_t n) const { return Evaluate(root_, n); }

// The index has to come from a successful Parse; a default-made rule has root -1 and no nodes. For
// "n%10==1 ? 0 : 1" and n = 21, the remainder is 1, the test gives 1, and the result is form 0.
uint64_t PluralRule::Evaluate(int index, uint64_t n) const {
  const Node& node = nodes_[static_cast<std::size_t>(index)];
  auto a = [&] { return Evaluate(node.a, n); };
  auto b = [&] { return Evaluate(node.b, n); };
  switch (node.op) {
    case Op::N: return n;
    case Op::Number: return node.value;
    case Op::Not: return a() == 0;
    case Op::Mul: return a() * b();
    // Division by zero is undefined in C++, so a zero divisor gives 0 here and in Mod.
    case Op::Div: { const uint64_t d = b(); return d == 0 ? 0 : a() / d; }
    case Op::Mod: { const uint64_t d = b(); return d == 0 ? 0 : a() % d; }
    case Op::Add: return a() + b();
    // The arithmetic is unsigned: for n = 0, n - 1 wraps to the largest 64-bit value instead of
    // becoming negative.
    case Op::Sub: return a() - b();
    case Op::Less: return a() < b();
    case Op::Greater: return a() > b();
    case Op::LessEq: return a() <= b();
    case Op::GreaterEq: return a() >= b();
    case Op::Eq: return a() == b();
    case Op::NotEq: return a() != b();
    case Op::And: return a() != 0 && b() != 0;
    case Op::Or: return a() != 0 || b() != 0;
    // Only the chosen branch is evaluated.
    case Op::Choose: return a() != 0 ? b() : Evaluate(node.c, n);
  }
  return 0;
}

}  // namespace velmora
