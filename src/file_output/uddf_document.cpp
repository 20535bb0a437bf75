/*
 * Writes a complete UDDF document into memory from an input. UddfDocument lists the computers once
 * and passes that list to each part that needs it: the owner's equipment declares an id for each
 * computer, and the dives and memory dumps link back to these ids. The helpers share one stream
 * writer, and each closes the elements it opens, so the order of the calls is the order of the
 * elements in the file.
 */
#include "file_output/uddf_document.h"

#include <QString>
#include <QXmlStreamWriter>
#include <algorithm>
#include <string>
#include <vector>

#include "decoding/profile_samples.h"
#include "export/uddf_values.h"
#include "file_output/memory_dump.h"

namespace yaro {

namespace {

constexpr auto kNamespace = "http://www.streit.cc/uddf/3.2/";
constexpr auto kUddfVersion = "3.2.3";
constexpr int kSecondsPerMinute = 60;

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

QString Number(std::int64_t value) {
  return QString::number(value);
}

void WriteGenerator(QXmlStreamWriter& xml, const UddfInput& input) {
  xml.writeStartElement("generator");
  xml.writeTextElement("name", "YARO");
  xml.writeTextElement("type", "converter");
  xml.writeTextElement("version", Text(input.programVersion));
  xml.writeTextElement("datetime", Text(DateTimeText(input.transferTime)));
  xml.writeEndElement();
}

// The one place where a computer's id is made, so that the declaration and the links to it agree:
// serial number 03 47 21 gives "dc-034721". The prefix also keeps the id from starting with a
// digit, which XML does not allow.
QString ComputerId(const UddfComputer& computer) {
  return Text("dc-" + SerialNumberText(computer.serialNumber));
}

void WriteDiveComputer(QXmlStreamWriter& xml, const UddfComputer& computer) {
  xml.writeStartElement("divecomputer");
  xml.writeAttribute("id", ComputerId(computer));
  // The model name is the only name the input has for a computer, so it fills both elements.
  xml.writeTextElement("name", Text(computer.modelName));
  xml.writeTextElement("model", Text(computer.modelName));
  xml.writeTextElement("serialnumber", Text(SerialNumberText(computer.serialNumber)));
  xml.writeEndElement();
}

// The diver's names are not known to the computer; the schema wants both, so they stay empty.
void WriteOwner(QXmlStreamWriter& xml, const std::vector<UddfComputer>& computers) {
  xml.writeStartElement("diver");
  xml.writeStartElement("owner");
  xml.writeAttribute("id", "owner");
  xml.writeStartElement("personal");
  xml.writeEmptyElement("firstname");
  xml.writeEmptyElement("lastname");
  xml.writeEndElement();
  xml.writeStartElement("equipment");
  for (const UddfComputer& computer : computers) {
    WriteDiveComputer(xml, computer);
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
}

void WriteLink(QXmlStreamWriter& xml, const QString& id) {
  // An empty element needs no end call; the attribute still goes into it, as long as it is written
  // directly afterwards.
  xml.writeEmptyElement("link");
  xml.writeAttribute("ref", id);
}

void WriteInformationBeforeDive(QXmlStreamWriter& xml, const Dive& dive,
                                const QString& computerId) {
  xml.writeStartElement("informationbeforedive");
  xml.writeTextElement("datetime", Text(DiveStartText(dive.dayNumber, dive.startMinute)));
  xml.writeStartElement("surfaceintervalbeforedive");
  // A dive without a surface interval gets "infinity" instead of a time. RepetitionGroups starts a
  // new group on the same condition. Otherwise minutes become seconds: 90 gives 5400.
  if (dive.surfaceIntervalMinutes) {
    xml.writeTextElement("passedtime", Number(*dive.surfaceIntervalMinutes * kSecondsPerMinute));
  } else {
    xml.writeEmptyElement("infinity");
  }
  xml.writeEndElement();
  xml.writeStartElement("equipmentused");
  WriteLink(xml, computerId);
  xml.writeEndElement();
  xml.writeEndElement();
}

// The schema wants depth before divetime inside a waypoint.
void WriteSamples(QXmlStreamWriter& xml, const DiveProfile& profile) {
  xml.writeStartElement("samples");
  // The points are decoded from the raw profile bytes here; if they yield none, the samples
  // element stays empty.
  for (const ProfilePoint& point : ProfilePoints(profile.bytes)) {
    xml.writeStartElement("waypoint");
    xml.writeTextElement("depth", Text(DepthMetresText(point)));
    xml.writeTextElement("divetime", Number(point.seconds));
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

void WriteInformationAfterDive(QXmlStreamWriter& xml, const Dive& dive) {
  xml.writeStartElement("informationafterdive");
  xml.writeTextElement("lowesttemperature", Text(KelvinText(dive.coldestWaterHundredthsCelsius)));
  // This is the depth from the dive's entry, not the maximum of the waypoints, so the two can
  // differ.
  xml.writeTextElement("greatestdepth", Text(MetresText(dive.depthCentimetres)));
  xml.writeTextElement("diveduration", Number(dive.diveTimeMinutes * kSecondsPerMinute));
  xml.writeEndElement();
}

void WriteDive(QXmlStreamWriter& xml, const Dive& dive, const QString& id,
               const QString& computerId) {
  xml.writeStartElement("dive");
  xml.writeAttribute("id", id);
  WriteInformationBeforeDive(xml, dive, computerId);
  // A dive without a profile gets no samples element at all, and its summary values are still
  // written.
  if (dive.profile) {
    WriteSamples(xml, *dive.profile);
  }
  WriteInformationAfterDive(xml, dive);
  xml.writeEndElement();
}

// Each computer's dives make groups of their own. Dives and groups are numbered through the
// file, from 1, so that every id is unique.
void WriteProfileData(QXmlStreamWriter& xml, const std::vector<UddfComputer>& computers) {
  xml.writeStartElement("profiledata");
  // Both counters live outside the loops. If the first computer has two groups, the second
  // computer's first group is "group-3". Starting again for each computer would repeat ids.
  int groupNumber = 0;
  int diveNumber = 0;
  for (const UddfComputer& computer : computers) {
    // The groups are views into computer.dives, so the list of computers must stay unchanged while
    // they are written.
    for (const std::span<const Dive> group : RepetitionGroups(computer.dives)) {
      xml.writeStartElement("repetitiongroup");
      xml.writeAttribute("id", "group-" + Number(++groupNumber));
      for (const Dive& dive : group) {
        WriteDive(xml, dive, "dive-" + Number(++diveNumber), ComputerId(computer));
      }
      xml.writeEndElement();
    }
  }
  xml.writeEndElement();
}

// The images as UDDF keeps a memory dump, each with the computer it comes from.
void WriteDiveComputerControl(QXmlStreamWriter& xml, const UddfInput& input,
                              const std::vector<UddfComputer>& computers) {
  xml.writeStartElement("divecomputercontrol");
  for (const UddfMemoryDump& dump : input.memoryDumps) {
    xml.writeStartElement("divecomputerdump");
    // The dump's index counts in the order of UddfComputersOf, with 0 for the input's own
    // computer. An index outside the list makes at() throw std::out_of_range instead of linking to
    // a wrong computer.
    WriteLink(xml, ComputerId(computers.at(dump.computer)));
    xml.writeTextElement("datetime", Text(DateTimeText(dump.transferTime)));
    xml.writeTextElement("dcdump", Text(MemoryDumpText(dump.image)));
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

// Looks at every computer, because the input's own one may have no dives while a further one has
// some.
bool HasDives(const std::vector<UddfComputer>& computers) {
  return std::any_of(computers.begin(), computers.end(),
                     [](const UddfComputer& computer) { return !computer.dives.empty(); });
}

}  // namespace

QByteArray UddfDocument(const UddfInput& input) {
  // Made once for the whole document, so that ids, dives and dump indexes rest on the same order.
  const std::vector<UddfComputer> computers = UddfComputersOf(input);
  QByteArray document;
  QXmlStreamWriter xml(&document);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  // Written before the root element is opened, so the declaration applies to that next element,
  // uddf, and through it to everything inside.
  xml.writeDefaultNamespace(kNamespace);
  xml.writeStartElement("uddf");
  xml.writeAttribute("version", kUddfVersion);
  WriteGenerator(xml, input);
  WriteOwner(xml, computers);
  // Without dives or without dumps the section is left out entirely, so neither appears as an
  // empty element.
  if (HasDives(computers)) {
    WriteProfileData(xml, computers);
  }
  if (!input.memoryDumps.empty()) {
    WriteDiveComputerControl(xml, input, computers);
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return document;
}

}  // namespace yaro
