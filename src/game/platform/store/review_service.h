#pragma once

#include <functional>
#include <string>

namespace brambleton {

/// The store's dialog that asks for a rating. It never tells whether the player gave one.
class ReviewService {
public:
    enum class Error { NoError, ErrorRequestingFlow, ErrorLaunchingFlow, StoreNotFound };

    virtual ~ReviewService() = default;

    /// `reviewInfo` is the ticket for one `LaunchReviewFlow`.
    virtual void RequestReviewFlow(std::function<void(Error, const std::string& reviewInfo)> answer) = 0;

    /// Answers when the dialog has closed.
    virtual void LaunchReviewFlow(const std::string& reviewInfo, std::function<void(Error)> answer) = 0;
};

class NoReviews : public ReviewService {
public:
    void RequestReviewFlow(std::function<void(Error, const std::string&)> answer) override {
        answer(Error::StoreNotFound, "");
    }
    void LaunchReviewFlow(const std::string&, std::function<void(Error)> answer) override {
        answer(Error::StoreNotFound);
    }
};

}  // namespace brambleton
