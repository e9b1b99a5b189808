// Submissions per client address: a bucket of `burst` submissions per address
// that refills at `perMinute`. So that only recent senders take memory, buckets
// that have refilled are forgotten when the table grows large.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
 public:
  // perMinute <= 0 lets everything through.
  RateLimiter(double perMinute, double burst);

  // Whether address may submit at nowSeconds (any steady clock); takes one
  // submission from its bucket when it may.
  bool Allow(const std::string& address, double nowSeconds);

  size_t TrackedAddresses() const;

 private:
  struct Bucket {
    double level = 0;  // submissions left
    double at = 0;     // when level was right
  };

  void ForgetFullBuckets(double nowSeconds);

  double perSecond_;
  double burst_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace server
