// Every way the service can fail a request, one after another against the stand-in service with the
// client's time-outs cut to a second: each ends in its own message, the reply is left untouched and
// the failure is logged.
#include "client/document_client.h"

#include "foundation/errors.h"
#include "foundation/onl_sum_config.h"
#include "foundation/strings.h"
#include "tests/client/curl_text.h"
#include "tests/foundation/captured_log.h"
#include "tests/support/stand_in_service.h"
#include "tests/support/stand_in_summary.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct Fault {
    const char* name;
    std::function<void(StandIn::Service&)> answer;
    std::wstring message;
};

}  // namespace

TEST(ServiceFaultSweep, EachFaultEndsInItsMessage)
{
    StandIn::Service service;
    std::string err;
    ASSERT_EQ(service.Start(0, err), 0) << err;
    OnlSumConfig config;
    config.SetString(OnlSumConfig::kSessionKey, "key");
    const std::wstring timedOut = CurlText(CURLE_OPERATION_TIMEDOUT);

    const Fault faults[] = {
        // Pieces a long way apart: the body stops moving for longer than the receive time-out.
        {"slowly", [](StandIn::Service& s) { s.AnswerSlowly(256, 3000); }, L": " + timedOut},
        {"never", [](StandIn::Service& s) { s.AnswerHang(); }, L"WinHttpReceiveResponse: " + timedOut},
        {"with garbage", [](StandIn::Service& s) { s.AnswerWithBody(std::string("\x01\xff<<&&\0>", 8)); },
         L"Cannot parse XML data"},
        {"with a 300 MiB body", [](StandIn::Service& s) { s.AnswerWithHugeBody(300ull * 1024 * 1024); },
         L": the reply is larger than 268435456 bytes"},
        {"closing early", [](StandIn::Service& s) { s.AnswerEarlyClose(); }, L": " + CurlText(CURLE_PARTIAL_FILE)},
        {"closing without an answer", [](StandIn::Service& s) { s.CloseWithoutAnswer(); },
         L"WinHttpReceiveResponse: " + CurlText(CURLE_GOT_NOTHING)},
    };
    for (const Fault& fault : faults) {
        TestFiles::CapturedLog log;
        fault.answer(service);
        CDocumentClient client(&config);
        client.SetTimeouts(NsHttp::HttpTimeouts{1000, 1000, 1000, 1000});
        std::wstring message;
        ASSERT_EQ(client.Connect(service.GetServerAddress(), "", "", message), 0) << fault.name;

        std::string reply = "untouched";
        int status = -5;
        EXPECT_EQ(client.SummarizeFileContent(StandIn::BuiltInText(), SummarizeOptions(), reply, status, message), -1)
            << fault.name;
        EXPECT_EQ(message, fault.message) << fault.name;
        EXPECT_EQ(reply, "untouched") << fault.name;
        EXPECT_NE(log.Messages().find("|ERROR| " + NsGlobal::ToStdString(fault.message)), std::string::npos)
            << fault.name << "\n" << log.Messages();
    }
    EXPECT_EQ(service.GetRequestCount(), std::size(faults));
}
