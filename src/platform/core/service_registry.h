#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace velmora {

// Thrown when code asks for a service that nothing provided; says which.
class MissingService : public std::logic_error {
 public:
  explicit MissingService(const std::type_info& type)
      : std::logic_error("no service of type " + ReadableName(type) + " is provided") {}

 private:
  static std::string ReadableName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
  }
};

// One service of each type, looked up by that type: the device services
// (gallery, share sheet, photo picker, camera, rewarded videos), the cell
// resolver, the event system and the shown cameras. The engine owns one
// (Engine::services()) for its run; a service lives as long as the registry
// or a holder of its shared pointer keeps it (a test keeps the fake it
// provided).
class ServiceRegistry {
 public:
  // Makes service the one of type T, in place of any earlier one.
  template <typename T>
  void Provide(std::shared_ptr<T> service) {
    if (service)
      slots_[typeid(T)] = std::move(service);
    else
      slots_.erase(typeid(T));
  }
  // Removes the service of type T if it is still this one.
  template <typename T>
  void Withdraw(const T* service) {
    if (auto it = slots_.find(typeid(T)); it != slots_.end() && it->second.get() == service) slots_.erase(it);
  }
  // The service of type T, or nullptr.
  template <typename T>
  T* Find() const {
    auto it = slots_.find(typeid(T));
    return it == slots_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <typename T>
  std::shared_ptr<T> FindShared() const {
    auto it = slots_.find(typeid(T));
    return it == slots_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }
  // The service of type T; throws MissingService when there is none.
  template <typename T>
  T& Get() const {
    if (T* service = Find<T>()) return *service;
    throw MissingService(typeid(T));
  }
  // The same, shared: the holder keeps the service even after another
  // replaces it.
  template <typename T>
  std::shared_ptr<T> GetShared() const {
    if (std::shared_ptr<T> service = FindShared<T>()) return service;
    throw MissingService(typeid(T));
  }
  // The service of type T, made with make() and provided when there is none.
  template <typename T, typename Make>
  T& FindOrProvide(Make&& make) {
    if (T* service = Find<T>()) return *service;
    std::shared_ptr<T> made = make();
    T& ref = *made;
    Provide<T>(std::move(made));
    return ref;
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
};

}  // namespace velmora
