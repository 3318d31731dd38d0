// Services are looked up by type in the registry the engine owns.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/service_registry.h"
#include "platform/device/camera.h"
#include "platform/device/device_services.h"
#include "platform/device/gallery_fake.h"
#include "platform/device/gallery_picker.h"
#include "platform/device/rewarded_video_local.h"
#include "platform/device/share_sheet_desktop.h"
#include "platform/scene/engine.h"
#include "platform/ui/event_system.h"

namespace velmora {
namespace {

// Clock and Weather share no base class: the registry takes plain types and tells them apart by
// type alone.
struct Clock {
  int now = 0;
};
struct Weather {
  std::string sky;
};

TEST(ServiceRegistryTest, ALookupFindsTheServiceProvidedForItsType) {
  ServiceRegistry services;
  services.Provide(std::make_shared<Clock>(Clock{7}));
  services.Provide(std::make_shared<Weather>(Weather{"grey"}));
  EXPECT_EQ(services.Get<Clock>().now, 7);
  EXPECT_EQ(services.Get<Weather>().sky, "grey");
  // Find gives a pointer and Get a reference, but both must lead to the same object, not to a
  // copy.
  EXPECT_EQ(services.Find<Clock>(), &services.Get<Clock>());
}

TEST(ServiceRegistryTest, AnAbsentServiceIsNothingToFindAndAnErrorToGet) {
  ServiceRegistry services;
  EXPECT_EQ(services.Find<Clock>(), nullptr);
  EXPECT_EQ(services.FindShared<Clock>(), nullptr);
  // Written out instead of using EXPECT_THROW because the message is examined too: it must name
  // the missing type together with its namespace. FAIL leaves the test if Get returns.
  try {
    services.Get<Clock>();
    FAIL() << "Get of an absent service returned";
  } catch (const MissingService& e) {
    EXPECT_NE(std::string(e.what()).find("velmora::"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Clock"), std::string::npos) << e.what();
  }
  EXPECT_THROW(services.GetShared<Clock>(), MissingService);
  services.Provide(std::make_shared<Weather>());
  EXPECT_THROW(services.Get<Clock>(), MissingService);  // another type's service is no answer
}

TEST(ServiceRegistryTest, ProvidingAgainReplacesAndOnlyTheCurrentServiceCanBeWithdrawn) {
  ServiceRegistry services;
  auto first = std::make_shared<Clock>(Clock{1});
  auto second = std::make_shared<Clock>(Clock{2});
  services.Provide(first);
  services.Provide(second);
  EXPECT_EQ(services.Get<Clock>().now, 2);
  // Withdraw takes the address of the service to remove. first has already been replaced, so this
  // call must leave second in place; an owner that goes away late cannot remove its successor.
  services.Withdraw(first.get());
  EXPECT_EQ(services.Find<Clock>(), second.get());
  services.Withdraw(second.get());
  EXPECT_EQ(services.Find<Clock>(), nullptr);
  services.Provide(first);
  // Providing null empties the slot. The type is spelled out because it cannot be deduced from
  // nullptr.
  services.Provide<Clock>(nullptr);
  EXPECT_EQ(services.Find<Clock>(), nullptr);
}

TEST(ServiceRegistryTest, FindOrProvideMakesTheServiceOnlyOnce) {
  ServiceRegistry services;
  int made = 0;
  // Counts its calls, so the test can tell that the second FindOrProvide returned the existing
  // object without making another and discarding it.
  auto make = [&] {
    ++made;
    return std::make_shared<Clock>(Clock{5});
  };
  Clock& a = services.FindOrProvide<Clock>(make);
  Clock& b = services.FindOrProvide<Clock>(make);
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(made, 1);
}

TEST(EngineServicesTest, EachEngineHoldsItsOwnEventSystem) {
  Engine first;
  auto events = EventSystem::Install(first);
  {
    // The second engine lives only in this block. The check after it thus also shows that
    // destroying one engine leaves the other's event system registered.
    Engine second;
    EXPECT_EQ(second.services().Find<EventSystem>(), nullptr);
  }
  EXPECT_EQ(&first.services().Get<EventSystem>(), events.get());
}

// The run's own devices stay; the desktop fills in the gallery, the share
// sheet and the video network it left out, and no photo source.
TEST(DeviceServicesTest, TheDesktopDefaultsFillOnlyWhatTheRunLeftOut) {
  Engine engine;
  ServiceRegistry& services = engine.services();
  auto gallery = std::make_shared<FakeGallery>();
  // Registered under the interface type. Without the explicit Gallery the type would be deduced as
  // FakeGallery, and the lookups below ask for Gallery.
  services.Provide<Gallery>(gallery);
  ProvideDeviceDefaults(services);
  EXPECT_EQ(&services.Get<Gallery>(), gallery.get());
  // The cast gives null for any other class, so this checks which implementation was filled in,
  // not merely that there is one.
  EXPECT_NE(dynamic_cast<DesktopShareSheet*>(&services.Get<ShareSheet>()), nullptr);
  EXPECT_NE(dynamic_cast<LocalRewardedVideoNetwork*>(&services.Get<RewardedVideoNetwork>()), nullptr);
  EXPECT_EQ(services.Find<GalleryPicker>(), nullptr);
  EXPECT_EQ(services.Find<DeviceCamera>(), nullptr);
  // The defaults provide no camera, so code that can do without one has to use Find; Get throws.
  EXPECT_THROW(services.Get<DeviceCamera>(), MissingService);
  ProvideDeviceDefaults(services);  // a second call replaces nothing
  EXPECT_EQ(&services.Get<Gallery>(), gallery.get());
}

// A test's fake belongs to the engine it was provided to: the next engine
// starts without it, and the test's own pointer still reads it afterwards.
TEST(DeviceServicesTest, AProvidedFakeBelongsToItsEngineAndOutlivesIt) {
  auto gallery = std::make_shared<FakeGallery>();
  {
    Engine engine;
    engine.services().Provide<Gallery>(gallery);
    engine.services().Get<Gallery>().SaveImageToGallery({1, 2, 3}, "Album", "a.png", nullptr, nullptr);
  }
  // The engine's destruction must release its share, leaving the test's pointer as the sole owner.
  // A higher count would mean that something still holds the fake.
  EXPECT_EQ(gallery.use_count(), 1);
  // An assertion rather than an expectation, since the next line reads element 0.
  ASSERT_EQ(gallery->requests.size(), 1u);
  EXPECT_EQ(gallery->requests[0].fileName, "a.png");
  Engine next;
  EXPECT_EQ(next.services().Find<Gallery>(), nullptr);
}

}  // namespace
}  // namespace velmora
