// The export reads the claim through its records and lists only, never through its XML.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

TEST(LayersTest, NoExportSourceIncludesTheXmlLayer) {
    const std::regex include(R"(#\s*include\s*[<"](pugixml\.hpp|XmlDom\.h)[>"])");
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(QX3_SOURCE_DIR) +
                                                                       "/src/export")) {
        if (!e.is_regular_file())
            continue;
        ++files;
        std::ifstream in(e.path());
        const std::string text(std::istreambuf_iterator<char>(in), {});
        EXPECT_FALSE(std::regex_search(text, include)) << e.path();
    }
    EXPECT_GT(files, 0);
}
