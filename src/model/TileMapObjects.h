#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/LevelObjects.h"
#include "platform/Status.h"
#include "platform/TmxFile.h"

// The level's objects and the tile behaviours in a Tiled map and back.
//
// An object is a point object of the object layer, its kind's name as
// Tiled's `type` (which Tiled up to 1.8 and from 1.10 writes, and 1.9 reads;
// `class`, which 1.9 writes, is read too), its position the level's pixel.
// Its properties carry Tiled's types: a number is an int, a flag a bool, a
// text and a choice a string (the choice by its name). A point is two int
// properties NAME.x and NAME.y, level pixels; read back, a point property
// the object does not give that way is the end of the object's polyline,
// when it is one (the first such property only).
namespace tiles {

std::vector<tmx::MapObject> ObjectsToMap(const ObjectKinds& kinds, const LevelObjects& list);

// The map's objects as the level's. Objects of a kind the project lacks, or
// with no kind, properties the kind lacks, and objects outside the level's
// 192 lines (or left of it) are left out, each kind of finding in a line of
// `notes`; a value the kind cannot hold (a number out of its range, not a
// number, a choice not among its choices, a text too long) refuses the whole
// map, naming the object. More objects than a level holds are refused.
// Objects Tiled made from a template file are not read: `templates` counts
// them for the notes.
Status ObjectsFromMap(const std::vector<tmx::MapObject>& in, int templates, const ObjectKinds& kinds,
                      LevelObjects& out, std::vector<Text>& notes);

// The project's tile behaviours (sprite << 8 | attribute -> byte) as the
// tileset's "behaviour" int property; read back by value, or by the name a
// project's [behaviours] gives. A value neither a byte nor a name refuses,
// naming it; two tiles of one pair that disagree refuse too.
std::vector<tmx::TypedProperty> BehaviourProperty(const std::map<std::uint16_t, std::uint8_t>& behaviours,
                                                  int sprite, std::uint8_t attribute);
Status BehavioursFromMap(const std::vector<std::pair<std::int32_t, std::string>>& in,
                         const std::vector<std::pair<std::string, std::uint8_t>>& names,
                         std::map<std::uint16_t, std::uint8_t>& out);

// The project file's text with its [tile behaviours] given by `behaviours`:
// the key lines of every such section go, and the new ones (a byte by its
// [behaviours] name where exactly one name has it) stand where the first
// section was, or in a new section at the end; every other line, comments
// included, stays as it was.
std::string WithTileBehaviours(std::string_view projectText,
                               const std::vector<std::pair<std::string, std::uint8_t>>& names,
                               const std::map<std::uint16_t, std::uint8_t>& behaviours);

}  // namespace tiles
