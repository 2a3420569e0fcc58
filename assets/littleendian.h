#pragma once

#include <cstdint>

// Both file formats the generators write store their numbers little-endian. Buffer is any byte
// container with push_back (std::string, QByteArray).
namespace assets {

template<typename Buffer> void put16(Buffer &out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

template<typename Buffer> void put32(Buffer &out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

} // namespace assets
