/*
 * Implements the support-service bridge for both mobile platforms. The Android class turns each
 * request into a named call on the host activity with positional arguments and then logs it,
 * except that ShowUrl only logs and ResetUserInfo only calls. The iOS class writes log lines and
 * nothing else. Configuration records are passed by value and describe themselves through ToString
 * for the log. Both versions of UpdateUserInfo fetch the push token from PlatformHelper at the
 * time of the call and log it masked.
 */
#include "platform/AIHelpBase.h"

#include "engine/host/HostActivity.h"
#include "foundation/Logman.h"
#include "platform/PlatformHelper.h"
#include "platform/SdkText.h"

namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }
// Host calls receive integers as long long, so the 32-bit fields are widened here in one place.
engine::HostValue I(int32_t v) { return engine::HostValue(static_cast<long long>(v)); }
void Say(const std::string& line) { Logman::Log(line); }

std::string Format(std::string_view format, const LogArgs& args) { return FormatOrText(format, args); }

// The enumeration name, as the log lines write a PushPlatform.
std::string PushPlatformName(AIHelpBase::PushPlatform p) {
  switch (p) {
    case AIHelpBase::PushPlatform::APNS: return "APNS";
    case AIHelpBase::PushPlatform::FIREBASE: return "FIREBASE";
    case AIHelpBase::PushPlatform::JIGUANG: return "JIGUANG";
    case AIHelpBase::PushPlatform::GETUI: return "GETUI";
  }
  // A value outside the four names, possible through a cast, is written as its number: 7 gives
  // "7".
  return std::to_string(static_cast<int>(p));
}

}  // namespace

// intent and moment are written as numbers, so a record with untouched defaults supplies 1 and 3.
std::string AIHelpBase::FAQConfig::ToString() const {
  return Format("openId:{0}, human:{1} , intent:{2} moment:{3}, welcome:{4}",
                {openId, TrueFalse(human), std::to_string(intent), std::to_string(moment), welcome});
}

// The openId label carries the numeric openIndex, which is -1 until it is set.
std::string AIHelpBase::OperationConfig::ToString() const {
  return Format("openId:{0}, human:{1}, title:{2}, intent:{3}, moment:{4}, welcome:{5}",
                {std::to_string(openIndex), TrueFalse(human), title, std::to_string(intent), std::to_string(moment),
                 welcome});
}

// Missing tags are logged as empty text, so the log cannot tell them from an empty tag string;
// AndroidAIHelp::UpdateUserInfo does keep the two apart.
std::string AIHelpBase::UserConfig::ToString() const {
  return Format("roleId:{0}, roleName:{1}, serverId:{2}, userTags:{3}, customData:{4}",
                {roleId, roleName, serverId, userTags.value_or(""), customData});
}

// ---- Android ------------------------------------------------------------------------------------

AndroidAIHelp::AndroidAIHelp() : javaObject(&engine::HostActivity::Current()) {}

void AndroidAIHelp::ShowConversation() {
  javaObject->Call("ShowAIHelpConversationDefault");
  Say("AIHelp ShowConversation");
}

void AndroidAIHelp::ShowConversation(FAQConfig c) {
  // The order of the values is the contract with the host method, which matches them by position.
  // openId and moment are not sent, although the log line shows them.
  javaObject->Call("ShowAIHelpConversation", {c.human, I(c.intent), c.welcome});
  Say("AIHelp ShowConversation: " + c.ToString());
}

void AndroidAIHelp::ShowAllFaqSections() {
  javaObject->Call("ShowAIHelpFAQDefault");
  Say("AIHelp ShowAllFaqSections");
}

void AndroidAIHelp::ShowAllFaqSections(FAQConfig c) {
  // Sends moment as well, unlike the conversation call; openId appears only in the log.
  javaObject->Call("ShowAIHelpFAQ", {c.human, I(c.intent), I(c.moment), c.welcome});
  Say("AIHelp ShowAllFaqSections: " + c.ToString());
}

void AndroidAIHelp::ShowFaqSection(const std::string& sectionId) {
  javaObject->Call("ShowAIHelpFAQTypeDefault", {sectionId});
  Say("AIHelp ShowFaqSection: " + sectionId);
}

void AndroidAIHelp::ShowFaqSection(FAQConfig c) {
  // openId selects the section and goes fourth, before the welcome text.
  javaObject->Call("ShowAIHelpFAQType", {c.human, I(c.intent), I(c.moment), c.openId, c.welcome});
  Say("AIHelp ShowFaqSection: " + c.ToString());
}

void AndroidAIHelp::ShowSingleFaq(const std::string& faqId) {
  javaObject->Call("ShowAIHelpFAQGivenDefault", {faqId});
  Say("AIHelp ShowSingleFaq: " + faqId);
}

