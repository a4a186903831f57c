#pragma once
// The owner of the account for the whole process: loads "DataFile.xml" or
// creates a fresh account, saves after every change, keeps the current child,
// signs out keeping the child played before sign-in and attaches it after
// sign-in, tells the display language, and books play time.
//
// Threads: the request worker changes and saves the account too. Every
// operation that reads or changes the account holds the one recursive account
// lock (Mutex()); a caller that needs several steps to be one change holds it
// around them. The Timer object is made and used on the main thread only.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "learner/KidData.h"
#include "learner/UserData.h"

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class Timer;

class AccountManager {
public:
    static constexpr const char* GuestFirstName = "Pilo";

    // The instance, with its account loaded or created (and saved) on the way.
    static AccountManager& Shared();
    static std::recursive_mutex& Mutex();

    // Persistence.
    void LoadUserData();
    void InitializeAccount(const std::optional<std::string>& email, const std::optional<std::string>& token);
    void SaveUserData();
    void LoadGuest();
    bool UserDataExists() const;
    static bool IsUserDataCorrectlySaved();
    static void DeleteUserData();
    static void DeleteUserDataNonLoggedIn();
    void UpdateUserData(const std::optional<std::string>& email, std::optional<std::vector<KidDataPtr>> listKids,
                        KidDataPtr currentKid);
    void NotifyUserUpdate();
    // The account itself (null only between a sign-out and the next Shared()).
    std::shared_ptr<UserData> User() const;

    // Sign-in state, settings, language.
    bool IsConnected() const;
    std::optional<std::string> TokenAccount() const;
    std::optional<std::string> EmailAccount() const;
    bool Sound() const;
    void SetSound(bool sound);
    bool SetLanguage(const std::string& language);
    // The chosen language, else the device's; never creates the instance.
    static std::string Language();
    std::string GetDeviceLanguageCode() const { return ""; }
    std::string GetLinkSpot() const;

    // Children.
    KidDataPtr CurrentKid();
    std::optional<std::vector<KidDataPtr>> ListKids(bool includeRemoved = true) const;
    int GetCountKidsNonRemoved() const;
    void SetCurrentKid(const KidDataPtr& newCurrentKid);
    void UpdateCurrent(const KidDataPtr& newCurrentKid);
    void SetCurrentKidFirstNonDelete();
    KidDataPtr CreateLocalKid(const std::optional<std::string>& kidName = std::nullopt,
                              std::shared_ptr<KidState> ks = nullptr);
    // A new profile (never a revived deleted one) named exactly `firstName`,
    // flagged STATE_CREATE, put first in the list and saved.
    KidDataPtr CreateFreshLocalKid(const std::string& firstName);
    std::string VerifyKidName(const std::optional<std::string>& kidName) const;
    bool FirstNameAlreadyExistsInOtherKid(const std::string& firstName);
    bool IsDefaultKidName(const std::string& name) const;
    std::string RenameKid(const std::string& oldFirstName, const std::string& newFirstName);
    void SortKidList();
    void CopyKidState(std::shared_ptr<KidState> ks, const KidDataPtr& kid);
    void SetAllKidsSent();
    std::vector<std::string> GetAllWords() const;
    void UpdateSavedWordDatabase();

    // Sign-out and play before sign-in.
    void LogOut();
    // False when a kept profile exists but does not read (it is set aside) or cannot be moved.
    bool UseNonLoggedInAccount();
    KidDataPtr RetrieveNonLoggedInKid();
    KidDataPtr AttachNonLoggedInKid(const std::string& forceKidFirstName = "");

    // Play time.
    void UpdateTimeOnCurrentKidAndResetTimer();
    Timer* GetTimerComponent() const;

    std::string DEFAULT_KID_NAME;
    std::string openedGameFrom = "Main Menu";
    std::string imageSpotUrl;
    vl::Event<> OnUserDataUpdate;

    // Tests: the next Shared() behaves as the first call of a new process
    // (the account is read from the file again and its launch counted).
    static void SimulateProcessRestartForTests();

private:
    AccountManager() = default;
    // Finds or makes the "Timer" object (main thread only).
    void EnsureTimer();
    // Makes a record read from a save the account: the current child becomes its list entry.
    void AdoptUserData(std::shared_ptr<UserData> loaded);
    // Books the seconds `t` counted on the current child and resets it.
    void BookTime(Timer& t);

    std::shared_ptr<UserData> user;
    bool restartPending_ = false;
    // The save did not read and could not be set aside: nothing may be written over it.
    bool unreadableInPlace_ = false;
    vl::Ref<Timer> timer;
};
