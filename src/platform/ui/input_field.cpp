/*
 * Edits one line of UTF-8 text. The caret and the anchor count letters, not bytes, and the
 * selection is what lies between them; they are turned into byte offsets only where the string is
 * cut or filled. New text passes the content filter and then the limits before it is stored,
 * whether it is typed, pasted or set by the game. While the field is focused, update() feeds it
 * typed text and keys, and lateUpdate() then works out the scroll and hands the string to show to
 * the text component.
 */
#include "platform/ui/input_field.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_caret.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/utf8.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

constexpr const char* kCaretObjectName = "Caret";

bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

bool isAsciiAlnum(char32_t c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// One byte per letter, so in a masked string a letter index is also a byte offset; displayText()
// relies on that.
std::string mask(std::size_t letters) {
    return std::string(letters, '*');
}

} // namespace

// Drops what the content type does not allow and keeps the rest. It judges signs and points
// against m_text too, so text about to be replaced must be removed before the call. For a decimal
// number, "-1.5.2" put into an empty field gives "-1.52": the minus is at position 0 and the
// second point is refused.
std::string InputField::filter(std::string_view utf8In, std::size_t insertAt) const {
    std::string out;
    std::size_t position = insertAt; // letters before the next accepted one
    bool hasPoint = m_text.find('.') != std::string::npos;
    const bool hasMinus = !m_text.empty() && m_text.front() == '-';
    for (std::size_t pos = 0; pos < utf8In.size();) {
        const char32_t c = utf8::next(utf8In, pos);
        // Control characters (line breaks included) never enter a one-line field.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            continue;
        bool accept = true;
        switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            break;
        case ContentType::IntegerNumber:
            accept = isDigit(c) || (c == '-' && position == 0 && !hasMinus);
            break;
        case ContentType::DecimalNumber:
            accept = isDigit(c) || (c == '-' && position == 0 && !hasMinus) || (c == '.' && !hasPoint);
            if (c == '.' && accept)
                hasPoint = true;
            break;
        case ContentType::Alphanumeric:
            accept = isAsciiAlnum(c);
            break;
        case ContentType::Pin:
            accept = isDigit(c);
            break;
        }
        if (!accept)
            continue;
        utf8::append(out, c);
        ++position;
    }
    return out;
}

// Cuts the insertion to the room left, in letters and in bytes, whichever runs out first. With a
// limit of 8 and 6 letters present, 2 more fit. A characterLimit of 0 or below leaves only the
// byte limit.
std::string InputField::fitToLimits(const std::string& insert) const {
    const std::size_t have = utf8::length(m_text);
    std::size_t letters = std::string::npos;
    if (characterLimit > 0)
        letters = std::size_t(characterLimit) > have ? std::size_t(characterLimit) - have : 0;
    const std::size_t bytes = kMaxBytes > m_text.size() ? kMaxBytes - m_text.size() : 0;
    return std::string(utf8::prefix(insert, letters, bytes));
}

void InputField::setTextWithoutNotify(std::string_view text) {
    // The filter and the limits look at m_text, so the old text has to be gone first; its length
    // or its decimal point would otherwise count against the new one.
    m_text.clear();
    m_text = fitToLimits(filter(utf8::sanitize(text), 0));
    const std::size_t n = utf8::length(m_text);
    // A shorter text may end before the caret or the anchor, and both must stay within it.
    m_caret = std::min(m_caret, n);
    m_anchor = std::min(m_anchor, n);
}

// Compares the stored results, after filtering and cutting, so a text that comes out the same
// notifies nobody.
void InputField::setText(std::string_view text) {
    const std::string before = m_text;
    setTextWithoutNotify(text);
    if (m_text != before)
        changed();
}

// Call this once the text and the caret are settled, because listeners run inside it. Restarting
// the blink keeps the caret visible right after an edit.
void InputField::changed() {
    m_focusTime = attached() ? engine().time().unscaledTime() : 0.0;
    onValueChanged.invoke(m_text);
}

