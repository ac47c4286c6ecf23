// Fuzz target: the card layout's "textures" list takes any bytes; the names it reads, written
// out again as a layout, read back the same.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "Source/Card/CardWidget.h"

LM_FUZZ_TARGET(card_textures) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> textures;
  if (!parseCardTextures(text, textures)) {
    if (!textures.empty()) __builtin_trap();
    return 0;
  }
  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> writer(out);
  writer.StartObject();
  writer.Key("textures");
  writer.StartArray();
  for (const std::string& name : textures) writer.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
  writer.EndArray();
  writer.EndObject();
  std::vector<std::string> again;
  if (!parseCardTextures(out.GetString(), again) || again != textures) __builtin_trap();
  return 0;
}
