/*
 * Holds the province table and looks names up in it by position. The row for plate code p stands
 * at index p − 1, so provinceName needs no search, only a range check and a subtraction. That
 * makes the order of the rows a rule: a row moved or left out would give wrong names without any
 * error. The table is constant and handed out by reference, so its readers share one copy.
 */
#include "state/provinces.h"

namespace sefer {

// Plate code, name, latitude and longitude of the provincial centre, population rounded to 2023. "Afyon"
// in its short form; "Isparta" and "Iğdır" with a plain I, "İstanbul" and "İzmir" with İ.
const std::array<Province, kProvinceCount>& provinces() {
    // Built on the first call and kept until the program ends, so references to it and the names
    // in it, which point at string literals, stay valid. A row too many does not compile, but a
    // missing one does: the array would end in a zeroed row with plate 0 and an empty name.
    // Latitude comes before longitude, and as both are floats of similar size here (36.20 to 42.03
    // and 26.41 to 44.04), neither the compiler nor a glance catches a swap. Two decimals place a
    // centre to about a kilometre; populations are in steps of 10,000.
    static const std::array<Province, kProvinceCount> table = {{
        {1, "Adana", 37.00f, 35.32f, 2270000},       {2, "Adıyaman", 37.76f, 38.28f, 640000},
        {3, "Afyon", 38.76f, 30.54f, 750000},        {4, "Ağrı", 39.72f, 43.05f, 510000},
        {5, "Amasya", 40.65f, 35.83f, 340000},       {6, "Ankara", 39.93f, 32.86f, 5800000},
        {7, "Antalya", 36.89f, 30.71f, 2700000},     {8, "Artvin", 41.18f, 41.82f, 170000},
        {9, "Aydın", 37.85f, 27.85f, 1160000},       {10, "Balıkesir", 39.65f, 27.88f, 1260000},
        {11, "Bilecik", 40.14f, 29.98f, 230000},     {12, "Bingöl", 38.88f, 40.50f, 280000},
        {13, "Bitlis", 38.40f, 42.11f, 360000},      {14, "Bolu", 40.74f, 31.61f, 320000},
        {15, "Burdur", 37.72f, 30.29f, 270000},      {16, "Bursa", 40.19f, 29.06f, 3200000},
        {17, "Çanakkale", 40.15f, 26.41f, 560000},   {18, "Çankırı", 40.60f, 33.62f, 200000},
        {19, "Çorum", 40.55f, 34.95f, 520000},       {20, "Denizli", 37.78f, 29.09f, 1060000},
        {21, "Diyarbakır", 37.91f, 40.24f, 1800000}, {22, "Edirne", 41.68f, 26.56f, 410000},
        {23, "Elazığ", 38.67f, 39.22f, 590000},      {24, "Erzincan", 39.75f, 39.49f, 240000},
        {25, "Erzurum", 39.90f, 41.27f, 750000},     {26, "Eskişehir", 39.78f, 30.52f, 910000},
        {27, "Gaziantep", 37.07f, 37.38f, 2150000},  {28, "Giresun", 40.91f, 38.39f, 450000},
        {29, "Gümüşhane", 40.46f, 39.48f, 140000},   {30, "Hakkari", 37.58f, 43.74f, 280000},
        {31, "Hatay", 36.20f, 36.16f, 1540000},      {32, "Isparta", 37.76f, 30.55f, 450000},
        {33, "Mersin", 36.80f, 34.64f, 1920000},     {34, "İstanbul", 41.01f, 28.98f, 15660000},
        {35, "İzmir", 38.42f, 27.14f, 4480000},      {36, "Kars", 40.60f, 43.10f, 270000},
        {37, "Kastamonu", 41.38f, 33.78f, 380000},   {38, "Kayseri", 38.72f, 35.49f, 1440000},
        {39, "Kırklareli", 41.73f, 27.22f, 370000},  {40, "Kırşehir", 39.15f, 34.16f, 240000},
        {41, "Kocaeli", 40.77f, 29.92f, 2080000},    {42, "Konya", 37.87f, 32.48f, 2320000},
        {43, "Kütahya", 39.42f, 29.98f, 580000},     {44, "Malatya", 38.35f, 38.31f, 740000},
        {45, "Manisa", 38.61f, 27.43f, 1470000},     {46, "Kahramanmaraş", 37.58f, 36.94f, 1120000},
        {47, "Mardin", 37.31f, 40.74f, 870000},      {48, "Muğla", 37.22f, 28.36f, 1050000},
        {49, "Muş", 38.74f, 41.49f, 400000},         {50, "Nevşehir", 38.62f, 34.71f, 310000},
        {51, "Niğde", 37.97f, 34.68f, 370000},       {52, "Ordu", 40.98f, 37.88f, 760000},
        {53, "Rize", 41.02f, 40.52f, 350000},        {54, "Sakarya", 40.78f, 30.40f, 1100000},
        {55, "Samsun", 41.29f, 36.33f, 1370000},     {56, "Siirt", 37.93f, 41.94f, 330000},
        {57, "Sinop", 42.03f, 35.15f, 220000},       {58, "Sivas", 39.75f, 37.02f, 640000},
        {59, "Tekirdağ", 40.98f, 27.51f, 1140000},   {60, "Tokat", 40.31f, 36.55f, 600000},
        {61, "Trabzon", 41.00f, 39.72f, 820000},     {62, "Tunceli", 39.11f, 39.55f, 90000},
        {63, "Şanlıurfa", 37.17f, 38.79f, 2170000},  {64, "Uşak", 38.68f, 29.41f, 370000},
        {65, "Van", 38.49f, 43.38f, 1130000},        {66, "Yozgat", 39.82f, 34.81f, 420000},
        {67, "Zonguldak", 41.45f, 31.79f, 590000},   {68, "Aksaray", 38.37f, 34.03f, 430000},
        {69, "Bayburt", 40.26f, 40.23f, 90000},      {70, "Karaman", 37.18f, 33.22f, 260000},
        {71, "Kırıkkale", 39.85f, 33.51f, 280000},   {72, "Batman", 37.89f, 41.13f, 630000},
        {73, "Şırnak", 37.52f, 42.46f, 560000},      {74, "Bartın", 41.63f, 32.34f, 200000},
        {75, "Ardahan", 41.11f, 42.70f, 90000},      {76, "Iğdır", 39.92f, 44.04f, 200000},
        {77, "Yalova", 40.65f, 29.27f, 290000},      {78, "Karabük", 41.20f, 32.62f, 250000},
        {79, "Kilis", 36.72f, 37.12f, 150000},       {80, "Osmaniye", 37.07f, 36.25f, 560000},
        {81, "Düzce", 40.84f, 31.16f, 410000},
    }};
    return table;
}

// Takes any int, so a plate code read from the saved game can be passed as it is: an unset one
// that reads as 0 gives an empty name.
std::string_view provinceName(int plate) {
    // Has to come before the subtraction below: plate 0 would give −1, which as std::size_t is a
    // huge index far outside the array, and operator[] does not check its bounds.
    if (plate < 1 || plate > kProvinceCount)
        return {};
    // Plate 34 reads index 33, "İstanbul"; 81 reads index 80, "Düzce", the last row.
    return provinces()[static_cast<std::size_t>(plate - 1)].name;
}

} // namespace sefer
