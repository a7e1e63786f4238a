#pragma once
// What the game's classes look up in a scene, and the texts more than one file shows. A builder names and
// tags its objects with these and a class finds them by the same constant, so the two cannot drift apart;
// a scene that uses another spelling is a scene the game does not find its way in.

#include <string_view>

namespace sefer {

/// Tags, looked up with "find all by tag" or compared on a collider's object.
namespace tags {
inline constexpr std::string_view SehirlerSecilmemis =
    "SehirlerSecilmemis";                                    ///< city markers of the route map
inline constexpr std::string_view SehirPanel = "SehirPanel"; ///< city panels of the terminal map
inline constexpr std::string_view Peron = "Peron";           ///< the platform zones of a city
inline constexpr std::string_view AIHuman = "AIHuman";       ///< the waiting passengers of a city
inline constexpr std::string_view Bitis = "Bitis";           ///< the exit trigger at the end of a city's road
/// Toll booth triggers; the first child's first child is the barrier arm.
inline constexpr std::string_view Gise = "Gise";
inline constexpr std::string_view Player = "Player"; ///< the player's coach
inline constexpr std::string_view NPC = "NPC";       ///< traffic coaches
/// Roots of the on-screen driving controls, shown or hidden by the player's settings.
inline constexpr std::string_view EkranKontrolu = "EkranKontrolu";
} // namespace tags

/// Object names, looked up with "find by name" or among an object's children.
namespace names {
inline constexpr std::string_view SatinAlmaUyari = "SatinAlmaUyari"; ///< message line of the terminal map
inline constexpr std::string_view BaslangicNoktasi =
    "BaslangicNoktasi";                                          ///< the coach's spot in the start city
inline constexpr std::string_view VarisNoktasi = "VarisNoktasi"; ///< the coach's spot in the destination city
inline constexpr std::string_view Peron = "Peron";               ///< parent of a city's platform zones
inline constexpr std::string_view Yolcular = "Yolcular";         ///< parent of a city's waiting passengers
/// The two traffic spawners of a city: out of town and back.
inline constexpr std::string_view GidişTetikleyici = "GidişTetikleyici";
inline constexpr std::string_view DönüşTetikleyici = "DönüşTetikleyici";
/// Holders of the road-assistance points on each lane.
inline constexpr std::string_view YolYardımGidiş = "YolYardımGidiş";
inline constexpr std::string_view YolYardımDönüş = "YolYardımDönüş";
/// The point a follow camera makes for itself when none is wired.
inline constexpr std::string_view CamTarget = "Cam Target";
/// The container of the company buttons on the company screen.
inline constexpr std::string_view Content = "Content";
/// Parts of a coach model object: the livery body and the patch in the company colour (its fourth child).
inline constexpr std::string_view Govde = "Govde";
inline constexpr std::string_view Yama = "Yama";
} // namespace names

/// The ways on and back that every screen names alike, the trip's result among them.
namespace controls {
inline constexpr const char* DevamButonu = "DevamButonu";
inline constexpr const char* GeriButonu = "GeriButonu";
} // namespace controls

/// Layers the game tells apart.
namespace layers {
/// The solid scenery of a city (houses, the terminal, kerbs, booths, lamps, signs): a coach stops at it,
/// a traffic coach's sensor looks past it for coaches.
inline constexpr int Cevre = 8;
/// Grass and soft ground: drivable, with a heavier rolling resistance than the road.
inline constexpr int Cimen = 9;
} // namespace layers

/// Player-facing texts that a scene shows first and a class writes again later.
namespace texts {
inline constexpr std::string_view TL = " TL"; ///< after every amount of money
inline constexpr std::string_view SatinAl = "SATIN AL";
inline constexpr std::string_view SatinAlinmis = "SATIN ALINMIŞ";
inline constexpr std::string_view AraciKullan = "ARACI KULLAN";
inline constexpr std::string_view AraciKullaniyorsunuz = "ARACI KULLANIYORSUNUZ";
} // namespace texts

} // namespace sefer
