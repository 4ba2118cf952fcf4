#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Task.h"

namespace services {

// Error codes carried by a faulted sign-in task (TaskError::code).
enum class AuthError {
    None = 0,
    InvalidEmail = 1,
    WeakPassword = 2,
    WrongPassword = 3,
    UserNotFound = 4,
    EmailAlreadyInUse = 5,
    CredentialAlreadyInUse = 6, // the identity belongs to another user
    ProviderAlreadyLinked = 7,  // the user already has an identity of that kind
    NoSuchProvider = 8,
    NoSignedInUser = 9,
    InvalidPhoneNumber = 10,
    InvalidVerificationCode = 11,
    CodeExpired = 12,
    TooManyAttempts = 13,
    InvalidCredential = 14,   // a games-platform code the platform does not vouch for
    RequiresRecentLogin = 15, // sign in again (re-authenticate) before this
    UserMismatch = 16,        // re-authentication with another user's identity
    Storage = 17,
};

// A signed-in user as callers see it. `providers` lists the kinds of identity linked to it.
struct AuthUser {
    std::string id;
    bool anonymous = true;
    std::vector<std::string> providers;
    bool HasProvider(std::string_view provider) const;
};

// Proof of an identity, handed to sign-in, link and re-authentication.
struct Credential {
    enum class Kind { EmailPassword, Phone, GamesPlatform };
    Kind kind = Kind::EmailPassword;
    std::string email;          // EmailPassword
    std::string password;       // EmailPassword
    std::string verificationId; // Phone: from StartPhoneVerification
    std::string code;           // Phone: the code that was sent; GamesPlatform: the platform's auth code

    static Credential EmailPassword(std::string email, std::string password);
    static Credential Phone(std::string verificationId, std::string code);
    static Credential GamesPlatform(std::string authCode);
};

// The sign-in service: who is signed in, and every way to become, prove or stop being a user.
// Texts of credentials, codes and mails never reach the log; codes and mails are delivered out of
// band (the embedded service writes them to an outbox file).
class Auth {
public:
    static constexpr const char* PasswordProvider = "password";
    static constexpr const char* PhoneProvider = "phone";
    static constexpr const char* GamesProvider = "games";

    virtual ~Auth() = default;

    // The user signed in now, kept across runs of the app; nothing when signed out.
    virtual std::optional<AuthUser> CurrentUser() const = 0;
    virtual void SignOut() = 0;

    virtual engine::Task<AuthUser> SignInAnonymously() = 0;
    virtual engine::Task<AuthUser> CreateUserWithEmail(const std::string& email, const std::string& password) = 0;
    // An e-mail credential signs in an existing account only; a phone or games-platform identity
    // seen for the first time makes a new user.
    virtual engine::Task<AuthUser> SignIn(const Credential& credential) = 0;
    // Sends a code to the number; completes with the verification id to pair with it.
    virtual engine::Task<std::string> StartPhoneVerification(const std::string& phoneNumber) = 0;

    // Adds an identity to the signed-in user (an anonymous user stops being anonymous).
    virtual engine::Task<AuthUser> Link(const Credential& credential) = 0;
    // Removes the identity of that kind; a user left with none is anonymous again.
    virtual engine::Task<AuthUser> Unlink(const std::string& provider) = 0;
    // Proves again that the signed-in user is who they are, as deletion asks after a while.
    virtual engine::Task<void> Reauthenticate(const Credential& credential) = 0;

    // Mails a reset code to the account's address; ConfirmPasswordReset spends it.
    virtual engine::Task<void> SendPasswordResetEmail(const std::string& email) = 0;
    virtual engine::Task<void> ConfirmPasswordReset(const std::string& code, const std::string& newPassword) = 0;
    // Deletes the signed-in user and signs out. Needs a recent sign-in for a user with identities.
    virtual engine::Task<void> DeleteCurrentUser() = 0;
};

} // namespace services
