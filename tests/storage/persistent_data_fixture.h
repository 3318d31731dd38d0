/*
 * Runs the app against a temporary data folder, so that storage tests can start it, restart it and
 * look at the files it leaves. Start builds a new engine and boots the first scene with the
 * storage; OpenGameScene then loads the puzzle scene in that same engine, so Start must come
 * first. Put and PutBytes place files in the folders directly. A later Start destroys the engine,
 * so references taken from an earlier one must not be used after it.
 */
#pragma once
// The app with storage in its first scene and a game scene holding the
// puzzle model, for the storage suites.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "frame/singleton_execution_manager.h"
#include "gamescene/puzzle_connections.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "storage/progress_file.h"
#include "storage/record_stream_builder.h"
#include "support/temp_dir.h"

namespace velmora {

namespace fs = std::filesystem;
inline constexpr float kFrame = 1.0f / 60.0f;

// Copies the raw bytes into a vector, so that pictures compare by content with ==.
inline std::vector<uint8_t> Bytes(const Raster& raster) { return {raster.RawBytes().begin(), raster.RawBytes().end()}; }

// Fills the raw bytes directly, so alpha varies too in formats that have it.
inline RasterPtr RandomPicture(int width, int height, PixelFormat format) {
  auto picture = Raster::Create(width, height, format);
  for (auto& byte : picture->MutableRawBytes()) byte = static_cast<uint8_t>(Random::Range(0, 256));
  return picture;
}

// The app with storage in its first scene and a game scene holding the
// puzzle model; a fresh Start() is a restart of the app.
class PersistentDataTest : public ::testing::Test {
 protected:
  // The override must stand before Start, because the storage builds its paths from the data
  // folder when it starts.
  void SetUp() override { DataFolder::Override(base_); }
  // The engine goes first, so whatever is torn down with it still sees the test folder.
  void TearDown() override {
    engine_.reset();
    DataFolder::ClearOverride();
  }

  // The author callback runs right after the component is added and before the first frame, so a
  // test can set fields such as exampleTex there.
  PersistentData& Start(std::function<void(PersistentData&)> author = {}) {
    // Without this reset the new engine would be built while the old one still lived, since an
    // assignment creates its right side first.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    engine_->RegisterScene("SplashScene", [author](Scene& scene) {
      auto* storage = scene.CreateRoot("PersistentData")->AddComponent<PersistentData>();
      if (author) author(*storage);
    });
    // Captures the fixture, so scenePicture_ is read when the scene opens and a test can replace
    // it before that.
    engine_->RegisterScene("SampleScene", [this](Scene& scene) {
      auto* puzzle = scene.CreateRoot("TextureManager")->AddComponent<TextureManager>();
      ConnectPuzzleToScene(*puzzle);
      puzzle->texture = scenePicture_;
      puzzle->colorReduceFactor = 8.0f;
    });
    SingletonExecutionManager::Install(*engine_);
    EXPECT_TRUE(engine_->Boot("SplashScene"));
    engine_->Step(kFrame);
    engine_->Step(kFrame);
    return *PersistentData::Instance();
  }

  TextureManager& OpenGameScene() {
    engine_->LoadScene("SampleScene");
    engine_->Step(kFrame);
    engine_->Step(kFrame);
    return *TextureManager::Instance();
  }

  // Writes a well-formed record with the app's own writer. A failed ASSERT here leaves just this
  // helper, not the calling test.
  void Put(const std::string& folder, const std::string& name, const TexutreSaveData& record) {
    ASSERT_TRUE(Files::CreateDirectory(base_ / folder));
    WriteProgressFile(base_ / folder / name, record);
  }
  // Writes the bytes as they are, for files that the record writer would not produce.
  void PutBytes(const std::string& folder, const std::string& name, std::span<const uint8_t> bytes) {
    ASSERT_TRUE(Files::CreateDirectory(base_ / folder));
    ASSERT_TRUE(Files::WriteAllBytesAtomic(base_ / folder / name, bytes).empty());
  }

  testing::TempDir dir_;
  // Built from dir_, so it must be declared after it. The folder itself is not created, which lets
  // a test show that starting creates nothing.
  fs::path base_ = dir_.path() / "data";
  RasterPtr scenePicture_ = testing::MakeSmallPicture();
  std::unique_ptr<Engine> engine_;
  LogCapture log_;
};

}  // namespace velmora
