#include <fmt/core.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bench/siege/ways_in.h"

namespace siege {
namespace {

// As far as the siege raises its own limit, for the crowds that fill a server's places.
constexpr rlim_t kOwnDescriptors = 65'536;

std::vector<std::string> Command(const ServerSetting& setting, std::size_t descriptors,
                                 const SelfSignedCertificate* certificate,
                                 std::vector<std::string> arguments) {
    const std::size_t limit = setting.descriptors != 0 ? setting.descriptors : descriptors;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    std::vector<std::string> command = {"prlimit", fmt::format("--nofile={0}:{0}", limit), "--",
                                        self.parent_path() / "baloot-server"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (setting.tls) {
        if (certificate == nullptr) throw std::logic_error("a TLS server needs a certificate");
        command.insert(command.end(), {"--tls-cert", certificate->CertificateFile(), "--tls-key",
                                       certificate->KeyFile()});
    }
    return command;
}

}  // namespace

SelfSignedCertificate::SelfSignedCertificate() {
    support::ChildProcess openssl({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                                   "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                                   "subjectAltName=IP:127.0.0.1", "-keyout", KeyFile(), "-out",
                                   CertificateFile()});
    if (openssl.Wait() != 0) {
        throw std::runtime_error("openssl could not make a certificate: " + openssl.Output());
    }
    trust = std::make_unique<support::TlsTrust>(CertificateFile());
}

SiegedServer::SiegedServer(const ServerSetting& setting, std::size_t descriptors,
                           const SelfSignedCertificate* certificate,
                           std::vector<std::string> arguments)
    : ChildProcess(Command(setting, descriptors, certificate, std::move(arguments))) {}

platform::ServerAddress SiegedServer::AwaitAddress() const {
    return platform::ServerAddress::Parse(AwaitLine("Listening on ")).value();
}

Descriptors ReserveDescriptors() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const Descriptors descriptors = {.given = limit.rlim_max};
    rlimit raised = {std::max(limit.rlim_max, kOwnDescriptors),
                     std::max(limit.rlim_max, kOwnDescriptors)};
    // Only a privileged process may raise its hard limit; any other takes what it was given.
    if (setrlimit(RLIMIT_NOFILE, &raised) != 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    getrlimit(RLIMIT_NOFILE, &limit);
    return {descriptors.given, limit.rlim_cur};
}

// utime and stime are the 14th and 15th fields of the thread's stat, after its name in brackets.
std::optional<Clock::duration> RelayCpuTime(pid_t server) {
    std::string stat;
    std::getline(std::ifstream(fmt::format("/proc/{0}/task/{0}/stat", server)), stat);
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(nameEnd + 2));
    std::string skipped;
    for (int field = 3; field < 14; ++field) fields >> skipped;
    long long user = 0;
    long long system = 0;
    if (!(fields >> user >> system)) return std::nullopt;
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(user + system) / ticksPerSecond));
}

}  // namespace siege
