// Feeds arbitrary bytes to the configuration store as its file. Loading must end without a crash; a
// file that loads must save to a file that loads again with the same settings, or the save must be
// refused and leave the file as it was: the store never writes a file its own loader refuses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/json_reader.h"
#include "foundation/onl_sum_config.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const std::string& ConfigPath()
{
    static const std::string path = FuzzSupport::WorkFolder() + "/quillet.cfg";
    return path;
}

FuzzSupport::Seeds MakeSeeds()
{
    FuzzSupport::Seeds seeds;
    const std::string path = ConfigPath();
    std::remove(path.c_str());
    {
        OnlSumConfig store;
        std::string err;
        if (store.Open(path, err) != 0)
            FuzzSupport::Fail("the seed file cannot be made");
        store.SetString(OnlSumConfig::kServerAddress, "api.example.com:8080");
        seeds.emplace_back("address.cfg", ReadFile(path));
        store.SetString(OnlSumConfig::kSessionKey, "K-0123456789abcdef");
        store.SetString(OnlSumConfig::kUserName, "ann \"the\" \\ user\n");
        store.SetString(OnlSumConfig::kUserPassword, "p\u00e4ss");
        store.SetInt("count", -42);
        seeds.emplace_back("all.cfg", ReadFile(path));
    }
    seeds.emplace_back("plain_key.cfg", R"({"ServerAddress":"h","sessionkey":"plain","x":[1,{"y":true}],"z":1.5})");
    seeds.emplace_back("escapes.cfg", R"({"a":"\u00e9\n\"q\"\\","b":2147483647,"c":-2147483648})");
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The user key of protected values lives in the target's folder, shared by the seeds and the runs.
    setenv("XDG_CONFIG_HOME", FuzzSupport::WorkFolder().c_str(), 1);
    FuzzSupport::WriteSeedsIfAsked(MakeSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = ConfigPath();
    const std::string input(reinterpret_cast<const char*>(data), size);
    WriteFile(path, input);

    OnlSumConfig store;
    std::string err;
    if (store.Open(path, err) != 0) {
        if (ReadFile(path) != input)
            FuzzSupport::Fail("a file that does not load was changed");
        return 0;
    }
    if (store.Save(err) != 0) {
        if (ReadFile(path) != input)
            FuzzSupport::Fail("a refused save changed the file");
        return 0;
    }
    const std::string saved = ReadFile(path);
    store.Close();

    OnlSumConfig again;
    if (again.Open(path, err) != 0)
        FuzzSupport::Fail("the store wrote a file its loader refuses");
    // Every member of the saved file reads the same in both stores.
    const JsonValue root = JsonParse(saved);
    for (const auto& member : root.AsObject()) {
        std::string a = "<none>", b = "<none>";
        int x = 0, y = 0;
        if (store.GetString(member.first, a) != again.GetString(member.first, b) || a != b ||
            store.GetInt(member.first, x) != again.GetInt(member.first, y) || x != y)
            FuzzSupport::Fail("a setting reads differently after a save");
    }
    return 0;
}
