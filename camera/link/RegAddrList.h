#pragma once

#include <QList>

#include <cstdint>

// An ordered list of 32-bit register addresses (multi-register reads, register groups).
using REG_ADDR_LIST = QList<uint32_t>;
