#pragma once
// One city of the terminal map: knows the city's plate code and terminal price, shows whether the
// terminal is owned, opens the city's panel and buys the terminal. Instances marked `kapatButonu` sit
// on close buttons and only close the panels. Lives on each marker (and close button) of the main
// menu's terminal dialog; acts at start and when its buttons are pressed.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "trip/sehir_tablosu.h"

#include <string>

namespace sefer {

class TerminalYoneticisi : public engine::Behaviour {
public:
    TerminalYoneticisi();

    SehirTablosu sehirler;
    engine::Ref<engine::ui::Text> satınAlButon;   ///< caption of the purchase button
    engine::Ref<engine::ui::Text> sehirAdi;       ///< the city's name in its panel
    engine::Ref<engine::ui::Text> fiyatt;         ///< the price in its panel
    int fiyat = 0;                                ///< TL
    int plaka = 0;                                ///< 1 … 81
    bool kapatButonu = false;                     ///< a close button, not a city
    engine::Ref<engine::ui::Text> satilAlmaUyari; ///< the shared message line "SatinAlmaUyari"

    const char* typeName() const override { return "TerminalYoneticisi"; }

    /// Buys the terminal if it is not owned yet and the balance covers the price.
    void SatınAl();
    /// Opens this city's panel (the marker's first child), brings the marker to the front and closes
    /// every other city panel.
    void DigerleriniKapat();
    /// Clears the message line and closes every city panel.
    void HepsiniKapat();

protected:
    void start() override;

private:
    /// The refusal message with its reason under it.
    void refuse(const std::string& why);
    void clearMessage();
    void showOwned();
};

} // namespace sefer
