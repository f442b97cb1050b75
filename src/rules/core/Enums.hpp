/*
 * Pairs each enumeration with a table of names whose positions are the enumerators' numbers, and
 * builds counting, range checks, printing, parsing and iteration on that table. EnumCount reads
 * the table's size, IsDefined compares a number with that count, and ToString indexes the table
 * once IsDefined has passed. This works because the enumerators run from 0 without gaps and the
 * names stand in the same order. Another header can bring in its own enumeration by specialising
 * EnumNames for it.
 */
#pragma once
// Enumerations shared by the whole game. Their numbers are part of the level
// source format and of the save file: never renumber.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt::game {

// A new tile takes the next free number at the end, and its name goes at the end of the matching
// EnumNames table.
enum class ETile : std::int32_t {
    None = 0,
    Start = 1,
    PrimaryEnd = 2,
    SecondaryEnd = 3,
    Cross = 4,
    Curve = 5,
    Straight = 6,
    TJunction = 7,
};

// The numbers go clockwise from North, so a quarter turn clockwise is +1 modulo 4: West (3)
// becomes (3 + 1) % 4 = 0, North.
enum class EOrientation : std::int32_t { North = 0, East = 1, South = 2, West = 3 };

enum class EDifficulty : std::int32_t { Easy = 0, Medium = 1, Hard = 2 };

enum class ELimit : std::int32_t { Time = 0, Moves = 1 };

enum class EGuardian : std::int32_t { Art = 0, Design = 1, Drama = 2, Food = 3, Nature = 4 };

// WorldMap keeps its regions in this order, and the region keys in AllGameKeys come out in it too.
enum class ERegionType : std::int32_t {
    Veneto = 0,
    FriuliVeneziaGiulia = 1,
    TrentinoAltoAdige = 2,
    Lombardia = 3,
    Piemonte = 4,
    ValleDAosta = 5,
    Liguria = 6,
    EmiliaRomagna = 7,
    Toscana = 8,
    Marche = 9,
    Umbria = 10,
    Abruzzo = 11,
    Molise = 12,
    Campania = 13,
    Puglia = 14,
    Basilicata = 15,
    Calabria = 16,
    Sicilia = 17,
    Sardegna = 18,
    Lazio = 19,
};

// A level's surroundings, which pick its ambience.
enum class EEnvironmentCategory : std::int32_t {
    // None is a value with a name like the others and counts in EnumCount. LevelData marks a
    // category that was not read with an empty optional instead.
    None = 0,
    City = 1,
    Seashore = 2,
    Wind = 3,
    Trees = 4,
    Night = 5,
};

// Name tables, indexed by the enumeration's number.
template <typename E>
struct EnumNames;

// The array's size is written by hand. One name too many does not compile, but one too few does:
// the last entry is then an empty name that EnumCount still counts.
template <>
struct EnumNames<ETile> {
    static constexpr std::array<std::string_view, 8> names = {
        "None", "Start", "PrimaryEnd", "SecondaryEnd", "Cross", "Curve", "Straight", "TJunction"};
};
template <>
struct EnumNames<EOrientation> {
    static constexpr std::array<std::string_view, 4> names = {"North", "East", "South", "West"};
};
template <>
struct EnumNames<EDifficulty> {
    static constexpr std::array<std::string_view, 3> names = {"Easy", "Medium", "Hard"};
};
template <>
struct EnumNames<ELimit> {
    static constexpr std::array<std::string_view, 2> names = {"Time", "Moves"};
};
template <>
struct EnumNames<EGuardian> {
    static constexpr std::array<std::string_view, 5> names = {"Art", "Design", "Drama", "Food",
                                                              "Nature"};
};
template <>
struct EnumNames<ERegionType> {
    static constexpr std::array<std::string_view, 20> names = {"Veneto",
                                                               "FriuliVeneziaGiulia",
                                                               "TrentinoAltoAdige",
                                                               "Lombardia",
                                                               "Piemonte",
                                                               "ValleDAosta",
                                                               "Liguria",
                                                               "EmiliaRomagna",
                                                               "Toscana",
                                                               "Marche",
                                                               "Umbria",
                                                               "Abruzzo",
                                                               "Molise",
                                                               "Campania",
                                                               "Puglia",
                                                               "Basilicata",
                                                               "Calabria",
                                                               "Sicilia",
                                                               "Sardegna",
                                                               "Lazio"};
};

template <>
struct EnumNames<EEnvironmentCategory> {
    static constexpr std::array<std::string_view, 6> names = {"None", "City",  "Seashore",
                                                              "Wind", "Trees", "Night"};
};

// The count comes from the name table, not from the enumerators, so an enumerator added without a
// name is treated as out of range by IsDefined and EnumFromString.
template <typename E>
constexpr int EnumCount() {
    return static_cast<int>(EnumNames<E>::names.size());
}

// An enumeration with a fixed underlying type can hold any std::int32_t after a cast, so both ends
// are checked: static_cast<ERegionType>(20) gives false, as the count is 20.
template <typename E>
constexpr bool IsDefined(E value) {
    const auto n = static_cast<std::int32_t>(value);
    return n >= 0 && n < EnumCount<E>();
}

// The value's name; empty for a number outside the enumeration.
template <typename E>
constexpr std::string_view ToString(E value) {
    // The range check has to come before the index, because std::array's operator[] does not check
    // it; a negative number would turn into a huge std::size_t.
    return IsDefined(value) ? EnumNames<E>::names[static_cast<std::size_t>(value)]
                            : std::string_view{};
}

// Exact-name lookup ignoring letter case, or a decimal number within range.
// Spaces and apostrophes are *not* removed here (see Utils::ParseEnum).
template <typename E>
std::optional<E> EnumFromString(std::string_view text);

// Casts each index to the enumeration, so the values come in number order and include None where
// there is one. For ELimit this gives {Time, Moves}.
template <typename E>
constexpr std::array<E, EnumNames<E>::names.size()> AllValues() {
    std::array<E, EnumNames<E>::names.size()> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<E>(i);
    return out;
}

}  // namespace zt::game