// The anchor may lie on either side of the caret, hence the min and max. In "héllo", letters 1 to
// 3 are bytes 1 to 4, as the é takes two.
std::string InputField::selectedText() const {
    const std::size_t from = std::min(m_caret, m_anchor);
    const std::size_t to = std::max(m_caret, m_anchor);
    const std::size_t a = utf8::offsetOf(m_text, from);
    const std::size_t b = utf8::offsetOf(m_text, to);
    return m_text.substr(a, b - a);
}

// Leaves the notification to the caller, so that replacing a selection reports one change and not
// two.
void InputField::eraseSelection() {
    if (!hasSelection())
        return;
    const std::size_t from = std::min(m_caret, m_anchor);
    const std::size_t to = std::max(m_caret, m_anchor);
    const std::size_t a = utf8::offsetOf(m_text, from);
    const std::size_t b = utf8::offsetOf(m_text, to);
    m_text.erase(a, b - a);
    m_caret = m_anchor = from;
}

void InputField::typeText(std::string_view utf8In) {
    if (!interactable)
        return;
    const bool hadSelection = hasSelection();
    // Erasing first frees the room, sign or point that the selection held. With a limit of 4 and
    // "34" selected in "1234", typing "567" gives "1256".
    eraseSelection();
    const std::string insert = fitToLimits(filter(utf8::sanitize(utf8In), m_caret));
    // If nothing of the input is accepted but a selection was erased, the text has still changed
    // and listeners must hear of it.
    if (insert.empty() && !hadSelection)
        return;
    m_text.insert(utf8::offsetOf(m_text, m_caret), insert);
    m_caret += utf8::length(insert);
    m_anchor = m_caret;
    changed();
}

// Clamps to the end of the text, so callers may pass a position beyond it. With extend the anchor
// stays and the selection grows or shrinks; without it the selection is dropped.
void InputField::setCaretPosition(std::size_t letters, bool extend) {
    m_caret = std::min(letters, utf8::length(m_text));
    if (!extend)
        m_anchor = m_caret;
    if (attached())
        m_focusTime = engine().time().unscaledTime();
}

void InputField::applyKey(EditKey key, bool extend) {
    const std::size_t length = utf8::length(m_text);
    const bool password = contentType == ContentType::Password || contentType == ContentType::Pin;
    switch (key) {
    case EditKey::Left:
        // Without extend, an arrow collapses a selection to its edge on that side instead of
        // moving one letter on.
        if (hasSelection() && !extend)
            setCaretPosition(std::min(m_caret, m_anchor));
        else
            setCaretPosition(m_caret > 0 ? m_caret - 1 : 0, extend);
        break;
    case EditKey::Right:
        if (hasSelection() && !extend)
            setCaretPosition(std::max(m_caret, m_anchor));
        else
            setCaretPosition(m_caret + 1, extend);
        break;
    case EditKey::Home:
        setCaretPosition(0, extend);
        break;
    case EditKey::End:
        setCaretPosition(length, extend);
        break;
    case EditKey::Backspace:
        if (hasSelection()) {
            eraseSelection();
            changed();
        } else if (m_caret > 0) {
            // Selects the one letter before the caret and erases it, which also puts the caret in
            // its place.
            m_anchor = m_caret - 1;
            eraseSelection();
            changed();
        }
        break;
    case EditKey::Delete:
        if (hasSelection()) {
            eraseSelection();
            changed();
        } else if (m_caret < length) {
            // The same with the letter after the caret; the caret stays, since erasing goes back
            // to the lower end.
            m_anchor = m_caret + 1;
            eraseSelection();
            changed();
        }
        break;
    // Both end the editing and keep the text as it stands; Cancel does not bring back an earlier
    // one.
    case EditKey::Submit:
    case EditKey::Cancel:
        unfocus();
        break;
    case EditKey::SelectAll:
        m_anchor = 0;
        m_caret = length;
        break;
    case EditKey::Copy:
        // Masked content is not copied or cut to the clipboard.
        if (hasSelection() && !password)
            setClipboard(selectedText());
        break;
    case EditKey::Cut:
        if (hasSelection() && !password && interactable) {
            setClipboard(selectedText());
            eraseSelection();
            changed();
        }
        break;
    case EditKey::Paste:
        // Pasting takes the same way as typing, so the filter, the limits and the interactable
        // check apply to it.
        typeText(clipboard());
        break;
    }
}

