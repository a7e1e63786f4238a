#pragma once
// The fields of the trip's components that scripts and tests may read by name ("VehicleController.
// parkSensor"), for the state that no label shows: the park count, the fuel, a door's flag. Numbers and
// flags come back as numbers (a flag as 0 or 1), texts as they are.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {
class GameObject;
}

namespace sefer::app {

using FieldValue = std::variant<double, std::string>;

/// The field of the first component of that class on the object; none for an unknown class or field, or
/// an object without that component.
std::optional<FieldValue> readField(const engine::GameObject& object, std::string_view classDotField);
/// Every "Class.field" readFields knows, one per line, for messages.
std::string knownFields();

} // namespace sefer::app
