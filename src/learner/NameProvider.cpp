/*
 * Loads the first-name bank once, shares it, and answers lookups by exact name. Shared() loads and
 * parses the text asset, moves its entries into a new bank, and publishes the provider after its
 * constructor has built the lookup.
 */
#include "learner/NameProvider.h"

#include "platform/core/Log.h"
#include "services/ContentManager.h"
#include "services/FileManager.h"

using namespace vl;

std::mutex NameProvider::sharedLock_;
std::atomic<NameProvider*> NameProvider::sharedInstance_{nullptr};

NameProvider* NameProvider::Shared() {
    // The acquire load pairs with the release store below, so a thread that sees the pointer also
    // sees the finished bank, without taking the lock.
    NameProvider* instance = sharedInstance_.load(std::memory_order_acquire);
    if (instance) return instance;
    std::lock_guard lock(sharedLock_);
    // Another thread may have created the instance while this one waited. The lock already gives
    // the ordering, so a relaxed load is enough.
    instance = sharedInstance_.load(std::memory_order_relaxed);
    if (instance) return instance;
    auto asset = ContentManager::Shared().Load<TextAsset>(ASSET);
    if (!asset) {
        Log::Error(std::string("NameProvider :: Shared :: text asset ") + ASSET + " not found");
        return nullptr;
    }
    std::string error;
    auto parsed = FileManager::DeserializeDataFromString<NameBank>(asset->text(), &error);
    if (!parsed) {
        Log::Error(std::string("NameProvider :: Shared :: text asset ") + ASSET + " does not read: " + error);
        return nullptr;
    }
    // The bank is not copyable (its map points into its list): move the entries over.
    auto bank = std::make_unique<NameBank>();
    // Must happen before the constructor runs, because the lookup built there points into this
    // list.
    bank->names = std::move(parsed->names);
    instance = new NameProvider(std::move(bank));
    sharedInstance_.store(instance, std::memory_order_release);
    return instance;
}

void NameProvider::ResetShared() {
    std::lock_guard lock(sharedLock_);
    // Pointers obtained earlier from Shared() or GetNameData() are invalid after this.
    delete sharedInstance_.exchange(nullptr);
}

// A null bank becomes an empty one, so lookups need no null check.
NameProvider::NameProvider(std::unique_ptr<NameBank> bank) : bank_(bank ? std::move(bank) : std::make_unique<NameBank>()) {
    bank_->ConvertToDictionnary();
}

const NameData* NameProvider::GetNameData(const std::string& name) const {
    auto it = bank_->data.find(name);
    return it == bank_->data.end() ? nullptr : it->second;
}

std::string NameProvider::GetAudioName(const std::string& name) const {
    if (name.empty()) return name;
    const NameData* entry = GetNameData(name);
    // An entry without a clip gives an empty string; the text itself is returned just for names
    // the bank lacks.
    return entry ? entry->GetAudioName() : name;
}
