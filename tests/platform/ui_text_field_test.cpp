// The one-line text field: focus by a tap, typed text and Backspace,
// the focus ending on Enter or a press elsewhere, and the length bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text_field.h"
#include "ui_test_fixture.h"

namespace velmora::testing {
namespace {

class TextFieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Image& face = Widgets::MakePanel(canvas(), "Field", Color::White());
    Place(face.rectTransform(), 20, 800, 400, 80);
    Text& text = Widgets::MakeLabel(face.gameObject(), "Text", "", 32.0f, Color::Black(), TextAnchor::MiddleLeft, {400, 80});
    text.rectTransform().StretchToParent();
    field = face.gameObject().AddComponent<TextField>();
    field->textLabel = &text;
    field->onValueChanged.Subscribe([this](const std::string& value) { changes.push_back(value); });
  }
  void Type(const std::string& text) {
    input().Type(text);
    Frame();
  }
  void Press(Key key) {
    input().PressKey(key);
    Frame();
  }
  TextField* field = nullptr;
  std::vector<std::string> changes;
};

TEST_F(TextFieldTest, ATapFocusesTheFieldAndTypedTextArrivesInOrder) {
  EXPECT_FALSE(engine().input().textInputWanted());
  Type("lost");
  EXPECT_EQ(field->text(), "") << "nothing arrives without the focus";
  Tap({100, 840});
  EXPECT_TRUE(field->focused());
  EXPECT_TRUE(engine().input().textInputWanted()) << "the platform is asked for text input";
  Type("fo");
  Type("x");
  EXPECT_EQ(field->text(), "fox");
  EXPECT_EQ(field->textLabel->text(), "fox|") << "a caret while focused";
  EXPECT_EQ(changes, (std::vector<std::string>{"fo", "fox"}));
}

TEST_F(TextFieldTest, BackspaceTakesAWholeCharacterAway) {
  Tap({100, 840});
  Type("caf\xC3\xA9");  // é is two bytes
  Press(Key::Backspace);
  EXPECT_EQ(field->text(), "caf");
  Press(Key::Backspace);
  Press(Key::Backspace);
  Press(Key::Backspace);
  Press(Key::Backspace);
  EXPECT_EQ(field->text(), "");
}

TEST_F(TextFieldTest, EnterOrAPressElsewhereEndsTheFocus) {
  Tap({100, 840});
  Press(Key::Enter);
  EXPECT_FALSE(field->focused());
  EXPECT_FALSE(engine().input().textInputWanted());
  Tap({100, 840});
  EXPECT_TRUE(field->focused());
  Tap({300, 200});
  EXPECT_FALSE(field->focused());
  Type("x");
  EXPECT_EQ(field->text(), "");
}

TEST_F(TextFieldTest, TextIsCutToItsLengthNeverInsideACharacter) {
  field->maxLength = 5;
  Tap({100, 840});
  Type("ab\xC3\xA9\xC3\xA9");  // 2 + 2 + 2 bytes
  EXPECT_EQ(field->text(), "ab\xC3\xA9");
  field->SetText("hello world");
  EXPECT_EQ(field->text(), "hello");
}

TEST_F(TextFieldTest, HidingTheFieldEndsItsFocus) {
  Tap({100, 840});
  field->gameObject().SetActive(false);
  EXPECT_FALSE(engine().input().textInputWanted());
  EXPECT_EQ(TextField::Focused(), nullptr);
}

}  // namespace
}  // namespace velmora::testing
