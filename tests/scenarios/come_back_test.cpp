// Reasons to come back, played through the menu on a set day: the picture
// of the day and the season's tabs, the day turning at midnight while the
// menu is up, the calendar card, the per cent on a half-painted tile read
// from the screenshot's pixels, the done mark of a finished catalogue
// picture after a restart, the library's tab and scroll kept across a
// picture, and the streak and first milestone after a finished picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "app/scenes/catalogue_content.h"
#include "app/scenes/sample_picture.h"
#include "catalogue/catalogue_pack.h"
#include "frame/toggle_button.h"
#include "library/catalogue_asset.h"
#include "library/daily_picture.h"
#include "library/image_content_filler.h"
#include "library/image_data_holder.h"
#include "library/seasons.h"
#include "library/ui_image_button.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"
#include "puzzle/painted_count.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "storage/progress_file.h"
#include "tests/scenarios/app_session.h"

namespace velmora::testing {
namespace {

// The parsed day is dereferenced without a check, so the text must name a real day in
// year-month-day form.
LocalDate D(const char* text) { return *LocalDate::Parse(text); }

// Sums the absolute differences of red, green and blue and leaves alpha out. Colours 0.01 apart in
// each channel are 0.03 apart here, which is within the 0.06 limit the bar check uses.
float Distance(const Color& a, const Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

class ComeBackTest : public AppSessionTest {
 protected:
  using AppSessionTest::AppSessionTest;

  // Reads through the PersistentData instance without a null check, so the app must have started.
  // Tests that need the catalogue before ReachMenu run one frame first.
  ImageDataHolder& Catalogue() { return *PersistentData::Instance()->imageDataHolder; }
  std::string DailyId(LocalDate day) { return DailyPicture::For(Catalogue().dailyPool, day); }
  GameObject* Find(const std::string& name) { return engine.activeScene().Find(name); }
  // False both for a hidden object and for one that does not exist. A test that needs the object
  // gone from the scene asks Find instead.
  bool Shown(const std::string& name) {
    GameObject* object = Find(name);
    return object && object->activeInHierarchy();
  }
  // Drags the tab track in `within` to the left, a step at a time and
  // without a fling, until the tab lies wholly inside it.
  void BringIntoView(const std::string& tab, const std::string& within) {
    // `within` may name the track itself or a page that holds one. The library's own tabs and the
    // tabs inside the Holidays page can therefore use the same helper.
    GameObject* owner = Find(within);
    ASSERT_TRUE(owner);
    GameObject* track = owner->name() == "TabScroll" ? owner : owner->Find("TabScroll");
    GameObject* target = track ? track->Find(tab) : nullptr;
    ASSERT_TRUE(target) << tab;
    // ScreenRect counts y from the bottom and the script from the top, hence the subtraction. The
    // constant ties this helper to a screen 960 high.
    const Rect r = RectTransform::Of(*track)->ScreenRect(nullptr);
    const std::string y = std::to_string(static_cast<int>(960.0f - r.center().y));
    // The tab is measured again before each drag, and the loop stops as soon as both its edges are
    // inside the track. Each drag goes 180 to the left, from 420 to 240, so a tab already past the
    // left edge cannot be reached and ends in the failure below.
    for (int step = 0; step < 20; ++step) {
      const Rect t = RectTransform::Of(*target)->ScreenRect(nullptr);
      if (t.xMin() >= r.xMin() && t.xMax() <= r.xMax()) return;
      Run("down 420 " + y + "\nmove 320 " + y + "\nmove 240 " + y + "\nwait 30\nup 240 " + y + "\nwait 5\n");
    }
    ADD_FAILURE() << tab << " did not come into view";
  }
  // Returns a pointer into `dump`, so the dump must be kept in a variable for as long as the
  // result is used. With several objects of one name, the first in dump order wins; null means
  // none.
  static const nlohmann::json* Object(const nlohmann::json& dump, const std::string& name) {
    for (const auto& object : dump["objects"])
      if (object["name"] == name) return &object;
    return nullptr;
  }
  // Gives the scene change up to 20 rounds of frames, then three more for the new scene to settle.
  // If the named scene is already current, only those three run. A failed ASSERT ends this helper
  // alone, not the test that called it, and the same holds for the other helpers.
  void WaitForScene(const char* name) {
    for (int i = 0; i < 20 && SceneName() != name; ++i) Frames();
    ASSERT_EQ(SceneName(), name);
    Frames(3);
  }
  // A picture's raster as the catalogue asset holds it, decoded apart from
  // its record, so the record stays as undecoded as a fresh run leaves it.
  RasterPtr AssetRaster(const std::string& id) {
    // Searches the pack's index by id. An unknown id records a failure and gives null, so callers
    // assert the result before they use it.
    const CatalogueAsset* asset = PersistentData::Instance()->gameObject().GetComponent<CatalogueAsset>();
    for (const CataloguePictureEntry& entry : asset->pack->index().pictures)
      if (entry.id == id) return asset->pack->Decode(entry);
    ADD_FAILURE() << "no picture " << id;
    return nullptr;
  }
  std::string SavedPath(const std::string& id) { return PersistentData::Instance()->SAVED_PATH + "/" + id + ".jpg"; }
  // Puts a work on disk as if an earlier run had left it. Callers do this before ReachMenu, so
  // that the menu finds the file when it builds its tiles. The folder is created first because a
  // new data folder may not have it yet.
  static void WriteProgress(const std::string& path, const Raster& picture, const CompletedData& flags) {
    ASSERT_TRUE(Files::CreateDirectory(std::filesystem::path(path).parent_path()));
    WriteProgressFile(path, MakeProgressRecord(picture, flags, picture));
  }
  // Paints one cell of the selected colour with a tap.
  void PaintOneCell() {
    // Numbers in numberMatrix start at 1 while activeColorIndex starts at 0, so index 0 looks for
    // cells numbered 1. The scan goes column by column and takes the first cell not yet filled.
    const TextureManager* model = TextureManager::Instance();
    ASSERT_TRUE(model);
    for (int x = 0; x < model->texture->width(); ++x)
      for (int y = 0; y < model->texture->height(); ++y)
        if (model->numberMatrix[x][y] == model->activeColorIndex + 1 && !model->fillMatrix[x][y]) {
          Run("tap cell:" + std::to_string(x) + "," + std::to_string(y) + "\nwait 2\n");
          ASSERT_TRUE(model->fillMatrix[x][y]);
          return;
        }
    FAIL() << "no cell left to paint";
  }
  // Finish now, answered yes, and Done on the card: back in the menu.
  void FinishNow() {
    // Must start in the game scene. The first button opens the question and the second answers it;
    // the frames after each tap let the next panel appear before it is used.
    Tap("FinishNowButton");
    Frames(2);
    Tap("FinishButton");
    Frames(2);
    ASSERT_TRUE(Shown("FinishScreen"));
    Tap("ConfirmButton");
    WaitForScene(kMenuScene);
  }
  // A missing row records a failure and returns an empty string, so the caller's comparison fails
  // as well instead of dereferencing null.
  std::string MilestoneState(const std::string& id) {
    GameObject* row = Find("Milestone:" + id);
    EXPECT_TRUE(row) << id;
    return row ? row->Find("State")->GetComponent<Text>()->text() : "";
  }
  // The outer vector runs over columns and the inner one over rows, so a flag is read as
  // flags[x][y]. Both sizes come from the picture because the flags have to match its cells.
  static CompletedData AllPainted(const Raster& picture) {
    return CompletedData(static_cast<std::size_t>(picture.width()),
                         std::vector<bool>(static_cast<std::size_t>(picture.height()), true));
  }
};

TEST_F(ComeBackTest, TheMenuShowsTheDaysPictureAndTheSeasonsTabsAtTheStartOfTheTabs) {
  // The day is set before the menu is reached, so the menu is built for it from the start. The
  // second argument is seconds since midnight, here noon.
  clock->Set(D("2027-12-24"), 12 * 3600.0);
  ReachMenu();
  const nlohmann::json dump = Dump();
  const std::string daily = "DailyTile:" + DailyId(D("2027-12-24"));
  ASSERT_TRUE(Object(dump, daily)) << daily;
  const bool dated = std::any_of(dump["objects"].begin(), dump["objects"].end(),
                                 [](const nlohmann::json& o) { return o.value("text", "") == "Fri 24 Dec"; });
  EXPECT_TRUE(dated) << "the tile shows the date";
  // Left edge of a named object on screen. A missing one records a failure and yields 0, so the
  // order checks below can still run.
  auto x = [&](const std::string& name) {
    const nlohmann::json* object = Object(dump, name);
    EXPECT_TRUE(object) << name;
    return object ? (*object)["rect"][0].get<float>() : 0.0f;
  };
  EXPECT_LT(x("PopularTab"), x("ChristmasTab")) << "beside the page the library opens on";
  EXPECT_LT(x("ChristmasTab"), x("HanukkahTab"));
  EXPECT_LT(x("HanukkahTab"), x("WinterTab"));
  EXPECT_LT(x("WinterTab"), x("NewTab"));
  // This has to come before the Holidays tab is opened, because that page has a HalloweenTab of
  // its own.
  EXPECT_FALSE(Object(dump, "HalloweenTab")) << "out of its period";
  EXPECT_TRUE(Shown("PopularPage")) << "the library still opens on its first category";

  // Out of its period a collection is under Holidays.
  BringIntoView("HolidaysTab", "TabScroll");
  Run("tap @HolidaysTab\nwait 3\n");
  BringIntoView("HalloweenTab", "HolidaysPage");
  Run("tap @HalloweenTab\nwait 3\n");
  GameObject* page = Find("HalloweenPage");
  ASSERT_TRUE(page && page->activeInHierarchy());
  const auto* filler = page->GetComponent<ImageContentFiller>();
  // An empty page would pass the loop below without checking anything, so at least one tile is
  // required first. The loop then proves that each tile belongs to the collection, not that the
  // whole collection is listed.
  ASSERT_FALSE(filler->uIImageButtons.empty());
  const ImageDataCategory* listed = Catalogue().GetCollection("Halloween");
  ASSERT_TRUE(listed);
  for (const auto& tile : filler->uIImageButtons) {
    const std::string& id = tile->imageData->ID;
    EXPECT_NE(std::find(listed->imageIDs.begin(), listed->imageIDs.end(), id), listed->imageIDs.end()) << id;
  }
}

TEST_F(ComeBackTest, TheDayTurnsAtMidnightWhileTheMenuIsShownAndTheTabStays) {
  // 86370 seconds into the day, which leaves 30 seconds to midnight.
  clock->Set(D("2028-05-31"), 23 * 3600.0 + 59 * 60.0 + 30.0);
  ReachMenu();
  ASSERT_EQ(clock->Today(), D("2028-05-31"));
  EXPECT_TRUE(Shown("DailyTile:" + DailyId(D("2028-05-31"))));
  EXPECT_TRUE(Shown("SpringTab"));
  // Moves away from the page the library opens on. Otherwise the last check could not tell a kept
  // tab from a fresh start.
  BringIntoView("AnimalsTab", "TabScroll");
  Run("tap @AnimalsTab\nwait 3\n");
  // Ends as soon as the date changes. The cap of 2400 rounds keeps a clock that never turns from
  // hanging the test; the date check below then fails instead.
  for (int i = 0; i < 60 * 40 && clock->Today() == D("2028-05-31"); ++i) Frames();
  Frames(5);
  EXPECT_EQ(clock->Today(), D("2028-06-01"));
  EXPECT_EQ(SceneName(), kMenuScene);
  EXPECT_TRUE(Shown("DailyTile:" + DailyId(D("2028-06-01")))) << "the new day's picture";
  // Find rather than Shown: yesterday's tile must be gone from the scene, not merely hidden.
  EXPECT_FALSE(Find("DailyTile:" + DailyId(D("2028-05-31"))));
  EXPECT_TRUE(Shown("SummerTab")) << "the new season";
  EXPECT_FALSE(Shown("SpringTab"));
  EXPECT_TRUE(Shown("AnimalsPage")) << "where the player was";
}

TEST_F(ComeBackTest, ASleepingWindowIsWokenAtMidnightForTheNewDay) {
  // Two minutes before midnight in a leap year, so the next day is 29 February and not 1 March.
  clock->Set(D("2028-02-28"), 23 * 3600.0 + 58 * 60.0);
  ReachMenu();
  // Once the menu is still, the only frame it wants is the one at midnight.
  std::optional<double> wait;
  // A wait of a second or less, or none at all, means the menu is still moving, so another round
  // is run. If it never comes to rest, the last value read fails one of the two checks that
  // follow.
  for (int i = 0; i < 600; ++i) {
    wait = engine.SecondsUntilFrameWanted();
    if (wait && *wait > 1.0) break;
    Frames();
  }
  ASSERT_TRUE(wait);
  // The loop leaves before running another frame, so both values are taken at the same moment of
  // the clock.
  EXPECT_NEAR(*wait, clock->SecondsToMidnight(), 0.05);
  // The extra hundredth of a second puts the clock past midnight rather than right on it.
  engine.PassIdleTime(*wait + 0.01);  // the window sleeps that long
  Frames(3);
  EXPECT_EQ(clock->Today(), D("2028-02-29"));
  EXPECT_TRUE(Shown("DailyTile:" + DailyId(D("2028-02-29"))));
}

TEST_F(ComeBackTest, TheCalendarListsThirtyDaysMarksTheFinishedOnesAndPlaysThem) {
  const LocalDate today = D("2028-03-02");
  // One frame brings up the catalogue that DailyId reads, while the menu has not been reached yet
  // and the progress file can still be written ahead of it.
  clock->Set(today, 9 * 3600.0);
  Frames(1);
  // Three days before 2 March 2028 is 28 February, because the 29th lies between. The loop below
  // expects a mark at back == 3 and nowhere else, so no other listed day may have the same
  // picture.
  const std::string finishedId = DailyId(today.AddDays(-3));
  const RasterPtr finished = AssetRaster(finishedId);
  ASSERT_TRUE(finished);
  WriteProgress(SavedPath(finishedId), *finished, AllPainted(*finished));
  ReachMenu();
  Tap("CalendarButton");
  Frames(3);
  ASSERT_TRUE(Shown("CalendarPopup"));
  int days = 0;
  for (int back = 0; back < 30; ++back) {
    const LocalDate day = today.AddDays(-back);
    GameObject* tile = Find("CalendarTile:" + day.ToString());
    ASSERT_NE(tile, nullptr) << day.ToString();
    const UIImageButton* button = tile->GetComponent<UIImageButton>();
    EXPECT_EQ(button->imageData->ID, DailyId(day));
    EXPECT_EQ(button->doneMark->activeSelf(), back == 3) << day.ToString();
    ++days;
  }
  EXPECT_EQ(days, 30);
  // The list runs from 2 March back to 2 February, which is 29 days back. The day before that, 1
  // February, must have no tile.
  EXPECT_FALSE(Find("CalendarTile:" + today.AddDays(-30).ToString()));
  EXPECT_TRUE(Shown("CalendarTile:2028-02-29")) << "through the leap day";

  Tap("CalendarTile:" + today.AddDays(-1).ToString());
  WaitForScene(kGameScene);
  // A past day's picture opens under its own id and is saved at the same kind of path as a library
  // picture. That is why the file written above could mark its calendar tile.
  EXPECT_EQ(PersistentData::Instance()->imageData->ID, DailyId(today.AddDays(-1)));
  EXPECT_EQ(PersistentData::Instance()->textureSavePath, SavedPath(DailyId(today.AddDays(-1))));
}

TEST_F(ComeBackTest, AFinishedCataloguePictureKeepsItsDoneMarkAfterARestart) {
  Frames(1);
  const std::string id = Catalogue().GetCategory("Animals")->imageIDs.front();
  // Decoding through the record would fill its texture and defeat the null check on the tile
  // further down.
  const RasterPtr picture = AssetRaster(id);
  ASSERT_TRUE(picture);
  // What an earlier run left: the picture finished by painting.
  WriteProgress(SavedPath(id), *picture, AllPainted(*picture));
  ReachMenu();
  BringIntoView("AnimalsTab", "TabScroll");
  Run("tap @AnimalsTab\nwait 3\n");
  GameObject* tile = Find("Tile:" + id);
  ASSERT_TRUE(tile && tile->activeInHierarchy());
  const UIImageButton* button = tile->GetComponent<UIImageButton>();
  EXPECT_EQ(button->imageData->texture, nullptr) << "the picture itself is not decoded for its mark";
  EXPECT_TRUE(button->doneMark->activeInHierarchy());
  EXPECT_FALSE(button->progressMark->activeSelf()) << "a finished picture shows no bar";
  EXPECT_TRUE(button->IsFinished());
}

TEST_F(ComeBackTest, TheLibraryKeepsItsTabAndScrollWhenThePlayerComesBackFromAPicture) {
  ReachMenu();
  BringIntoView("AnimalsTab", "TabScroll");
  Run("tap @AnimalsTab\nwait 3\n");
  // The swipe, then long enough for the page to come to rest.
  Run("down 270 800\nmove 270 600\nmove 270 400\nmove 270 300\nup 270 300\nwait 400\n");
  GameObject* scroll = Find("AnimalsPage")->Find("Scroll");
  ScrollRect* view = scroll->GetComponent<ScrollRect>();
  const float scrolled = view->content->anchoredPosition().y;
  // Without a real scroll, a page that simply reopened at its top would also pass the comparison
  // at the end.
  ASSERT_GT(scrolled, 100.0f) << "the swipe moved the page";
  // A tile wholly in view that opens at once.
  const Rect area = RectTransform::Of(*scroll)->ScreenRect(nullptr);
  GameObject* target = nullptr;
  // The tap goes to a point on the screen, so the tile has to lie wholly between the top and
  // bottom of the view. A locked tile is passed over because it would not open the game at once.
  for (const auto& tile : Find("AnimalsPage")->GetComponent<ImageContentFiller>()->uIImageButtons) {
    const Rect r = RectTransform::Of(tile->gameObject())->ScreenRect(nullptr);
    if (!tile->imageData->locked && r.yMin() > area.yMin() && r.yMax() < area.yMax()) {
      target = &tile->gameObject();
      break;
    }
  }
  ASSERT_NE(target, nullptr);
  const std::string targetName = target->name();  // the object goes with the menu
  Run("tap " + ScriptPointOf(*target) + "\n");
  WaitForScene(kGameScene);
  Tap("BackButton");
  WaitForScene(kMenuScene);
  Frames(10);
  ASSERT_TRUE(Shown("AnimalsPage"));
  EXPECT_TRUE(Find("AnimalsTab")->GetComponent<ToggleButton>()->isOn());
  // The menu was built anew, so the earlier `view` and `target` pointers belong to objects that
  // are gone. Everything is looked up again by name, and only the copied name and offset are
  // carried over.
  ScrollRect* again = Find("AnimalsPage")->Find("Scroll")->GetComponent<ScrollRect>();
  EXPECT_NEAR(again->content->anchoredPosition().y, scrolled, 1.0f) << "the same rows in view";
  GameObject* back = Find("AnimalsPage")->Find(targetName);
  EXPECT_TRUE(back && back->activeInHierarchy());
}

TEST_F(ComeBackTest, FinishingAPictureStartsTheStreakAndTellsTheFirstMilestoneOnce) {
  clock->Set(D("2027-06-15"), 20 * 3600.0);
  ReachMenu();
  EXPECT_EQ(Find("StreakLabel")->GetComponent<Text>()->text(), "0");
  Tap("Tile:" + std::string(kSamplePictureId));
  WaitForScene(kGameScene);
  // At least one painted cell is needed: a picture finished with nothing painted starts no streak
  // and reaches no milestone.
  PaintOneCell();
  FinishNow();
  EXPECT_EQ(Find("StreakLabel")->GetComponent<Text>()->text(), "1");
  // Finished at once, its finished copy under a new name in Completed: the
  // catalogue tile knows it from the milestone book.
  const UIImageButton* cottage = Find("Tile:" + std::string(kSamplePictureId))->GetComponent<UIImageButton>();
  EXPECT_TRUE(cottage->doneMark->activeInHierarchy());
  ASSERT_TRUE(Shown("MilestoneBanner"));
  EXPECT_NE(Find("MilestoneText")->GetComponent<Text>()->text().find("first picture"), std::string::npos);
  Tap("MyWorksButton");  // the banner takes no tap
  Frames(3);
  EXPECT_TRUE(Shown("MyWorksScreen"));
  Frames(60 * 5);
  EXPECT_FALSE(Shown("MilestoneBanner")) << "a short message";

  Tap("LibraryButton");
  Frames(3);
  Tap("MilestonesButton");
  Frames(3);
  // A reached milestone shows a word, an unreached one its count. One finished picture therefore
  // completes the first and reads as 1 in the other two.
  EXPECT_EQ(Find("Milestone:first")->Find("State")->GetComponent<Text>()->text(), "Reached");
  EXPECT_EQ(Find("Milestone:finished-10")->Find("State")->GetComponent<Text>()->text(), "1 of 10");
  EXPECT_EQ(Find("Milestone:streak-7")->Find("State")->GetComponent<Text>()->text(), "1 of 7");
  // The search below matches raw text, so it depends on the file having no space after the colon
  // as well as on the date.
  const auto file = Files::ReadAllText(DataFolder::Path() / "milestones.json");
  ASSERT_TRUE(file);
  EXPECT_NE(file->find("\"lastDay\":\"2027-06-15\""), std::string::npos) << *file;

  // Told once: back in the menu again, no banner.
  engine.LoadScene(kMenuScene);
  WaitForScene(kMenuScene);
  EXPECT_FALSE(Shown("MilestoneBanner"));
  // Two days later, without a picture in between, the streak is gone.
  clock->Set(D("2027-06-17"), 9 * 3600.0);
  // Nothing reopens the menu here; the running one has to take up the new date by itself, so it
  // gets time before the label is read.
  Frames(3);
  WaitForScene(kMenuScene);
  EXPECT_EQ(Find("StreakLabel")->GetComponent<Text>()->text(), "0");
}

TEST_F(ComeBackTest, FinishNowWithNothingPaintedKeepsItsCopyButCountsForNothing) {
  clock->Set(D("2027-06-15"), 20 * 3600.0);
  ReachMenu();
  Tap("Tile:" + std::string(kSamplePictureId));
  WaitForScene(kGameScene);
  // The steps of FinishNow are written out because the card's title must be read before Done
  // closes it.
  Tap("FinishNowButton");
  Frames(2);
  Tap("FinishButton");
  Frames(2);
  EXPECT_EQ(Find("FinishScreen")->Find("Title")->GetComponent<Text>()->text(), "Nothing painted");
  Tap("ConfirmButton");
  WaitForScene(kMenuScene);
  // The finished copy is written as always ...
  EXPECT_EQ(Files::ListFiles(PersistentData::Instance()->COMPLETED_PATH).size(), 1u);
  // ... but no picture was finished: no streak, no message, no done mark.
  EXPECT_EQ(Find("StreakLabel")->GetComponent<Text>()->text(), "0");
  EXPECT_FALSE(Shown("MilestoneBanner"));
  EXPECT_FALSE(Find("Tile:" + std::string(kSamplePictureId))->GetComponent<UIImageButton>()->doneMark->activeInHierarchy());
  Tap("MilestonesButton");
  Frames(3);
  EXPECT_EQ(MilestoneState("first"), "0 of 1");
}

TEST_F(ComeBackTest, APictureFinishedNowAgainAndAgainCountsOnceForTheMilestonesAndTheStreak) {
  clock->Set(D("2027-06-15"), 20 * 3600.0);
  ReachMenu();
  Tap("Tile:" + std::string(kSamplePictureId));
  WaitForScene(kGameScene);
  // Painting one cell and going back leaves a work in progress, which gives My works the entry
  // that the loop opens each time.
  PaintOneCell();
  Tap("BackButton");
  WaitForScene(kMenuScene);
  const std::string work = "Work:" + std::string(kSamplePictureId) + ".jpg";
  // Finished now from My works, again and again, one day and the next.
  for (int visit = 0; visit < 3; ++visit) {
    // Visits 0 and 1 fall on the 15th and visit 2 on the 16th, which covers a repeat on the same
    // day and one on the next. Each round starts and ends in the menu.
    if (visit == 2) {
      clock->Set(D("2027-06-16"), 9 * 3600.0);
      Frames(3);
      WaitForScene(kMenuScene);
    }
    Tap("MyWorksButton");
    Frames(3);
    Tap(work);
    Frames(2);
    Tap("ContinueButton");
    WaitForScene(kGameScene);
    FinishNow();
  }
  // Each finish-now keeps its copy in Completed; the work stays in progress.
  EXPECT_EQ(Files::ListFiles(PersistentData::Instance()->COMPLETED_PATH).size(), 3u);
  // The saved work must outlive the finishes, since each visit opens it again from My works.
  EXPECT_TRUE(Files::Exists(SavedPath(kSamplePictureId)));
  Tap("LibraryButton");
  Frames(3);
  EXPECT_EQ(Find("StreakLabel")->GetComponent<Text>()->text(), "1") << "finishing it again on the 16th is no new day";
  Tap("MilestonesButton");
  Frames(3);
  EXPECT_EQ(MilestoneState("first"), "Reached");
  EXPECT_EQ(MilestoneState("finished-10"), "1 of 10");
}

TEST_F(ComeBackTest, ThePerCentReadsTheSameInTheTopBarOnTheTileInTheQuestionAndOnTheCard) {
  ReachMenu();
  const std::string tile = "Tile:" + std::string(kSamplePictureId);
  Tap(tile);
  WaitForScene(kGameScene);
  const auto text = [&](GameObject* object) {
    EXPECT_TRUE(object);
    return object ? object->GetComponent<Text>()->text() : std::string();
  };
  EXPECT_EQ(text(Find("TopBar")->Find("Progress")), "0 %") << "nothing painted yet";
  PaintOneCell();  // one cell of a 48 x 48 picture: less than a whole per cent
  Frames(2);
  // If every cell counts, one of 2304 is about 0.04 per cent, which plain rounding would show as
  // 0. Once something is painted the text has to say 1.
  EXPECT_EQ(text(Find("TopBar")->Find("Progress")), "1 %");
  Tap("BackButton");
  WaitForScene(kMenuScene);
  EXPECT_EQ(text(Find(tile)->Find("Percent")), "1 %");
  // The picture now has a saved start, so the same tile brings up a question instead of opening
  // the game straight away.
  Tap(tile);
  Frames(2);
  EXPECT_EQ(text(Find("ContinuePopup")->Find("Note")), "You have coloured 1 % of it.");
  Tap("ContinueButton");
  WaitForScene(kGameScene);
  EXPECT_EQ(text(Find("TopBar")->Find("Progress")), "1 %");
  Tap("FinishNowButton");
  Frames(2);
  Tap("FinishButton");
  Frames(2);
  EXPECT_EQ(text(Find("FinishScreen")->Find("Title")), "Finished at 1 %");
}

class TileProgressTest : public ComeBackTest {
 protected:
  // BringIntoView is written for a screen 960 high, so it does not fit the tests of this fixture.
  TileProgressTest() : ComeBackTest(SceneOptions{}, 1080, 1920) {}
};

TEST_F(TileProgressTest, AHalfPaintedWorkShowsItsPerCentAsABarOnItsTileInTheLibraryAndMyWorks) {
  const RasterPtr cottage = MakeSamplePicture();
  CompletedData flags = AllPainted(*cottage);
  // Clears the rows from the middle up. In a column of 48 cells, 0 to 23 stay painted and 24 to 47
  // do not.
  for (auto& column : flags)
    for (std::size_t y = column.size() / 2; y < column.size(); ++y) column[y] = false;
  const PaintedCount painted = CountPainted(*cottage, flags);
  // The share must be well away from both ends, so that the bar has a clear stretch of each colour
  // to measure.
  ASSERT_GT(painted.Percent(), 20);
  ASSERT_LT(painted.Percent(), 80);
  // SavedPath reads the PersistentData instance, which needs this frame to exist.
  Frames(1);
  WriteProgress(SavedPath(kSamplePictureId), *cottage, flags);
  ReachMenu();

  // Only one work has been saved, so the first Percent and the first Track in the dump are taken
  // as belonging to its tile. The place goes into the file name, which keeps the two screenshots
  // apart.
  auto checkBar = [&](const std::string& where) {
    const nlohmann::json dump = Dump();
    const nlohmann::json* percent = Object(dump, "Percent");
    ASSERT_TRUE(percent) << where;
    EXPECT_EQ((*percent)["text"], painted.PercentText()) << where;
    const nlohmann::json* track = Object(dump, "Track");
    ASSERT_TRUE(track) << where;
    const auto shot = std::filesystem::path(DataFolder::Path()) / ("bar-" + where + ".png");
    Run("shot " + shot.string() + "\n");
    std::string error;
    const RasterPtr image = ImageCodec::DecodeFile(shot, 0, &error);
    ASSERT_TRUE(image) << error;
    const int x0 = static_cast<int>((*track)["rect"][0].get<float>());
    const int width = static_cast<int>((*track)["rect"][2].get<float>());
    const int yTop = static_cast<int>((*track)["rect"][1].get<float>() + (*track)["rect"][3].get<float>() * 0.5f);
    const int row = image->height() - 1 - yTop;  // the raster's row 0 is the bottom
    int accent = 0, muted = 0, firstAccent = -1, lastAccent = -1;
    for (int x = x0; x < x0 + width; ++x) {
      const Color c = image->GetPixel(x, row);
      // A pixel near neither colour, such as a blended one at an edge, is left out of both counts.
      if (Distance(c, Theme::kAccent) < 0.06f) {
        ++accent;
        if (firstAccent < 0) firstAccent = x;
        lastAccent = x;
      } else if (Distance(c, Theme::kSurfaceMuted) < 0.06f) {
        ++muted;
      }
    }
    // Up to a tenth of the width may match neither colour. More than that means the bar is not
    // where the dump puts it, and the share below would mean nothing.
    ASSERT_GT(accent + muted, width * 9 / 10) << where << ": the bar is there";
    // With 200 counted pixels and 50 per cent painted, 94 to 106 of them may have the accent
    // colour.
    EXPECT_NEAR(static_cast<float>(accent) / static_cast<float>(accent + muted), painted.Percent() / 100.0f, 0.03f)
        << where;
    // With no accent pixel at all, firstAccent stays -1 and passes here, but the share check above
    // has already failed.
    EXPECT_LT(firstAccent - x0, 8) << where << ": filled from the left";
    // The span from first to last equals the count only if there is no gap: 40 to 99 has to hold
    // 60 accent pixels.
    EXPECT_EQ(lastAccent - firstAccent + 1, accent) << where << ": in one piece";
  };
  checkBar("library");
  Tap("MyWorksButton");
  Frames(3);
  checkBar("my-works");
}

TEST(DateOptionRunTest, AHeadlessRunOnASetDayShowsThatDaysPictureAndCollections) {
  TempDir data, out;
  const auto script = out.path() / "look.txt";
  const auto dump = out.path() / "menu.json";
  // The write returns an error text, which is empty on success.
  ASSERT_EQ(Files::WriteAllTextAtomic(script, "wait 150\ndump " + dump.string() + "\n"), "");
  // The active toggles are static and outlive a scene, so they are reset before the run and again
  // after it. Otherwise this run and the tests around it would see each other's toggles.
  ToggleButton::currentActives.reset();
  const std::string dataDir = data.path().string(), scriptPath = script.string();
  EXPECT_EQ(RunGameCommandLine({"--data-dir", dataDir, "--date", "2027-10-31", "--headless", "--script", scriptPath}),
            0);
  // The data folder is a TempDir that goes away with this test, so the override must not stay for
  // later tests.
  DataFolder::ClearOverride();
  ToggleButton::currentActives.reset();
  const auto text = Files::ReadAllText(dump);
  ASSERT_TRUE(text);
  const nlohmann::json screen = nlohmann::json::parse(*text);
  std::vector<std::string> names;
  for (const auto& object : screen["objects"]) names.push_back(object["name"].get<std::string>());
  auto has = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
  EXPECT_TRUE(has("HalloweenTab"));
  EXPECT_TRUE(has("AutumnTab"));
  EXPECT_FALSE(has("ChristmasTab"));
  // The run is over, so the expected id is worked out from a catalogue opened here, with the pool
  // built from it.
  const auto catalogue = MakeCatalogue(OpenCatalogueOrLog(CatalogueFolder()));
  EXPECT_TRUE(has("DailyTile:" + DailyPicture::For(DailyPicture::BuildPool(*catalogue), D("2027-10-31"))));
  // February 2027 has 28 days. The run must refuse the date with status 2, where the completed run
  // above returned 0.
  EXPECT_EQ(RunGameCommandLine({"--date", "2027-02-30", "--headless"}), 2) << "not a day";
}

}  // namespace
}  // namespace velmora::testing
