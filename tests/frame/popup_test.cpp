/*
 * Opens and hides three kinds of popup and checks what stays behind: the instance of each type,
 * the text of the info box and the actions of the question. All three are built hidden, so they
 * have to be registered by the singleton pass at boot, not by being shown. The info box tests
 * measure the laid-out glyphs against the label's width. The question's tests follow the order in
 * which an answer runs its action and hides the popup, and how long the actions are kept.
 */
#include "frame/popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/continue_popup.h"
#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "frame_scene.h"
#include "platform/ui/ui.h"

namespace velmora::testing {
namespace {

// Adds nothing to the base. Passing itself as the template argument gives it an Instance apart
// from those of the other popups.
class PlainPopup : public Popup<PlainPopup> {};

// A scene with the popups hidden under a canvas, as the scenes hold them.
class PopupTest : public FrameSceneTest {
 protected:
  void SetUp() override {
    Scene("Popups", [this](velmora::Scene& s) {
      GameObject* canvas = s.CreateRoot("Canvas");
      Widgets::MakeScreenCanvas(*canvas);
      GameObject* plainObject = canvas->CreateChild("Plain");
      plain = plainObject->AddComponent<PlainPopup>();
      plainObject->CreateChild("Content");
      plainObject->SetActive(false);

      RectTransform& boxRect = Widgets::MakeRect(*canvas, "InfoBox", {900, 600});
      box = boxRect.gameObject().AddComponent<InfoBox>();
      Text& label = Widgets::MakeLabel(boxRect.gameObject(), "Message", "", 40.0f, Color::Black(),
                                       TextAnchor::MiddleCenter, {kLabelWidth, 300});
      box->infoText = &label;
      boxRect.gameObject().SetActive(false);

      GameObject* question = canvas->CreateChild("ContinuePopup");
      continuePopup = question->AddComponent<ContinuePopup>();
      question->SetActive(false);
    });
    Boot("Popups");
    Frame();
  }

  // The label is built with this width and the lines are measured against it, so the two cannot
  // drift apart.
  static constexpr float kLabelWidth = 800.0f;
  Ref<PlainPopup> plain;
  Ref<InfoBox> box;
  Ref<ContinuePopup> continuePopup;
};

TEST_F(PopupTest, HiddenPopupsAreTheirTypesInstances) {
  EXPECT_EQ(PlainPopup::Instance(), plain.get());
  EXPECT_EQ(InfoBox::Instance(), box.get());
  EXPECT_EQ(ContinuePopup::Instance(), continuePopup.get());
}

TEST_F(PopupTest, ShowAndHideSwitchTheWholeObject) {
  GameObject& content = *plain->gameObject().child(0);
  // The child's own switch is still on; it is inactive because its parent is. That is why
  // switching the popup alone is enough.
  EXPECT_FALSE(content.activeInHierarchy());
  plain->ShowPopup();
  EXPECT_TRUE(plain->gameObject().activeSelf());
  EXPECT_TRUE(content.activeInHierarchy());
  plain->HidePopup();
  EXPECT_FALSE(plain->gameObject().activeSelf());
  EXPECT_EQ(PlainPopup::Instance(), plain.get()) << "still reachable while hidden";
}

TEST_F(PopupTest, InfoBoxShowsAShortMessageAsItIs) {
  InfoBox::Instance()->Show(InfoMessages::kSavedToAlbum);
  EXPECT_TRUE(box->gameObject().activeSelf());
  EXPECT_EQ(box->infoText->text(), "File saved to album Velmora");
}

// Every message of the info box, long ones broken into lines at blanks:
// nothing is lost and every line fits the label.
TEST_F(PopupTest, InfoBoxBreaksEachMessageIntoLinesThatFit) {
  for (const char* msg : {InfoMessages::kAdNotReady, InfoMessages::kFloodFillAdded, InfoMessages::kMagicFillAdded,
                          InfoMessages::kSavedToAlbum, InfoMessages::kHowToPlay}) {
    box->Show(msg);
    std::string shown = box->infoText->text();
    // With blanks in place of the breaks the text must equal the message, so breaking may swap a
    // blank for a break but not add or drop a character.
    for (char& c : shown)
      if (c == '\n') c = ' ';
    EXPECT_EQ(shown, msg);
    Text& label = *box->infoText;
    // Lays the new text out at once, without a frame, so that the line and glyph data read below
    // belong to this message.
    label.ForceMeshUpdate();
    for (int line = 0; line < label.textInfo().lineCount; ++line) {
      // Starts inside out, so the first visible glyph sets both ends. A line with no visible glyph
      // gives a negative width and passes.
      float left = 1e9f, right = -1e9f;
      for (const auto& ch : label.textInfo().characterInfo) {
        // Blanks are not visible, so one left at a line's end does not count towards the width.
        if (ch.lineNumber != line || !ch.isVisible) continue;
        left = std::min(left, ch.bottomLeft.x);
        right = std::max(right, ch.bottomRight.x);
      }
      EXPECT_LE(right - left, kLabelWidth) << msg << ", line " << line;
    }
  }
  box->Show(InfoMessages::kAdNotReady);
  box->infoText->ForceMeshUpdate();
  EXPECT_GE(box->infoText->textInfo().lineCount, 2) << "the longest message does not fit one line";
}

TEST_F(PopupTest, ContinuePopupOpensAndEachAnswerRunsItsActionBeforeHiding) {
  std::vector<std::string> calls;
  bool shownDuringYes = false;
  continuePopup->Open(
      [&] {
        calls.push_back("yes");
        // Taken while the action runs, because the popup is hidden again by the time Yes returns.
        shownDuringYes = continuePopup->gameObject().activeSelf();
      },
      [&] { calls.push_back("no"); });
  EXPECT_TRUE(continuePopup->gameObject().activeSelf());
  continuePopup->Yes();
  EXPECT_TRUE(shownDuringYes) << "an action that changes the scene finds the popup still shown";
  EXPECT_FALSE(continuePopup->gameObject().activeSelf());
  EXPECT_EQ(calls, (std::vector<std::string>{"yes"}));

  // The actions stay until the next Open.
  continuePopup->No();
  // The popup is already hidden here; the answers do not depend on it being shown.
  continuePopup->Yes();
  EXPECT_EQ(calls, (std::vector<std::string>{"yes", "no", "yes"}));
  // Open replaces both actions, so neither of the first pair can run after this.
  continuePopup->Open([&] { calls.push_back("yes2"); }, [&] { calls.push_back("no2"); });
  continuePopup->No();
  EXPECT_EQ(calls.back(), "no2");
}

TEST_F(PopupTest, AnActionMayOpenThePopupAgain) {
  std::vector<std::string> calls;
  const std::string tag = "first answer";
  continuePopup->Open(
      [&, tag] {
        continuePopup->Open([&] { calls.push_back("second yes"); }, [&] { calls.push_back("second no"); });
        calls.push_back(tag);  // the running action's own state is still there
      },
      [] {});
  continuePopup->Yes();
  EXPECT_EQ(calls, (std::vector<std::string>{"first answer"}));
  // Yes hides after its action returns, so it also hides what the nested Open has just shown. The
  // new actions are kept, which the next Yes proves.
  EXPECT_FALSE(continuePopup->gameObject().activeSelf()) << "hidden after its action, as always";
  continuePopup->Yes();
  EXPECT_EQ(calls.back(), "second yes");
}

}  // namespace
}  // namespace velmora::testing
