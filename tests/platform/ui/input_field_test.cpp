/*
 * Types, deletes, selects, pastes and taps in one input field and checks its text, caret, events
 * and drawing. The fixture's constructor builds an event system, a canvas and the field, records
 * changed and finished texts in two lists, and steps the engine once. Text and keys sent through
 * the input reach the field only while it has focus, so those tests tap it first. setText and
 * typeText are called on the field itself and need no focus. The helpers step the engine after
 * sending input, so a test can check the result straight away.
 */
#include "ui_fixture.h"

#include "platform/ui/utf8.h"

#include <gtest/gtest.h>

namespace engine::ui::test {
namespace {

class InputFieldTest : public ::testing::Test {
protected:
    InputFieldTest() {
        f.build.eventSystem();
        canvas = &f.canvasObject();
        field =
            &f.build.inputField(*canvas, "Adres", UiRect::centered({0, 200}, {1200, 90}), "Adres giriniz");
        field->onValueChanged.add("Probe.Changed", [this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.add("Probe.EndEdit", [this](const std::string& s) { ended.push_back(s); });
        f.engine.step();
    }
    // The field is centred 200 above the screen's middle and is 1200 × 90, so it spans y 695 … 785
    // and this tap hits its centre.
    void focusByTap() { f.tap({960, 740}); }
    void type(const std::string& s) {
        f.input.injectText(s);
        f.engine.step();
    }
    // Ctrl is held around the key press and let go before the last step, so text typed next does
    // not arrive with Ctrl still down.
    void withCtrl(Key k) {
        f.input.holdKey(Key::Ctrl, true);
        f.key(k);
        f.input.holdKey(Key::Ctrl, false);
        f.engine.step();
    }

    // Before the engine: its shutdown ends the editing and so writes here.
    std::vector<std::string> changes;
    std::vector<std::string> ended;
    UiFixture f;
    GameObject* canvas = nullptr;
    InputField* field = nullptr;
};

TEST_F(InputFieldTest, ATapFocusesAndTypedTextArrives) {
    EXPECT_FALSE(field->isFocused());
    type("yok");
    EXPECT_EQ(field->text(), "") << "typing reaches only a focused field";
    focusByTap();
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(f.input.textInputActive());
    type("https://örnek.com.tr/şişli");
    EXPECT_EQ(field->text(), "https://örnek.com.tr/şişli");
    EXPECT_EQ(changes.back(), field->text());
    EXPECT_EQ(field->textComponent->text, field->text());
    EXPECT_FALSE(field->placeholder->enabled()) << "the hint hides once there is text";
}

TEST_F(InputFieldTest, EditingMovesByWholeLetters) {
    focusByTap();
    type("aşb");
    // Three letters but four bytes: the caret counts letters, not bytes.
    EXPECT_EQ(field->caretPosition(), 3u);
    f.key(Key::Left);
    EXPECT_EQ(field->caretPosition(), 2u);
    // The caret stands between ş and b, so ş goes and the caret ends up behind the a, where the ğ
    // is then typed.
    f.key(Key::Backspace);
    EXPECT_EQ(field->text(), "ab") << "backspace took the whole ş, both bytes";
    EXPECT_EQ(field->caretPosition(), 1u);
    type("ğ");
    EXPECT_EQ(field->text(), "ağb");
    f.key(Key::Home);
    // Delete takes the letter after the caret, here the a, and leaves the caret at the start.
    f.key(Key::Delete);
    EXPECT_EQ(field->text(), "ğb");
    f.key(Key::End);
    // Two letters are left, so the third backspace meets an empty text.
    f.key(Key::Backspace);
    f.key(Key::Backspace);
    f.key(Key::Backspace);
    EXPECT_EQ(field->text(), "") << "backspace at the start does nothing";
    EXPECT_EQ(field->caretPosition(), 0u);
}

TEST_F(InputFieldTest, SelectionWithShiftAndTheClipboard) {
    focusByTap();
    type("İzmir Şehir");
    f.input.holdKey(Key::Shift, true);
    // Five steps left from the end cover the five letters of "Şehir", with the selection's other
    // end staying behind the last one.
    for (int i = 0; i < 5; ++i)
        f.key(Key::Left);
    f.input.holdKey(Key::Shift, false);
    EXPECT_EQ(field->selectedText(), "Şehir");
    withCtrl(Key::C);
    EXPECT_EQ(f.input.clipboard(), "Şehir");
    type("Merkez");
    EXPECT_EQ(field->text(), "İzmir Merkez") << "typing replaces the selection";
    withCtrl(Key::A);
    withCtrl(Key::X);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(f.input.clipboard(), "İzmir Merkez");
    // The first paste fills the emptied field and leaves the caret at its end, so the second is
    // added behind it.
    withCtrl(Key::V);
    withCtrl(Key::V);
    EXPECT_EQ(field->text(), "İzmir Merkezİzmir Merkez");
}

TEST_F(InputFieldTest, LimitsCountLettersAndPasteIsCut) {
    field->characterLimit = 5;
    focusByTap();
    type("ğğğğğğğ");
    EXPECT_EQ(field->text(), "ğğğğğ") << "five letters, ten bytes";

    field->setText("");
    field->characterLimit = 8;
    // The field kept its focus through setText, so typing still arrives. With three of eight
    // letters used, only five of the eight pasted ones fit.
    type("abc");
    f.input.setClipboard("şşşşşşşş");
    withCtrl(Key::V);
    EXPECT_EQ(field->text(), "abcşşşşş");

    field->characterLimit = 0;
    // 6000 letters of one byte each, more than the bound lets through.
    field->setText(std::string(3000, 'x') + std::string(3000, 'y'));
    EXPECT_EQ(field->text().size(), InputField::kMaxBytes) << "0 still has the byte bound";
    field->setText("");
    std::string many;
    for (int i = 0; i < 3000; ++i)
        many += "ş";
    // Again 6000 bytes, now in letters of two. The exact size below can only be met while
    // kMaxBytes is even, as a letter is kept whole or dropped.
    field->typeText(many);
    EXPECT_EQ(field->text().size(), InputField::kMaxBytes);
    EXPECT_EQ(utf8::sanitize(field->text()), field->text()) << "never a split letter at the cut";
}

TEST_F(InputFieldTest, ContentTypesFilterWhatIsTyped) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    // The number filters look at what is already there as well as at the new letter: "-12a3-4"
    // keeps its leading minus and loses the later one, and "3.1.4" keeps its first point only.
    // Standard drops the line break and the tab, and Alphanumeric drops the ç.
    const Case cases[] = {
        {InputField::ContentType::Standard, "a\nb\tç", "abç"},
        {InputField::ContentType::IntegerNumber, "-12a3-4", "-1234"},
        {InputField::ContentType::DecimalNumber, "3.1.4", "3.14"},
        {InputField::ContentType::Alphanumeric, "ab-ç9", "ab9"},
        {InputField::ContentType::Pin, "12ab34", "1234"},
    };
    for (const Case& c : cases) {
        field->contentType = c.type;
        field->setText("");
        field->typeText(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
    }
    field->contentType = InputField::ContentType::Password;
    field->setText("gizli");
    EXPECT_EQ(field->displayText(), "*****");
}

TEST_F(InputFieldTest, EditingEndsWithEnterOrATapElsewhere) {
    focusByTap();
    type("34");
    f.key(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(f.input.textInputActive());
    EXPECT_EQ(ended, (std::vector<std::string>{"34"}));
    focusByTap();
    // This point is well outside the field. Nothing was typed this time, yet the end of editing is
    // still reported, so the list grows to two.
    f.tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, TheCaretBlinksWhileFocused) {
    EXPECT_FALSE(field->caretVisibleAt(0.0));
    focusByTap();
    const double start = f.engine.time().unscaledTime();
    // The blink rate is in full cycles per second, and the caret shows for the first half of each.
    // At a rate of 1 it would be visible until 0.5 s, hidden until 1 s and then visible again. The
    // checks keep 0.01 s away from each switch.
    const double half = 0.5 / double(field->caretBlinkRate);
    EXPECT_TRUE(field->caretVisibleAt(start + half - 0.01));
    EXPECT_FALSE(field->caretVisibleAt(start + half + 0.01));
    EXPECT_TRUE(field->caretVisibleAt(start + 2 * half + 0.01));

    // Drawn as a thin bar in the caret colour at the start of the empty text.
    f.engine.step();
    UiDrawList list;
    f.ui.buildDrawList(f.scene(), list, f.input.screenSize());
    const glm::u8vec4 caretColour{245, 247, 250, 255};
    bool found = false;
    // The caret is recognised as a quad without a texture in the caret colour; glyphs always carry
    // the atlas texture. Vertices 0 and 2 are opposite corners, so their x distance is the bar's
    // width.
    for (const auto& c : list.commands)
        for (std::size_t i = 0; i + 5 < c.vertices.size(); i += 6)
            if (c.vertices[i].color == caretColour && c.texture == nullptr) {
                found = true;
                EXPECT_NEAR(c.vertices[i + 2].position.x - c.vertices[i].position.x, field->caretWidth,
                            1e-3f);
            }
    // The frame drawn may fall in either half of the blink, so the quad must be there exactly when
    // the field says the caret shows.
    EXPECT_EQ(found, field->caretVisibleAt(f.engine.time().unscaledTime()));
}

TEST_F(InputFieldTest, ATapPutsTheCaretNearestTheFinger) {
    focusByTap();
    type("İstanbul");
    f.engine.step();
    const auto& stops = field->textComponent->layout().stops;
    // Eight letters have nine places for a caret: one before each letter and one after the last.
    ASSERT_EQ(stops.size(), 9u);
    const RectTransform& rt = *field->textComponent->rectTransform();
    // The stops count from the left edge of the text's rectangle, hence the added minimum before
    // converting to screen pixels. One unit right of stop 3 is still nearer to it than to stop 4.
    const glm::vec2 between3and4 = rt.localToScreen(rt.rect().min + glm::vec2(stops[3].x + 1, 20));
    f.tap(between3and4);
    EXPECT_EQ(field->caretPosition(), 3u);
}

} // namespace
} // namespace engine::ui::test
