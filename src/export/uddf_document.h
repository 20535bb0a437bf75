// The accepted dives as a UDDF 3.2.3 document, for logbook programs that read UDDF: its text in
// UTF-8, byte for byte as Qt's XML writer wrote it, made piece by piece.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "export/indented_xml.h"
#include "export/uddf_input.h"

namespace yaro {

// A memory image as UDDF keeps it, compressed with bzip2: the caller's, as the core has no bzip2.
using DumpCompression = std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>;

// The generator, the owner with each dive computer, the dives of each computer in repetition
// groups of their own, each dive with its number (Dive::number, as the logbook file has it) and
// with its samples when its profile holds one, and the memory dumps, each linked to its
// computer, handed to the sink in pieces of about 64 KiB. Each dump is compressed only when its
// turn comes, so that neither the dumps nor the UDDF text are ever held whole. Without dives
// there is no profiledata, which would need at least one repetition group.
void WriteUddfDocument(const UddfInput& input, const DumpCompression& compress,
                       const TextPieceSink& sink);

}  // namespace yaro
