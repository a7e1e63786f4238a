#include "state/purchase_reason.h"

#include "platform/ui/number_format.h"
#include "state/scene_contract.h"

namespace sefer {

namespace {
std::string tl(const engine::Engine& engine, std::int64_t amount) {
    return engine::ui::formatN0(amount, engine::ui::currentLocale(engine)) + std::string(texts::TL);
}
} // namespace

std::string yetersizBakiye(const engine::Engine& engine, std::int64_t fiyat, std::int64_t para) {
    return "Yetersiz bakiye: " + tl(engine, fiyat) + " gerekli, kasanda " + tl(engine, para);
}

std::string kayitYazilamadi(const engine::Engine& engine, std::int64_t para) {
    return "Oyun kaydı diske yazılamadı (disk dolu olabilir), kasanda " + tl(engine, para);
}

std::string kasaYazisi(const engine::Engine& engine, std::int64_t para) {
    return "Kasanda " + tl(engine, para);
}

} // namespace sefer
