// SHA-256 (FIPS 180-4), for the digests the auditor's page names its own
// style and script by, and for telling long items apart. Portable.
#pragma once

#include <string>
#include <string_view>

namespace tvcheck {

// The 32 bytes of the digest of `bytes`.
std::string Sha256(std::string_view bytes);
// `bytes` in base64 (RFC 4648, with padding).
std::string Base64(std::string_view bytes);

}  // namespace tvcheck
