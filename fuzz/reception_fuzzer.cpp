// The reception loop fed an arbitrary byte stream. When the stream runs dry the cancel button is
// pressed, as a diver would; the loop must end with ReceivedCount 2051 and nothing out of place.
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
  explicit SilentFrontEnd(yaro::SharedState& state) : state_(state) {}
  void ResetProgress(int, int, int) override { steps_ = 0; }
  void StepProgress() override { ++steps_; }
  void SetLabel1(const std::string&) override {}
  void Show() override {}
  void Hide() override {}
  void ProcessMessages() override {}
  void WaitForByteOrMessage() override { yaro::Button1Click(state_); }
  int steps() const { return steps_; }

 private:
  yaro::SharedState& state_;
  int steps_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yaro::SharedState state;
  StreamPort port(data, size);
  SilentFrontEnd frontEnd(state);
  yaro::ReceiveImage(state, port, frontEnd, [] { return yaro::LocalDateTime{}; });
  if (state.ReceivedCount != static_cast<std::int32_t>(yaro::kImageSize) ||
      frontEnd.steps() > static_cast<int>(yaro::kImageSize)) {
    std::abort();
  }
  if (!state.TransferAborted && state.ImageBuffer[0] != yaro::kSyncStored) {
    std::abort();  // a complete capture starts with the synchronisation byte
  }
  return 0;
}
