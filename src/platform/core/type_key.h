#pragma once
// A type's key in the tables of engine services and scene systems: its type_index with the hash worked
// out once per type. Hashing a type_index hashes the type's name, and the game asks for its physics
// world, its tweens and its services thousands of times a simulated second.

#include <cstddef>
#include <typeindex>

namespace engine {

struct TypeKey {
    std::type_index type;
    std::size_t hash;

    template <class T> static TypeKey of() {
        static const std::size_t hash = std::type_index(typeid(T)).hash_code();
        return {typeid(T), hash};
    }
    bool operator==(const TypeKey& other) const { return type == other.type; }
};

struct TypeKeyHash {
    std::size_t operator()(const TypeKey& key) const { return key.hash; }
};

} // namespace engine
