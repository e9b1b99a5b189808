/*
 * Limits each client address with a token bucket: a new address starts with burst_ submissions,
 * and every call first refills the bucket for the time since its last visit, then takes one
 * submission if a whole one is left. One mutex guards the table, so Allow, TrackedAddresses and
 * the pruning in ForgetFullBuckets never overlap.
 */
#include "server/rate_limiter.h"

#include <algorithm>

namespace server {
namespace {

// Beyond this many addresses, buckets that are full again are dropped: such an
// address would get a full bucket anyway.
constexpr size_t kPruneAbove = 10000;

}  // namespace

// Example: perMinute 6 and burst 10 give 0.1 per second, so an empty bucket has one submission
// again after 10 seconds.
RateLimiter::RateLimiter(double perMinute, double burst)
    : perSecond_(perMinute / 60.0), burst_(std::max(1.0, burst)) {}

bool RateLimiter::Allow(const std::string& address, double nowSeconds) {
  if (perSecond_ <= 0) return true;
  std::lock_guard lock(mutex_);
  if (buckets_.size() > kPruneAbove) ForgetFullBuckets(nowSeconds);
  auto [it, added] = buckets_.try_emplace(address, Bucket{burst_, nowSeconds});
  Bucket& bucket = it->second;
  if (!added) {
    // A clock value earlier than the last one adds nothing, and at never moves backwards.
    double elapsed = std::max(0.0, nowSeconds - bucket.at);
    bucket.level = std::min(burst_, bucket.level + elapsed * perSecond_);
    bucket.at = std::max(bucket.at, nowSeconds);
  }
  if (bucket.level < 1.0) return false;
  bucket.level -= 1.0;
  return true;
}

size_t RateLimiter::TrackedAddresses() const {
  std::lock_guard lock(mutex_);
  return buckets_.size();
}

void RateLimiter::ForgetFullBuckets(double nowSeconds) {
  std::erase_if(buckets_, [&](const auto& item) {
    const Bucket& bucket = item.second;
    // Counts the refill a bucket would get by now without changing it; such a bucket is equal to a
    // new one.
    return bucket.level + std::max(0.0, nowSeconds - bucket.at) * perSecond_ >= burst_;
  });
}

}  // namespace server
