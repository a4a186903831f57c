/*
 * Orders two texts by the rules of the device's locale, using an ICU collator created on a
 * thread's first comparison and kept for that thread. If the collator can't be created, or a
 * comparison fails, plain byte order is used instead.
 */
#include "services/CultureCompare.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <memory>
#include <mutex>

#include "platform/device/DeviceLanguage.h"

int CultureCompare::Compare(const std::string& a, const std::string& b) {
    // Collators are not safe for concurrent use: one per thread.
    thread_local std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        // The locale is read once per thread, so a thread that has its collator keeps that order
        // even if the device language changes later.
        std::unique_ptr<icu::Collator> c(
            icu::Collator::createInstance(icu::Locale(vl::DeviceLanguage::LocaleId().c_str()), status));
        // A null result is kept as well, so creation isn't tried again and the thread stays on
        // byte order. ICU's warnings, such as falling back to a default locale, don't count as
        // failures.
        if (U_FAILURE(status)) c.reset();
        return c;
    }();
    if (!collator) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = collator->compareUTF8(a, b, status);
    if (U_FAILURE(status)) return a.compare(b);
    // 0 means equal in the collation, which can hold for texts whose bytes differ.
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}
