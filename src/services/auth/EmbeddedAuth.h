#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/auth/Auth.h"
#include "services/auth/Outbox.h"
#include "services/store/Store.h"

namespace services {

// The sign-in service of this machine, kept in the data folder's store beside the database.
//
// Nothing that identifies or proves a person is stored in clear. Passwords are Argon2id hashes
// (libsodium's self-describing strings: salt and cost travel with each hash). E-mail addresses,
// phone numbers and games-platform accounts are stored as keyed BLAKE2b hashes under a random key
// made for this store, so an identity can be found by its address without the address being
// kept; one-time codes are kept only as keyed hashes too, with an expiry and an attempt limit.
class EmbeddedAuth final : public Auth {
public:
    struct Options {
        // Argon2id cost; the defaults are libsodium's interactive level. Tests lower them.
        unsigned long long passwordOpsLimit = 0;
        std::size_t passwordMemLimit = 0;
        std::function<std::int64_t()> clockMs; // null: the device clock
        // Asks the games platform which account an auth code stands for; null refuses every code.
        std::function<std::optional<std::string>(const std::string& authCode)> verifyGamesCode;
        std::int64_t recentLoginMs = 5 * 60 * 1000; // deletion needs a sign-in this recent
        std::int64_t codeLifetimeMs = 10 * 60 * 1000;
        int codeAttempts = 5;
        // Where the slow work (password hashing) runs; null: on the calling thread.
        engine::Executor* executor = nullptr;
    };

    explicit EmbeddedAuth(std::shared_ptr<Store> store);
    EmbeddedAuth(std::shared_ptr<Store> store, Options options);

    std::optional<AuthUser> CurrentUser() const override;
    void SignOut() override;
    engine::Task<AuthUser> SignInAnonymously() override;
    engine::Task<AuthUser> CreateUserWithEmail(const std::string& email, const std::string& password) override;
    engine::Task<AuthUser> SignIn(const Credential& credential) override;
    engine::Task<std::string> StartPhoneVerification(const std::string& phoneNumber) override;
    engine::Task<AuthUser> Link(const Credential& credential) override;
    engine::Task<AuthUser> Unlink(const std::string& provider) override;
    engine::Task<void> Reauthenticate(const Credential& credential) override;
    engine::Task<void> SendPasswordResetEmail(const std::string& email) override;
    engine::Task<void> ConfirmPasswordReset(const std::string& code, const std::string& newPassword) override;
    engine::Task<void> DeleteCurrentUser() override;

    const Outbox& Mail() const { return outbox_; }

private:
    struct Identity {
        std::string provider;
        std::string subject;               // keyed hash of the address or account
        std::optional<std::string> secret; // password hash
    };

    template <class T, class F>
    engine::Task<T> Run(F work);
    std::int64_t Now() const;
    std::string Subject(std::string_view provider, std::string_view normalised) const;
    std::string CodeHash(std::string_view id, std::string_view code) const;
    std::string HashPassword(const std::string& password) const;
    Identity Resolve(const Credential& credential, bool forNewIdentity);
    std::string ConsumeCode(const std::string& id, const std::string& code);
    std::optional<std::pair<std::string, std::optional<std::string>>> FindIdentity(const std::string& provider,
                                                                                   const std::string& subject) const;
    std::string CreateUser(bool anonymous, const std::optional<Identity>& identity);
    AuthUser LoadUser(const std::string& id) const;
    std::string RequireCurrent() const;
    void Touch(const std::string& id);

    std::shared_ptr<Store> store_;
    Options options_;
    Outbox outbox_;
    std::string key_; // raw bytes of the keyed-hash key
};

} // namespace services
