// Feeds arbitrary arguments (the input cut at zero bytes, each read as UTF-8) to the command-line
// parser, and each one to the check of a file argument. Parsing must end without a crash, and a source
// text is only ever one of the arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/strings.h"
#include "fuzz/fuzz_support.h"
#include "shell/logic/command_line.h"

namespace {

FuzzSupport::Seeds MakeSeeds()
{
    using namespace std::string_literals;
    return {
        {"file", "/f\0report.pdf"s},
        {"address", "-u\0http://example.com/a?b=1"s},
        {"clipboard", "/c"s},
        {"last_wins", "-F\0a.txt\0-u\0http://example.com/"s},
        {"register", "/Register\0/Unregserver\0-dde\0/Embedding\0-Automation"s},
        {"path", "/home/ann/x y.txt\0\"quoted\" tail"s},
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::WriteSeedsIfAsked(MakeSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::wstring> args;
    for (const std::string& part : FuzzSupport::SplitAtZeros(data, size))
        args.push_back(NsGlobal::ToCString(part));

    CCmdLine cmd;
    cmd.ParseArguments(args);
    if (!cmd.m_strSource.empty()) {
        bool found = false;
        for (const std::wstring& arg : args)
            found = found || arg == cmd.m_strSource || (arg.size() > 1 && arg.substr(1) == cmd.m_strSource);
        if (!found)
            FuzzSupport::Fail("the source text is none of the arguments");
    }

    // The same arguments handed over one by one as the class library would, switches by their first byte.
    CCmdLine direct;
    for (std::size_t i = 0; i < args.size(); ++i)
        direct.ParseParam(args[i], !args[i].empty() && args[i][0] == L'x', i + 1 == args.size());
    for (const std::wstring& arg : args)
        GetPathFileFull(arg);
    return 0;
}
