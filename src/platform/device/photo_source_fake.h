#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

// What the fake gallery and fake camera share: every request is kept and
// answered only when a test says so (or at once, when told to).
template <typename Callback, typename Request>
class FakePhotoSource {
 public:
  // Answers the open request with a path (empty: the player cancelled).
  // Returns false when no request is open.
  bool Answer(const std::string& path) {
    Callback callback = std::exchange(pending_, nullptr);
    if (!callback) return false;
    callback(path);
    return true;
  }
  bool pending() const { return static_cast<bool>(pending_); }

  std::vector<Request> requests;
  bool grantPermission = true;
  // When set, every request is answered with this path inside the request.
  std::optional<std::string> answerAtOnce;

 protected:
  bool Accept(Callback callback, Request request) {
    requests.push_back(std::move(request));
    pending_ = std::move(callback);
    if (answerAtOnce) Answer(*answerAtOnce);
    return grantPermission;
  }

 private:
  Callback pending_;
};

}  // namespace velmora
