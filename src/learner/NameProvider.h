#pragma once
// The first-name bank service: under which clip name a text is spoken, and
// what the bank knows about a first name.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "learner/NameBank.h"

class NameProvider {
public:
    static constexpr const char* ASSET = "NameData";

    // Created on first use; null (logged) while the bank cannot be read, and the next call tries again.
    static NameProvider* Shared();
    // Test seam: drops the instance so the next Shared() loads again.
    static void ResetShared();

    explicit NameProvider(std::unique_ptr<NameBank> bank);

    // The bank's clip name of this exact first name, else the text itself.
    std::string GetAudioName(const std::string& name) const;
    const NameData* GetNameData(const std::string& name) const;

private:
    std::unique_ptr<NameBank> bank_;
    static std::mutex sharedLock_;
    static std::atomic<NameProvider*> sharedInstance_;
};
