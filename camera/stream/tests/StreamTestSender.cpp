// Sends prepared stream datagrams as a camera would: from a given source address (run it inside
// the cameras' network namespace) to the receiver's address and port.
//
//   stream_test_sender SOURCE_IP DEST_IP DEST_PORT FILE [GAP_US]
//
// FILE holds records of a 4-byte big-endian length followed by that many bytes; each record is
// sent as one datagram. GAP_US pauses between datagrams (default 0). Exit 0 when all were sent.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s SOURCE_IP DEST_IP DEST_PORT FILE [GAP_US]\n", argv[0]);
        return 64;
    }
    const int gap_us = argc > 5 ? std::atoi(argv[5]) : 0;
    std::ifstream in(argv[4], std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        std::perror("read");
        return 66;
    }

    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        std::perror("socket");
        return 71;
    }
    sockaddr_in source{};
    source.sin_family = AF_INET;
    if (inet_pton(AF_INET, argv[1], &source.sin_addr) != 1 || bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
        std::perror("bind");
        return 71;
    }
    sockaddr_in dest{};
    dest.sin_family = AF_INET;
    dest.sin_port = htons(static_cast<uint16_t>(std::atoi(argv[3])));
    if (inet_pton(AF_INET, argv[2], &dest.sin_addr) != 1) {
        std::fprintf(stderr, "bad destination %s\n", argv[2]);
        return 64;
    }

    std::size_t at = 0;
    int sent = 0;
    while (at + 4 <= data.size()) {
        const std::size_t length = (std::size_t(data[at]) << 24) | (std::size_t(data[at + 1]) << 16) | (std::size_t(data[at + 2]) << 8) | data[at + 3];
        at += 4;
        if (at + length > data.size()) {
            std::fprintf(stderr, "truncated record\n");
            return 65;
        }
        if (sendto(fd, data.data() + at, length, 0, reinterpret_cast<sockaddr*>(&dest), sizeof dest) != static_cast<ssize_t>(length)) {
            std::perror("sendto");
            return 74;
        }
        at += length;
        ++sent;
        if (gap_us > 0)
            usleep(static_cast<useconds_t>(gap_us));
    }
    close(fd);
    std::printf("%d\n", sent);
    return 0;
}