void AndroidAIHelp::ShowSingleFaq(FAQConfig c) {
  // Takes the same five values in the same order as ShowAIHelpFAQType; only the host method name
  // makes it a single entry instead of a section.
  javaObject->Call("ShowAIHelpFAQGiven", {c.human, I(c.intent), I(c.moment), c.openId, c.welcome});
  Say("AIHelp ShowSingleFaq: " + c.ToString());
}

void AndroidAIHelp::ShowOperation() {
  javaObject->Call("ShowAIHelpOperationDefault");
  Say("AIHelp ShowOperation");
}

void AndroidAIHelp::ShowOperation(OperationConfig c) {
  // The page is chosen by openIndex, sent as a number. moment is logged but not sent.
  javaObject->Call("ShowAIHelpOperation", {c.human, I(c.intent), I(c.openIndex), c.title, c.welcome});
  Say("AIHelp ShowOperation :" + c.ToString());
}

void AndroidAIHelp::UpdateUserInfo(UserConfig c) {
  Vorkelgame::PlatformHelper* relay = Vorkelgame::PlatformHelper::Instance();
  // Without a PlatformHelper instance the token is empty, and the player data is still sent.
  const std::string pushToken = relay ? relay->GetAndroidDeviceTokenId() : std::string();
  // Absent tags go out as a default-constructed HostValue rather than as an empty string.
  const engine::HostValue tags = c.userTags ? engine::HostValue(*c.userTags) : engine::HostValue{};
  // Eight positional values; the enumeration is cast so that the host receives the number 3 for
  // JIGUANG.
  javaObject->Call("AIHelpUpdateUserInfo", {c.roleId, c.roleName, c.serverId, tags, c.customData, true, pushToken,
                                            I(static_cast<int32_t>(PushPlatform::JIGUANG))});
  Say("AIHelp UpdateUserInfo: " + c.ToString() + "pushToken:" + Vorkelgame::SdkText::Mask(pushToken));
}

void AndroidAIHelp::ResetUserInfo() { javaObject->Call("AIHelpResetUserInfo"); }

void AndroidAIHelp::ShowUrl(const std::string& url) { Say("AIHelp ShowUrl:" + url); }

// ---- iOS ----------------------------------------------------------------------------------------

void IOSAIHelp::ShowConversation() { Say("AIHelp ShowConversation"); }
void IOSAIHelp::ShowConversation(FAQConfig c) { Say("AIHelp ShowConversation: " + c.ToString()); }
void IOSAIHelp::ShowAllFaqSections() { Say("AIHelp ShowAllFaqSections"); }
void IOSAIHelp::ShowAllFaqSections(FAQConfig c) { Say("AIHelp ShowAllFaqSections: " + c.ToString()); }
void IOSAIHelp::ShowFaqSection(const std::string& sectionId) { Say("AIHelp ShowFaqSection: " + sectionId); }
void IOSAIHelp::ShowFaqSection(FAQConfig c) { Say("AIHelp ShowFaqSection: " + c.ToString()); }
void IOSAIHelp::ShowSingleFaq(const std::string& faqId) { Say("AIHelp ShowSingleFaq: " + faqId); }
void IOSAIHelp::ShowSingleFaq(FAQConfig c) { Say("AIHelp ShowSingleFaq: " + c.ToString()); }
void IOSAIHelp::ShowOperation() { Say("AIHelp ShowOperation"); }
void IOSAIHelp::ShowOperation(OperationConfig c) { Say("AIHelp ShowOperation :" + c.ToString()); }

// Reads the token from the iosDeviceToken field, or uses empty text when there is no
// PlatformHelper instance. It writes two log lines, and both pass the token through Mask first.
void IOSAIHelp::UpdateUserInfo(UserConfig c) {
  Vorkelgame::PlatformHelper* relay = Vorkelgame::PlatformHelper::Instance();
  const std::string token = relay ? relay->iosDeviceToken : std::string();
  Say(Format("AIHelp pushToken:{0} platform:{1} ", {Vorkelgame::SdkText::Mask(token), "APNS"}));
  Say("AIHelp UpdateUserInfo: " + c.ToString() + "pushToken:" + Vorkelgame::SdkText::Mask(token));
}

void IOSAIHelp::ShowUrl(const std::string& url) { Say("AIHelp ShowUrl:" + url); }

// Replaces the empty default of the base class with a log line. The token is not stored, so a
// later UpdateUserInfo still reads the one held by PlatformHelper.
void IOSAIHelp::SetPushTokenAndPlatform(const std::string& pushToken, PushPlatform platform) {
  Say(Format("AIHelp UpdateUserInfo pushToken:{0} platform:{1} ",
             {Vorkelgame::SdkText::Mask(pushToken), PushPlatformName(platform)}));
}
