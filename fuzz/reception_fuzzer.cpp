// The reception loop fed an arbitrary byte stream. When the stream runs dry the cancel button is
// pressed, as a diver would; the loop must end received or cancelled, with nothing out of place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "transfer/reception.h"

namespace {

class StreamPort : public yaro::ReceptionPort {
 public:
  StreamPort(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  void FlushInBuffer() override {}
  bool CharReady() override { return next_ < size_; }
  std::uint8_t GetChar() override { return data_[next_++]; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

class SilentFrontEnd : public yaro::ReceptionFrontEnd {
 public:
  explicit SilentFrontEnd(yaro::CancelRequest& cancel) : cancel_(cancel) {}
  void ResetProgress(int, int, int) override { steps_ = 0; }
  void StepProgress() override { ++steps_; }
  void SetStatusText(const std::string&) override {}
  void Show() override {}
  void Hide() override {}
  void ProcessMessages() override {}
  void WaitForByteOrMessage() override { cancel_.Request(); }
  int steps() const { return steps_; }

 private:
  yaro::CancelRequest& cancel_;
  int steps_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yaro::MemoryImage image{};
  yaro::CancelRequest cancel;
  StreamPort port(data, size);
  SilentFrontEnd frontEnd(cancel);
  const yaro::ReceptionResult result =
      yaro::ReceiveImage(image, port, frontEnd, cancel, [] { return yaro::LocalDateTime{}; });
  const bool received = result.end == yaro::ReceptionEnd::Received;
  if (result.end == yaro::ReceptionEnd::Failed ||
      (received && result.storedBytes != yaro::kImageSize) ||
      result.storedBytes > yaro::kImageSize ||
      frontEnd.steps() != static_cast<int>(result.storedBytes)) {
    std::abort();
  }
  if (result.storedBytes > 0 && image[0] != yaro::kSyncStored) {
    std::abort();  // a capture starts with the synchronisation byte
  }
  return 0;
}