// Without an engine or an input system the field falls back to a clipboard of its own, so copy and
// paste still work within it.
std::string InputField::clipboard() const {
    if (attached())
        if (const Input* input = engine().find<Input>())
            return input->clipboard();
    return m_localClipboard;
}

void InputField::setClipboard(const std::string& text) {
    if (attached())
        if (Input* input = engine().find<Input>()) {
            input->setClipboard(text);
            return;
        }
    m_localClipboard = text;
}

void InputField::focus() {
    if (m_focused || !acceptsPointer())
        return;
    // Set before the event system is told, so that a nested call to focus() returns at once.
    m_focused = true;
    m_focusTime = engine().time().unscaledTime();
    m_focusFrame = engine().time().frameCount();
    m_caret = m_anchor = utf8::length(m_text);
    if (EventSystem* es = EventSystem::current(scene()))
        es->setFocus(this);
    if (Input* input = engine().find<Input>())
        input->startTextInput();
}

// Ends the editing once per focus: the flag is cleared first, so a nested call does nothing and
// onEndEdit is not sent twice. A composition still open is dropped and does not reach the text.
void InputField::unfocus() {
    if (!m_focused)
        return;
    m_focused = false;
    m_composition.clear();
    m_anchor = m_caret;
    if (Input* input = engine().find<Input>())
        input->stopTextInput();
    // Gives up the focus only while it is still this field's; another field may have taken it
    // already.
    if (EventSystem* es = EventSystem::current(scene()); es && es->focusedField() == this)
        es->setFocus(nullptr);
    // Last, when the state is complete, so a listener may focus the field again.
    onEndEdit.invoke(m_text);
}

// The caret's place in the string shown, where an open composition sits before it.
std::size_t InputField::displayCaret() const {
    return m_caret + utf8::length(m_composition);
}

bool InputField::caretVisibleAt(double time) const {
    if (!m_focused)
        return false;
    if (caretBlinkRate <= 0)
        return true;
    const double period = 1.0 / double(caretBlinkRate);
    // The caret shows during the first half of each period, counted from the last edit or caret
    // move: at a rate of 2 the period is 0.5 s, with 0.25 s on and 0.25 s off.
    return std::fmod(std::max(0.0, time - m_focusTime), period) < period * 0.5;
}

std::string InputField::displayText() const {
    const bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
    std::string shown = masked ? mask(utf8::length(m_text)) : m_text;
    if (!m_composition.empty())
        shown.insert(masked ? m_caret : utf8::offsetOf(m_text, m_caret), m_composition);
    return shown;
}

void InputField::readInput() {
    Input* input = engine().find<Input>();
    if (!input)
        return;
    // Typed text goes in before the frame's keys are applied, so an Enter in the same frame
    // submits it too.
    if (!input->inputString().empty())
        typeText(input->inputString());
    const bool shift = input->getKey(Key::Shift);
    const bool ctrl = input->getKey(Key::Ctrl);
    for (Key k : input->keyPresses()) {
        // Enter or Escape ends the editing in mid-loop; the keys after it no longer belong to the
        // field.
        if (!m_focused)
            break;
        switch (k) {
        case Key::Left:
            applyKey(EditKey::Left, shift);
            break;
        case Key::Right:
            applyKey(EditKey::Right, shift);
            break;
        case Key::Home:
            applyKey(EditKey::Home, shift);
            break;
        case Key::End:
            applyKey(EditKey::End, shift);
            break;
        case Key::Backspace:
            applyKey(EditKey::Backspace);
            break;
        case Key::Delete:
            applyKey(EditKey::Delete);
            break;
        case Key::Enter:
            applyKey(EditKey::Submit);
            break;
        case Key::Escape:
            applyKey(EditKey::Cancel);
            break;
        case Key::A:
            if (ctrl)
                applyKey(EditKey::SelectAll);
            break;
        case Key::C:
            if (ctrl)
                applyKey(EditKey::Copy);
            break;
        case Key::X:
            if (ctrl)
                applyKey(EditKey::Cut);
            break;
        case Key::V:
            if (ctrl)
                applyKey(EditKey::Paste);
            break;
        default:
            break;
        }
    }
    // Unfocusing has cleared the composition, and it must not be filled again afterwards.
    if (m_focused)
        m_composition = input->compositionString();
}

