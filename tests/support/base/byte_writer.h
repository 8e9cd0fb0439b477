#pragma once

#include "base/byte_writer.h"

namespace kestrel::test {
using kestrel::ByteWriter;
}
