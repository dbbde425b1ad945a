// Inputs that once failed the document engine's fuzzing target, replayed through its entry.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// The fuzz target's own entry point is linked in and called directly, with each stored input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

TEST(DocxFuzzRegressionsTest, EveryInputThatOnceFailedRunsClean) {
    int count = 0;
    // QX3_DOCX_FUZZ_REGRESSIONS names the folder of saved inputs.
    for (const auto& entry : std::filesystem::directory_iterator(QX3_DOCX_FUZZ_REGRESSIONS)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        // Zero is the only return accepted.
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size()),
                  0);
        ++count;
    }
    // Guards against a wrong or empty folder passing with no input run.
    EXPECT_GT(count, 0);
}