void InputField::pointerClick(const PointerEvent& e) {
    if (!acceptsPointer())
        return;
    focus();
    const Text* text = textComponent.get();
    const RectTransform* rt = text ? text->rectTransform() : nullptr;
    if (!rt || !m_composition.empty())
        return;
    const auto local = rt->screenToLocal(e.position);
    const auto& stops = text->layout().stops;
    // One stop before each letter and one after the last. Any other count means the layout is not
    // that of the current text, and the caret stays where it is.
    if (!local || stops.size() != utf8::length(m_text) + 1)
        return;
    // From the rectangle's coordinates to the layout's: with x 30, a left edge at -100 and an
    // offset of -40 for the scroll, the click is at 170 in the text.
    const float x = local->x - rt->rect().min.x - text->contentOffset.x;
    std::size_t best = 0;
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (std::abs(stops[i].x - x) < std::abs(stops[best].x - x))
            best = i;
    setCaretPosition(best);
}

void InputField::update() {
    // The keys of the frame that focused the field (the keyboard's Enter on it) were not typed into it.
    if (m_focused && engine().time().frameCount() != m_focusFrame)
        readInput();
}

// Runs every frame but makes the child only once; without a text component it tries again the next
// time. Stretched over the text's rectangle, the caret shares its area.
void InputField::ensureCaretGraphic() {
    Text* text = textComponent.get();
    if (m_caretGraphic || !text)
        return;
    GameObject& holder = scene().createObject(kCaretObjectName, &text->gameObject());
    holder.addComponent<RectTransform>().stretch();
    InputCaret& caret = holder.addComponent<InputCaret>();
    caret.field = Ref<InputField>(this);
    m_caretGraphic = Ref<InputCaret>(caret);
}

// Scrolls no further than needed to bring the caret into view. With a width of 200, a caret 2 wide
// and the caret at 260, the scroll becomes 62.
void InputField::keepCaretVisible() {
    const Text* text = textComponent.get();
    const RectTransform* rt = text ? text->rectTransform() : nullptr;
    if (!rt || text->layout().stops.empty()) {
        m_scroll = 0;
        return;
    }
    const auto& stops = text->layout().stops;
    const float width = rt->rect().width();
    // The layout may still belong to a shorter string than the one the caret counts in, so the
    // index is held within it.
    const float caretX = stops[std::min(displayCaret(), stops.size() - 1)].x;
    const float textEnd = stops.back().x;
    if (textEnd <= width) {
        m_scroll = 0;
        return;
    }
    if (caretX - m_scroll > width - caretWidth)
        m_scroll = caretX - width + caretWidth;
    if (caretX - m_scroll < 0)
        m_scroll = caretX;
    // Takes back scroll that is left over after letters at the end were deleted.
    m_scroll = std::clamp(m_scroll, 0.0f, std::max(0.0f, textEnd - width + caretWidth));
}

void InputField::updateTextComponent() {
    if (Text* text = textComponent.get()) {
        text->text = displayText();
        // Typed markup has to appear as plain letters, or the caret stops would no longer match
        // the text.
        text->richText = false;
        text->horizontalOverflow = HorizontalWrapMode::Overflow;
        text->clipToRect = true;
        text->contentOffset.x = -m_scroll;
    }
    // An open composition hides the hint too, although m_text is still empty.
    if (Text* hint = placeholder.get())
        hint->setEnabled(m_text.empty() && m_composition.empty());
}

void InputField::lateUpdate() {
    Selectable::lateUpdate();
    ensureCaretGraphic();
    // Before the text component is updated, because that step applies the scroll found here.
    keepCaretVisible();
    updateTextComponent();
}

void InputField::onDisable() {
    // A field that is switched off while editing must still stop the text input and send
    // onEndEdit.
    unfocus();
    Selectable::onDisable();
}

} // namespace engine::ui
