#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::string_view kInspectUsage = "velmora inspect FILE";

// `velmora inspect FILE`: reads a progress file and writes one line of JSON
// to `out`: {"width":W,"height":H,"textureFormat":F,"dataBytes":N,
// "previewBytes":N,"columns":W,"rows":H,"filled":K}. `args` are the
// arguments after "inspect". Returns the exit status: 0 done, 1 the file is
// missing, damaged or not a progress record (a message on `err`), 2 bad
// arguments.
int RunInspectCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace velmora
