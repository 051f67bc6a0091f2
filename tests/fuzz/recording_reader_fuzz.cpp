// Feeds arbitrary bytes to the recording reader as a recording file. A damaged or hostile file
// must end as a RecordingError naming a byte inside the file, never as a crash, a hang or an
// allocation larger than the input; what it accepts must write back to a file it reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/replay/recording_reader.h"
#include "platform/replay/recording_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const engine::Recording recording = engine::readRecording(bytes);
        const engine::Recording again = engine::readRecording(engine::RecordingWriter::encode(recording));
        if (!(again.header == recording.header) || !(again.frames == recording.frames) || again.mark != recording.mark) std::abort();
    } catch (const engine::RecordingError& e) {
        if (e.offset > size) std::abort();
    }
    return 0;
}
