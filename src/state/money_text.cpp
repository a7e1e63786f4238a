/*
 * Groups the digits with the fixed Turkish locale, then appends texts::TL, which brings its own
 * space.
 */
#include "state/money_text.h"

#include "platform/ui/number_format.h"
#include "state/scene_contract.h"

namespace sefer {

std::string paraYazisi(std::int64_t lira) {
    return engine::ui::formatN0(lira, engine::ui::Locale::turkish()) + std::string(texts::TL);
}

} // namespace sefer
