#include "engine/core/Gzip.hpp"

#include <zlib.h>

#include <new>

namespace engine {

std::string Gzip::Compress(std::string_view bytes)
{
    constexpr int GzipWindowBits = 15 + 16; // 16: gzip wrapper instead of zlib's
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const auto bound = deflateBound(&stream, static_cast<uLong>(bytes.size()));
    std::string packed(bound, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(bound);
    // The buffer holds deflateBound bytes, so one finishing call completes the member.
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

} // namespace engine
