/*
 * Checks the request objects sent to the back end: their ids, how attributes are added and written
 * as JSON, and which callback Complete picks for an answer.
 */
#include "game/online/backend/requests/bcgs_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace brambleton {
namespace {

TEST(BCGSRequestTest, EveryRequestAndEveryCopyHasItsOwnId) {
    BCGSRequest first("LogEventRequest"), second("LogEventRequest");
    EXPECT_NE(first.RequestId(), second.RequestId());
    EXPECT_NE(first.DeepCopy().RequestId(), first.RequestId());
    // Equal text despite different ids shows that the id is not part of the JSON.
    EXPECT_EQ(first.DeepCopy().JSON(), first.JSON());
}

TEST(BCGSRequestTest, AKeyIsAddedOnceAndDatesKeepTheMinute) {
    BCGSRequestData data;
    data.AddString("name", "a b");
    // Adding under a used key throws and leaves the old value, whereas AddJSONStringAsObject below
    // replaces it in place.
    EXPECT_THROW(data.AddNumber("name", int64_t{3}), std::invalid_argument);
    EXPECT_EQ(data.GetString("name"), "a b");
    data.AddJSONStringAsObject("name", R"({"x": 1})");
    using namespace std::chrono;
    // Seconds are cut off, not rounded: 14:07:59 is written as 14:07.
    data.AddDate("when", sys_days{2024y / 3 / 5} + 14h + 7min + 59s);
    EXPECT_EQ(data.JSON(), R"({"name":{"x":1},"when":"2024-03-05T14:07Z"})");
}

TEST(BCGSRequestTest, EventAttributesTravelAsNumbersWithFlagsAsOneOrZero) {
    LogEventRequest request;
    request.SetEventKey("getLevelListBC").SetEventAttribute("count", int32_t{7}).SetEventAttribute("yes", true);
    request.SetEventAttribute("no", false).SetEventAttribute("codes", std::vector<std::string>{"ABCD1234"});
    EXPECT_EQ(request.ToString(),
              R"({"scriptName":"LogEventRequest","eventKey":"getLevelListBC","count":7,"yes":1,"no":0,)"
              R"("codes":["ABCD1234"]})");
}

TEST(BCGSRequestTest, CompletingWithAnErrorGoesToTheErrorCallbackWhenThereIsOne) {
    BCGSRequest request("LogEventRequest");
    std::string heard;
    // With an empty error callback the failed answer goes to the success callback. Once both are
    // set, the error goes to its own, giving "success error success " over the three calls.
    request.SetCallbacks([&](const BCGSObject&) { heard += "success "; }, {});
    request.Complete(BCGSObject::FromJson(R"({"error": {}})"));
    request.SetCallbacks([&](const BCGSObject&) { heard += "success "; },
                         [&](const BCGSObject&) { heard += "error "; });
    request.Complete(BCGSObject::FromJson(R"({"error": {}})"));
    request.Complete(BCGSObject::FromJson(R"({"data": {}})"));
    EXPECT_EQ(heard, "success error success ");
}

}  // namespace
}  // namespace brambleton
