// Download benchmark: THTTPSend fetching 1 MiB and 64 MiB bodies from a loopback server in this
// process, against a plain blocking-socket loop, runs interleaved; then the peak working set of
// a fresh process fetching each body, against the body's size.
//
// download_bench <runs>         timings and, through child processes, the memory figures
// download_bench --peak <bytes> one fetch; prints the working set's growth in bytes
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/median.h"
#include "platform/net/http_send.h"
#include "platform/net/socket_library.h"

namespace {

constexpr std::size_t kMiB = 1 << 20;

struct SocketCloser {
    void operator()(SOCKET* s) const {
        closesocket(*s);
        delete s;
    }
};
using UniqueSocket = std::unique_ptr<SOCKET, SocketCloser>;

UniqueSocket Own(SOCKET s) { return s == INVALID_SOCKET ? nullptr : UniqueSocket(new SOCKET(s)); }

// Serves every connection a body of the size named by the request's path ("/<bytes>"), sent
// from one small block so that the server adds little to the process's memory.
class LoopbackServer {
public:
    LoopbackServer() {
        listener_ = Own(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(*listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        int length = sizeof address;
        getsockname(*listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        listen(*listener_, 4);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        listener_.reset();
        thread_.join();
    }
    int Port() const { return port_; }

private:
    void Serve() {
        std::vector<char> block(64 * 1024, 'x');
        for (;;) {
            const UniqueSocket client = Own(accept(*listener_, nullptr, nullptr));
            if (!client) return;
            std::string request;
            char piece[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const int got = recv(*client, piece, sizeof piece, 0);
                if (got <= 0) break;
                request.append(piece, got);
            }
            const std::size_t path = request.find(' ') + 2;
            std::size_t left = std::strtoull(request.c_str() + path, nullptr, 10);
            const std::string head =
                "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(left) + "\r\n\r\n";
            send(*client, head.data(), static_cast<int>(head.size()), 0);
            while (left > 0) {
                const int chunk = static_cast<int>(left < block.size() ? left : block.size());
                const int sent = send(*client, block.data(), chunk, 0);
                if (sent <= 0) break;
                left -= sent;
            }
        }
    }

    UniqueSocket listener_;
    int port_ = 0;
    std::thread thread_;
};

double Now() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / frequency.QuadPart;
}

std::string Url(int port, std::size_t bytes) {
    return "http://127.0.0.1:" + std::to_string(port) + "/" + std::to_string(bytes);
}

// Milliseconds for THTTPSend to fetch the body; negative when the fetch fails or comes short.
double FetchWithClient(int port, std::size_t bytes) {
    const double start = Now();
    platform::THTTPSend http;
    const bool ok = http.HTTPMethod("GET", Url(port, bytes)) && http.Document.Size() == bytes;
    return ok ? (Now() - start) * 1000 : -1;
}

// The baseline: connect, send the request, recv into a growing buffer until the server closes.
double FetchWithPlainLoop(int port, std::size_t bytes) {
    const double start = Now();
    const UniqueSocket s = Own(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    if (connect(*s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    const std::string request = "GET /" + std::to_string(bytes) + " HTTP/1.0\r\n\r\n";
    send(*s, request.data(), static_cast<int>(request.size()), 0);
    std::vector<char> received;
    char piece[64 * 1024];
    for (int got; (got = recv(*s, piece, sizeof piece, 0)) > 0;)
        received.insert(received.end(), piece, piece + got);
    return received.size() > bytes ? (Now() - start) * 1000 : -1;
}

std::size_t WorkingSet(bool peak) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return peak ? counters.PeakWorkingSetSize : counters.WorkingSetSize;
}

int PeakMode(std::size_t bytes) {
    const platform::SocketLibrary sockets;
    LoopbackServer server;
    // A small fetch first, so that the code and buffers every fetch needs are already counted.
    if (FetchWithClient(server.Port(), 1024) < 0) return 1;
    const std::size_t before = WorkingSet(false);
    if (FetchWithClient(server.Port(), bytes) < 0) return 1;
    std::printf("%zu\n", WorkingSet(true) - before);
    return 0;
}

// Runs this program again in --peak mode and reads the growth it prints.
double PeakGrowth(std::size_t bytes) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring command =
        L"\"" + std::wstring(self) + L"\" --peak " + std::to_wstring(bytes);
    FILE* child = _wpopen(command.c_str(), L"r");
    if (!child) return -1;
    unsigned long long growth = 0;
    const bool read = std::fscanf(child, "%llu", &growth) == 1;
    return _pclose(child) == 0 && read ? static_cast<double>(growth) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--peak")
        return PeakMode(std::strtoull(argv[2], nullptr, 10));
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    double client[2] = {}, baseline[2] = {};
    {
        const platform::SocketLibrary sockets;
        LoopbackServer server;
        const std::size_t sizes[2] = {kMiB, 64 * kMiB};
        for (int s = 0; s < 2; ++s) {
            std::vector<double> a, b;
            FetchWithClient(server.Port(), sizes[s]);
            FetchWithPlainLoop(server.Port(), sizes[s]);
            for (int i = 0; i < runs; ++i) {
                a.push_back(FetchWithClient(server.Port(), sizes[s]));
                b.push_back(FetchWithPlainLoop(server.Port(), sizes[s]));
                if (a.back() < 0 || b.back() < 0) {
                    std::printf("download: a fetch failed\n");
                    return 1;
                }
            }
            client[s] = bench::Median(a);
            baseline[s] = bench::Median(b);
            std::printf(
                "download %2zu MiB: THTTPSend median %.1f ms vs plain socket loop %.1f ms over %d "
                "interleaved runs each: ratio %.2f (target <= 1.2)\n",
                sizes[s] / kMiB, client[s], baseline[s], runs, client[s] / baseline[s]);
        }
    }
    std::printf("download scaling: 64 MiB takes %.1f times the 1 MiB fetch (target <= 70)\n",
                client[1] / client[0]);
    for (const std::size_t bytes : {kMiB, 64 * kMiB}) {
        const double growth = PeakGrowth(bytes);
        if (growth < 0) {
            std::printf("download peak memory: the %zu MiB fetch failed\n", bytes / kMiB);
            return 1;
        }
        std::printf(
            "download peak memory, %2zu MiB body: peak working set grew %.1f MiB = %.2f x the body "
            "(target <= 1.5)\n",
            bytes / kMiB, growth / kMiB, growth / bytes);
    }
    return 0;
}
