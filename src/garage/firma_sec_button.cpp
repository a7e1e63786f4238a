/*
 * Hands the button's livery name to its coach's Mapper when pressed.
 */
#include "garage/firma_sec_button.h"

namespace sefer {

void FirmaSecButton::FirmaSec() {
    if (otobus)
        otobus->FirmaSec(firmaadi);
}

} // namespace sefer
