#include "trip/satis_araligi.h"

#include "state/coach_models.h"

namespace sefer {

int koltukSayisi(std::string_view otobus) {
    const CoachModel* model = findCoachModel(otobus);
    return model ? model->seats : 0;
}

std::optional<SatisAraligi> satisAraligi(int fiyat, int koltuk, bool ikram) {
    // Each band: the lower bound and the seats left empty at the top, with and without the package.
    if (fiyat >= 91)
        return ikram ? SatisAraligi{25, koltuk - 15} : SatisAraligi{20, koltuk - 20};
    if (fiyat >= 81)
        return ikram ? SatisAraligi{30, koltuk - 10} : SatisAraligi{25, koltuk - 15};
    if (fiyat >= 71)
        return ikram ? SatisAraligi{35, koltuk - 5} : SatisAraligi{30, koltuk - 10};
    if (fiyat >= kEnDusukSatisFiyati)
        return ikram ? SatisAraligi{40, koltuk} : SatisAraligi{35, koltuk};
    return std::nullopt;
}

} // namespace sefer
