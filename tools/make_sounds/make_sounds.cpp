// Writes the program's sounds as wave files (16-bit mono PCM) into the folder given:
// "Alert.wav", the message box's two-note chime, and "Blip.wav" and "Blip Low.wav", two short
// clicks. They are made from tones at build time, so the repository holds no recordings.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Note {
    double frequency; // Hz
    double start;     // seconds
    double length;    // seconds
    double loudness;  // 0 to 1
};

// Each note rises over a few milliseconds and then dies away, with a soft overtone so it rings
// like a chime rather than a bare sine.
std::vector<std::int16_t> Render(const std::vector<Note>& notes, double seconds) {
    std::vector<double> mix(static_cast<std::size_t>(seconds * kSampleRate), 0.0);
    for (const Note& note : notes) {
        const auto first = static_cast<std::size_t>(note.start * kSampleRate);
        const auto count = static_cast<std::size_t>(note.length * kSampleRate);
        for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double attack = std::min(1.0, t / 0.004);
            const double decay = std::exp(-4.5 * t / note.length);
            const double tone = std::sin(2 * kPi * note.frequency * t) +
                                0.25 * std::sin(2 * kPi * 2 * note.frequency * t);
            mix[first + i] += note.loudness * attack * decay * tone / 1.25;
        }
    }
    std::vector<std::int16_t> samples;
    samples.reserve(mix.size());
    for (double v : mix)
        samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32000)));
    return samples;
}

void PutLE(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    PutLE(out, 36 + dataBytes, 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    PutLE(out, 16, 4);              // format chunk size
    PutLE(out, 1, 2);               // PCM
    PutLE(out, 1, 2);               // mono
    PutLE(out, kSampleRate, 4);     // samples a second
    PutLE(out, kSampleRate * 2, 4); // bytes a second
    PutLE(out, 2, 2);               // bytes a frame
    PutLE(out, 16, 2);              // bits a sample
    out.write("data", 4);
    PutLE(out, dataBytes, 4);
    for (std::int16_t s : samples)
        PutLE(out, static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    struct Sound {
        const char* name;
        std::vector<Note> notes;
        double seconds;
    };
    const Sound sounds[] = {
        {"Alert.wav", {{880.0, 0.0, 0.16, 0.55}, {659.25, 0.12, 0.34, 0.6}}, 0.48},
        {"Blip.wav", {{1318.5, 0.0, 0.05, 0.45}}, 0.06},
        {"Blip Low.wav", {{659.25, 0.0, 0.07, 0.45}}, 0.08},
    };
    for (const Sound& sound : sounds) {
        if (!WriteWav(folder / sound.name, Render(sound.notes, sound.seconds))) {
            std::fprintf(stderr, "cannot write %s\n", (folder / sound.name).string().c_str());
            return 1;
        }
    }
    return 0;
}
