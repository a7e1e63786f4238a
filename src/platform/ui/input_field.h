#pragma once
// A one-line text entry (the skin pack address). A tap focuses it; while focused it takes typed and IME
// text, editing keys, selection (shift + arrows, ctrl+A) and the clipboard (ctrl+C/X/V) from Input each
// frame, and draws its text, selection and a blinking caret through its text component. Everything works
// on whole UTF-8 code points: a Turkish letter is never split.

#include "platform/core/ref.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace engine::ui {

class Text;
class InputCaret;

class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password, Pin };
    enum class EditKey {
        Left,
        Right,
        Home,
        End,
        Backspace,
        Delete,
        Submit,
        Cancel,
        SelectAll,
        Copy,
        Cut,
        Paste
    };

    /// Whatever the limit in letters, the text never holds more bytes than this.
    static constexpr std::size_t kMaxBytes = 4096;

    /// Letters, not bytes. 0 or less means only the byte bound kMaxBytes.
    int characterLimit = 256;
    ContentType contentType = ContentType::Standard;
    /// Shows the text; the field sets its string, scroll offset and clipping.
    Ref<Text> textComponent;
    /// Shown while the text is empty and the field not focused.
    Ref<Text> placeholder;
    UiEvent<const std::string&> onValueChanged;
    /// Editing ended: Enter, Escape, a tap elsewhere or unfocus().
    UiEvent<const std::string&> onEndEdit;
    float caretBlinkRate = 0.85f; ///< blinks per second
    float caretWidth = 3.0f;      ///< local units
    glm::vec4 caretColor{0.1f, 0.1f, 0.12f, 1.0f};
    glm::vec4 selectionColor{0.66f, 0.81f, 1.0f, 0.4f}; ///< drawn over the selected letters

    const char* typeName() const override { return "InputField"; }
    bool runsWhilePaused() const override { return true; }

    const std::string& text() const { return m_text; }
    /// Replaces the text (filtered and cut to the limits) and fires onValueChanged if it changed.
    void setText(std::string_view text);
    void setTextWithoutNotify(std::string_view text);

    bool isFocused() const { return m_focused; }
    /// Focuses the field (caret at the end) and asks Input for text entry.
    void focus();
    /// Ends editing: fires onEndEdit and stops text entry.
    void unfocus();

    /// Inserts text at the caret as if typed, replacing the selection; filtered and cut to the limits.
    void typeText(std::string_view utf8);
    /// One editing key, as the keyboard gives it. `extend` is shift held (arrows, home, end).
    void applyKey(EditKey key, bool extend = false);

    /// Caret and selection, counted in letters (code points) from the start.
    std::size_t caretPosition() const { return m_caret; }
    std::size_t selectionAnchor() const { return m_anchor; }
    void setCaretPosition(std::size_t letters, bool extend = false);
    bool hasSelection() const { return m_caret != m_anchor; }
    std::string selectedText() const;
    /// IME text being composed, shown at the caret, not yet part of the text.
    const std::string& composition() const { return m_composition; }

    /// What the text component shows: the text (masked for passwords) with the composition inserted.
    std::string displayText() const;

    /// The display index of the caret (letters of displayText()).
    std::size_t displayCaret() const;
    /// Whether the blinking caret shows at `time` (unscaled seconds).
    bool caretVisibleAt(double time) const;

    void pointerClick(const PointerEvent& e) override;

protected:
    void update() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    std::string filter(std::string_view utf8, std::size_t insertAt) const;
    /// Cuts `insert` so that the text with it stays within the letter and byte limits.
    std::string fitToLimits(const std::string& insert) const;
    void eraseSelection();
    void changed();
    void readInput();
    void keepCaretVisible();
    void updateTextComponent();
    void ensureCaretGraphic();
    std::string clipboard() const;
    void setClipboard(const std::string& text);

    std::string m_text;
    std::string m_composition;
    std::string m_localClipboard; ///< used when there is no Input service (scripts, tests)
    std::size_t m_caret = 0;      ///< letters
    std::size_t m_anchor = 0;     ///< letters; the other end of the selection
    bool m_focused = false;
    double m_focusTime = 0;         ///< the caret blinks from here
    std::uint64_t m_focusFrame = 0; ///< the frame the field was focused in
    float m_scroll = 0;             ///< how far the text is moved left to keep the caret in view
    Ref<InputCaret> m_caretGraphic; ///< made on first use under the text component
};

} // namespace engine::ui
