// Any bytes as a label's rich text: the spans read out must spell the visible text, never be two of the
// same style side by side, and never show more than the source holds. Traps otherwise.

#include "platform/ui/rich_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void check(bool holds) {
    if (!holds)
        __builtin_trap();
}

bool sameStyle(const engine::ui::TextSpan& a, const engine::ui::TextSpan& b) {
    return a.bold == b.bold && a.italic == b.italic && a.color == b.color && a.size == b.size;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const auto spans = engine::ui::parseRichText(source);
    std::string spelled;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        spelled += spans[i].text;
        if (i > 0)
            check(!sameStyle(spans[i - 1], spans[i]));
        if (spans[i].color)
            for (int c = 0; c < 4; ++c)
                check((*spans[i].color)[c] >= 0.0f && (*spans[i].color)[c] <= 1.0f);
    }
    const std::string visible = engine::ui::visibleText(source);
    check(spelled == visible);
    check(visible.size() <= source.size());
    (void)engine::ui::parseColor(source);
    return 0;
}
