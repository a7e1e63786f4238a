/*
 * Turns a finished trip's record into one line of JSON and judges its money. The line is built by
 * appending to a single string, each key followed at once by its value, so the order of the calls
 * is the order of the fields. The checks build on one another: the balance equation is the base,
 * and both the success test and the looser money test call it. Nothing here keeps state between
 * calls.
 */
#include "autopilot/trip_report.h"

#include <cmath>
#include <cstdio>

namespace sefer::autopilot {

namespace {

// JSON's string rules: quotes, backslashes and control characters escaped; UTF-8 passes as it is.
void appendString(std::string& out, const std::string& text) {
    out += '"';
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes above 0x7F are negative and would pass the control
        // character test below without this cast.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += ch;
        }
    }
    out += '"';
}

// Fixed decimals, so that a report reads the same in every locale and never says "nan".
void appendNumber(std::string& out, double value, int decimals) {
    if (!std::isfinite(value))
        value = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    out += text;
}

// A size above 1 means something follows the opening brace, so the first key gets no comma. Names
// go in unescaped and must need no escaping.
void key(std::string& out, const char* name) {
    if (out.size() > 1)
        out += ',';
    out += '"';
    out += name;
    out += "\":";
}

} // namespace

const char* resultName(TripResult result) {
    switch (result) {
    case TripResult::Paid:
        return "paid";
    case TripResult::Bonus:
        return "bonus";
    case TripResult::Cancelled:
        return "cancelled";
    case TripResult::Stuck:
        return "stuck";
    }
    return "stuck";
}

std::string toJsonLine(const TripRecord& r) {
    std::string out = "{";
    key(out, "trip");
    out += std::to_string(r.trip);
    key(out, "from");
    out += std::to_string(r.from);
    key(out, "to");
    out += std::to_string(r.to);
    key(out, "coach");
    appendString(out, r.coach);
    key(out, "company");
    appendString(out, r.company);
    key(out, "tickets");
    out += std::to_string(r.tickets);
    key(out, "revenue");
    out += std::to_string(r.revenue);
    key(out, "money_before");
    out += std::to_string(r.moneyBefore);
    key(out, "money_after");
    out += std::to_string(r.moneyAfter);
    key(out, "sim_seconds");
    appendNumber(out, r.simSeconds, 2);
    key(out, "wall_seconds");
    appendNumber(out, r.wallSeconds, 3);
    key(out, "km");
    appendNumber(out, r.km, 3);
    key(out, "fuel_left");
    appendNumber(out, r.fuelLeft, 3);
    key(out, "assists");
    out += std::to_string(r.assists);
    key(out, "result");
    appendString(out, resultName(r.result));
    out += '}';
    return out;
}

// With 1000 before, revenue 300 and 50 spent, Paid must leave 1250, Bonus 1550, and Cancelled or
// Stuck 950.
bool balanceAddsUp(const TripRecord& r) {
    std::int64_t paid = 0;
    if (r.result == TripResult::Paid)
        paid = r.revenue;
    else if (r.result == TripResult::Bonus)
        paid = 2 * r.revenue;
    return r.moneyAfter == r.moneyBefore + paid - r.spent;
}

bool tripSucceeded(const TripRecord& r) {
    return (r.result == TripResult::Paid || r.result == TripResult::Bonus) && balanceAddsUp(r);
}

// Cancelled and stuck trips can pass too, since the result only sets the expected payment. A
// balance of exactly 0 is accepted.
bool moneyHolds(const TripRecord& r, std::optional<std::int64_t> balanceBefore) {
    return balanceAddsUp(r) && r.moneyBefore >= 0 && r.moneyAfter >= 0 &&
           (!balanceBefore || *balanceBefore == r.moneyBefore);
}

} // namespace sefer::autopilot
