#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace platform {

// Writes a new self-signed certificate for 127.0.0.1, its own authority, and its key.
inline void MakeThrowawayCertificate(const std::string& certificate, const std::string& key) {
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + certificate + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make a certificate");
}

}  // namespace platform
