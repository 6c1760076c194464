#pragma once
// The 8-byte attribute record of one primitive: a flag word and a colour word
// (red << 24 | green << 16 | blue << 8 | alpha). The stand-in only carries the
// values; the renderer's meaning of the flag bits is not modelled.
#include <cstdint>

class VekGraphicAttributeSet {
public:
  // A new set: flag word 0xFD040400, colour word opaque black.
  VekGraphicAttributeSet() = default;

  std::uint32_t GetFlagWord() const { return _flags; }
  void SetFlagWord(std::uint32_t word) { _flags = word; }
  std::uint32_t GetColorWord() const { return _color; }
  void SetColorWord(std::uint32_t word) { _color = word; }

  bool operator==(const VekGraphicAttributeSet&) const = default;

private:
  std::uint32_t _flags = 0xFD040400u;
  std::uint32_t _color = 0x000000FFu;
};
static_assert(sizeof(VekGraphicAttributeSet) == 8, "the attribute set is two 32-bit words");
