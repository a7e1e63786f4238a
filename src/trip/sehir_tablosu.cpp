/*
 * Supplies the city names in plate-code order and looks one up by its code.
 */
#include "trip/sehir_tablosu.h"

namespace sefer {

// Position is the only link between a name and its code: code p sits at index p - 1. With seven
// names a row, the fifth row starts at 29 and its sixth name, İstanbul, is 34. Inserting or
// dropping a name would shift every city after it.
SehirTablosu sehirTablosu() {
    // "Afyon" in its short form; "Isparta" and "Iğdır" with a plain I, "İstanbul" and "İzmir" with İ.
    return {
        "Adana",     "Adıyaman",  "Afyon",     "Ağrı",          "Amasya",    "Ankara",    "Antalya",
        "Artvin",    "Aydın",     "Balıkesir", "Bilecik",       "Bingöl",    "Bitlis",    "Bolu",
        "Burdur",    "Bursa",     "Çanakkale", "Çankırı",       "Çorum",     "Denizli",   "Diyarbakır",
        "Edirne",    "Elazığ",    "Erzincan",  "Erzurum",       "Eskişehir", "Gaziantep", "Giresun",
        "Gümüşhane", "Hakkari",   "Hatay",     "Isparta",       "Mersin",    "İstanbul",  "İzmir",
        "Kars",      "Kastamonu", "Kayseri",   "Kırklareli",    "Kırşehir",  "Kocaeli",   "Konya",
        "Kütahya",   "Malatya",   "Manisa",    "Kahramanmaraş", "Mardin",    "Muğla",     "Muş",
        "Nevşehir",  "Niğde",     "Ordu",      "Rize",          "Sakarya",   "Samsun",    "Siirt",
        "Sinop",     "Sivas",     "Tekirdağ",  "Tokat",         "Trabzon",   "Tunceli",   "Şanlıurfa",
        "Uşak",      "Van",       "Yozgat",    "Zonguldak",     "Aksaray",   "Bayburt",   "Karaman",
        "Kırıkkale", "Batman",    "Şırnak",    "Bartın",        "Ardahan",   "Iğdır",     "Yalova",
        "Karabük",   "Kilis",     "Osmaniye",  "Düzce",
    };
}

std::string sehirAdi(const SehirTablosu& sehirler, int plaka) {
    // Code 0, which the route screen uses for no city, gives an empty name; unchecked, 0 - 1 would
    // become a huge index.
    if (plaka < 1 || plaka > kSehirSayisi)
        return {};
    return sehirler[static_cast<std::size_t>(plaka - 1)];
}

} // namespace sefer
