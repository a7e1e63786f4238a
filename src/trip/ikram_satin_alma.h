#pragma once
// The refreshment panel of the route screen: buys one refreshment package for 500 TL, or gives a held
// one back. Lives on the panel; its start runs when the panel is first shown, after a route is stored.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

#include <string>

namespace sefer {

class IkramSatinAlma : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> uyari; ///< the panel's message line

    const char* typeName() const override { return "IkramSatinAlma"; }

    /// Buys a package unless one is held or the balance is below its price.
    void SatinAl();
    /// Refunds a held package and clears the message line; a refund the disk refused is said there instead.
    void GeriButon();
    /// The last way back left the package held because its refund could not be saved: the panel stays.
    bool iadeBekliyor() const { return m_iadeBekliyor; }

protected:
    /// Drops any package still held, without a refund: each trip starts its preparation without one.
    void start() override;

private:
    /// The refusal message with its reason under it.
    void refuse(const std::string& why);

    bool m_iadeBekliyor = false;
};

} // namespace sefer
