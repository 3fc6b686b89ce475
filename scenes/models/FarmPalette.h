#pragma once
#include "platform/render/Color.h"

namespace furrow {

/// The farm palette: one place for the colours the scenery and the machines share.
namespace palette {
constexpr Color kGrass = Color::Hex(0x6DBE45);
constexpr Color kSoil = Color::Hex(0x8B5A2B);
constexpr Color kWetSoil = Color::Hex(0x5C3A1E);
constexpr Color kWheat = Color::Hex(0xE8C547);
constexpr Color kHay = Color::Hex(0xD9B45A);
constexpr Color kRoad = Color::Hex(0x9A9A9A);
constexpr Color kBarnRed = Color::Hex(0xB23A2E);
constexpr Color kFenceWhite = Color::Hex(0xF2EFE6);
constexpr Color kSky = Color::Hex(0x8FC9F0);
constexpr Color kPaintRed = Color::Hex(0xD62828);
constexpr Color kPaintGreen = Color::Hex(0x2E9E3E);
constexpr Color kPaintBlue = Color::Hex(0x2B6CD4);
constexpr Color kPaintYellow = Color::Hex(0xF2C500);
constexpr Color kPaintOrange = Color::Hex(0xF07818);
}  // namespace palette

}  // namespace furrow
