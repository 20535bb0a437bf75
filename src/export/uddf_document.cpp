#include "export/uddf_document.h"

#include <algorithm>
#include <string>

#include "decoding/profile_samples.h"
#include "export/base64.h"
#include "export/uddf_values.h"

namespace yaro {

namespace {

constexpr auto kNamespace = "http://www.streit.cc/uddf/3.2/";
constexpr auto kUddfVersion = "3.2.3";
constexpr int kSecondsPerMinute = 60;

// A dive computer of the file, its dives where the input keeps them.
struct ComputerOfFile {
  std::span<const Dive> dives;
  const std::string* modelName;
  const std::array<std::uint8_t, 3>* serialNumber;
};

// Every computer of the input in the file's order: its own, then the further ones.
std::vector<ComputerOfFile> ComputersOf(const UddfInput& input) {
  std::vector<ComputerOfFile> computers = {{input.dives, &input.modelName, &input.serialNumber}};
  for (const UddfComputer& computer : input.furtherComputers) {
    computers.push_back({computer.dives, &computer.modelName, &computer.serialNumber});
  }
  return computers;
}

void WriteGenerator(IndentedXml& xml, const UddfInput& input) {
  xml.StartElement("generator");
  xml.TextElement("name", "YARO");
  xml.TextElement("type", "converter");
  xml.TextElement("version", input.programVersion);
  xml.TextElement("datetime", DateTimeText(input.transferTime));
  xml.EndElement();
}

std::string ComputerId(const ComputerOfFile& computer) {
  return "dc-" + SerialNumberText(*computer.serialNumber);
}

void WriteDiveComputer(IndentedXml& xml, const ComputerOfFile& computer) {
  xml.StartElement("divecomputer");
  xml.Attribute("id", ComputerId(computer));
  xml.TextElement("name", *computer.modelName);
  xml.TextElement("model", *computer.modelName);
  xml.TextElement("serialnumber", SerialNumberText(*computer.serialNumber));
  xml.EndElement();
}

// The diver's names are not known to the computer; the schema wants both, so they stay empty.
void WriteOwner(IndentedXml& xml, const std::vector<ComputerOfFile>& computers) {
  xml.StartElement("diver");
  xml.StartElement("owner");
  xml.Attribute("id", "owner");
  xml.StartElement("personal");
  xml.EmptyElement("firstname");
  xml.EmptyElement("lastname");
  xml.EndElement();
  xml.StartElement("equipment");
  for (const ComputerOfFile& computer : computers) {
    WriteDiveComputer(xml, computer);
  }
  xml.EndElement();
  xml.EndElement();
  xml.EndElement();
}

void WriteLink(IndentedXml& xml, const std::string& id) {
  xml.EmptyElement("link");
  xml.Attribute("ref", id);
}

// The dive's number as the logbook file counts it: in the transfer's list, or in the history.
void WriteInformationBeforeDive(IndentedXml& xml, const Dive& dive, const std::string& computerId) {
  xml.StartElement("informationbeforedive");
  xml.TextElement("divenumber", std::to_string(dive.number));
  xml.TextElement("datetime", DiveStartText(dive.dayNumber, dive.startMinute));
  xml.StartElement("surfaceintervalbeforedive");
  if (dive.surfaceIntervalMinutes) {
    xml.TextElement("passedtime", std::to_string(*dive.surfaceIntervalMinutes * kSecondsPerMinute));
  } else {
    xml.EmptyElement("infinity");
  }
  xml.EndElement();
  xml.StartElement("equipmentused");
  WriteLink(xml, computerId);
  xml.EndElement();
  xml.EndElement();
}

// The schema wants depth before divetime inside a waypoint.
void WriteSamples(IndentedXml& xml, const std::vector<ProfilePoint>& points) {
  xml.StartElement("samples");
  for (const ProfilePoint& point : points) {
    xml.StartElement("waypoint");
    xml.TextElement("depth", DepthMetresText(point));
    xml.TextElement("divetime", std::to_string(point.seconds));
    xml.EndElement();
  }
  xml.EndElement();
}

void WriteInformationAfterDive(IndentedXml& xml, const Dive& dive) {
  xml.StartElement("informationafterdive");
  xml.TextElement("lowesttemperature", KelvinText(dive.coldestWaterHundredthsCelsius));
  xml.TextElement("greatestdepth", MetresText(dive.depthCentimetres));
  xml.TextElement("diveduration", std::to_string(dive.diveTimeMinutes * kSecondsPerMinute));
  xml.EndElement();
}

void WriteDive(IndentedXml& xml, const Dive& dive, const std::string& id,
               const std::string& computerId) {
  xml.StartElement("dive");
  xml.Attribute("id", id);
  WriteInformationBeforeDive(xml, dive, computerId);
  // A profile without a sample gives no samples element, which would need a waypoint.
  if (dive.profile) {
    if (const std::vector<ProfilePoint> points = ProfilePoints(dive.profile->bytes);
        !points.empty()) {
      WriteSamples(xml, points);
    }
  }
  WriteInformationAfterDive(xml, dive);
  xml.EndElement();
}

// Each computer's dives make groups of their own. Dives and groups are numbered through the
// file, from 1, so that every id is unique.
void WriteProfileData(IndentedXml& xml, const std::vector<ComputerOfFile>& computers) {
  xml.StartElement("profiledata");
  int groupNumber = 0;
  int diveNumber = 0;
  for (const ComputerOfFile& computer : computers) {
    const std::string computerId = ComputerId(computer);
    for (const std::span<const Dive> group : RepetitionGroups(computer.dives)) {
      xml.StartElement("repetitiongroup");
      xml.Attribute("id", "group-" + std::to_string(++groupNumber));
      for (const Dive& dive : group) {
        WriteDive(xml, dive, "dive-" + std::to_string(++diveNumber), computerId);
      }
      xml.EndElement();
    }
  }
  xml.EndElement();
}

// The images as UDDF keeps a memory dump, each with the computer it comes from.
void WriteDiveComputerControl(IndentedXml& xml, const UddfInput& input,
                              const std::vector<ComputerOfFile>& computers,
                              const DumpCompression& compress) {
  xml.StartElement("divecomputercontrol");
  for (const UddfMemoryDump& dump : input.memoryDumps) {
    xml.StartElement("divecomputerdump");
    WriteLink(xml, ComputerId(computers.at(dump.computer)));
    xml.TextElement("datetime", DateTimeText(dump.transferTime));
    xml.TextElement("dcdump", Base64Text(compress(dump.image)));
    xml.EndElement();
  }
  xml.EndElement();
}

bool HasDives(const std::vector<ComputerOfFile>& computers) {
  return std::any_of(computers.begin(), computers.end(),
                     [](const ComputerOfFile& computer) { return !computer.dives.empty(); });
}

}  // namespace

void WriteUddfDocument(const UddfInput& input, const DumpCompression& compress,
                       const TextPieceSink& sink) {
  const std::vector<ComputerOfFile> computers = ComputersOf(input);
  IndentedXml xml(sink);
  xml.StartElement("uddf");
  xml.Attribute("xmlns", kNamespace);
  xml.Attribute("version", kUddfVersion);
  WriteGenerator(xml, input);
  WriteOwner(xml, computers);
  if (HasDives(computers)) {
    WriteProfileData(xml, computers);
  }
  if (!input.memoryDumps.empty()) {
    WriteDiveComputerControl(xml, input, computers, compress);
  }
  xml.EndDocument();
}

}  // namespace yaro
