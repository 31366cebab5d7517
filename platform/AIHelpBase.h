#pragma once
// The customer-support service (AIHelp) inside the host activity: open the conversation, the FAQ
// list, one FAQ section or entry, the operation pages, with the service's defaults or with a
// configuration record, and send or reset the player's data. AndroidAIHelp calls the host
// activity's methods; IOSAIHelp only logs. Main thread.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class HostActivity;
}

class AIHelpBase {
 public:
  enum class PushPlatform { APNS = 1, FIREBASE = 2, JIGUANG = 3, GETUI = 4 };
  enum class Moment { NEVER = 1, ALWAYS = 2, ANSWER_PAGE = 3, AFTER_MARKING = 4 };
  enum class Intent { BOT_SUPPORT = 1, HUMAN_SUPPORT = 2 };

  struct FAQConfig {
    std::string openId;
    bool human = false;
    int32_t intent = 1;
    int32_t moment = 3;
    std::string welcome;
    explicit FAQConfig(bool isHuman) : human(isHuman) {}
    std::string ToString() const;
  };
  struct OperationConfig {
    int32_t openIndex = -1;
    bool human = false;
    std::string title;
    int32_t intent = 1;
    int32_t moment = 3;
    std::string welcome;
    explicit OperationConfig(bool isHuman) : human(isHuman) {}
    std::string ToString() const;
  };
  struct UserConfig {
    std::string roleId, roleName, serverId;
    std::optional<std::string> userTags;  // none when the player data has no "userTag"
    std::string customData;
    std::string ToString() const;
  };

  virtual ~AIHelpBase() = default;
  virtual void ShowConversation() = 0;
  virtual void ShowConversation(FAQConfig config) = 0;
  virtual void ShowAllFaqSections() = 0;
  virtual void ShowAllFaqSections(FAQConfig config) = 0;
  virtual void ShowFaqSection(const std::string& sectionId) = 0;
  virtual void ShowFaqSection(FAQConfig config) = 0;
  virtual void ShowSingleFaq(const std::string& faqId) = 0;
  virtual void ShowSingleFaq(FAQConfig config) = 0;
  virtual void ShowOperation() = 0;
  virtual void ShowOperation(OperationConfig config) = 0;
  virtual void UpdateUserInfo(UserConfig config) = 0;
  virtual void ResetUserInfo() = 0;
  virtual void ShowUrl(const std::string& url) = 0;
  virtual void SetPushTokenAndPlatform(const std::string& pushToken, PushPlatform platform) {}
  virtual void SetSDKInterfaceOrientationMask(int32_t mask) {}
  virtual void SetUploadLogPath(const std::string& path) {}
  virtual void SetSDKAppearanceMode(int32_t mode) {}

  // The bridge's text form (its class name).
  virtual std::string ToString() const = 0;
};

class AndroidAIHelp : public AIHelpBase {
 public:
  AndroidAIHelp();  // takes the host activity
  void ShowConversation() override;
  void ShowConversation(FAQConfig config) override;
  void ShowAllFaqSections() override;
  void ShowAllFaqSections(FAQConfig config) override;
  void ShowFaqSection(const std::string& sectionId) override;
  void ShowFaqSection(FAQConfig config) override;
  void ShowSingleFaq(const std::string& faqId) override;
  void ShowSingleFaq(FAQConfig config) override;
  void ShowOperation() override;
  void ShowOperation(OperationConfig config) override;
  // Sends the push token of PlatformHelper.GetAndroidDeviceTokenId with the JIGUANG platform (3);
  // the log shows the token masked.
  void UpdateUserInfo(UserConfig config) override;
  void ResetUserInfo() override;
  void ShowUrl(const std::string& url) override;
  std::string ToString() const override { return "AndroidAIHelp"; }

 private:
  engine::HostActivity* javaObject;
};

class IOSAIHelp : public AIHelpBase {
 public:
  void ShowConversation() override;
  void ShowConversation(FAQConfig config) override;
  void ShowAllFaqSections() override;
  void ShowAllFaqSections(FAQConfig config) override;
  void ShowFaqSection(const std::string& sectionId) override;
  void ShowFaqSection(FAQConfig config) override;
  void ShowSingleFaq(const std::string& faqId) override;
  void ShowSingleFaq(FAQConfig config) override;
  void ShowOperation() override;
  void ShowOperation(OperationConfig config) override;
  void UpdateUserInfo(UserConfig config) override;
  void ResetUserInfo() override {}
  void ShowUrl(const std::string& url) override;
  void SetPushTokenAndPlatform(const std::string& pushToken, PushPlatform platform) override;
  std::string ToString() const override { return "IOSAIHelp"; }
};
