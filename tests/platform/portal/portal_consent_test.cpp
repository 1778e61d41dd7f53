// The portal session's beginning in a GNOME session of its own
// (tests/with_gnome): the user refusing consent.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "consent_dialog.h"
#include "mutter_remote.h"
#include "platform/portal/portal_errors.h"
#include "platform/portal/portal_input.h"

namespace dotweaver::platform {
namespace {

// The portal's input opened while a person answers its dialog.
Result<std::unique_ptr<PortalInput>> OpenAnswering(testing::MutterRemote& user, bool allow,
                                                   bool& answered) {
  std::thread person([&] { answered = testing::ConsentDialog(user).Answer(allow); });
  Result<std::unique_ptr<PortalInput>> opened = PortalInput::Open();
  person.join();
  return opened;
}

TEST(PortalConsent, RefusedConsentOpensNothingAndSaysWhy) {
  std::unique_ptr<testing::MutterRemote> user = testing::MutterRemote::Open();
  ASSERT_NE(user, nullptr);
  ASSERT_TRUE(user->screen().WaitFirstFrame(std::chrono::seconds(5)));
  bool answered = false;
  Result<std::unique_ptr<PortalInput>> opened = OpenAnswering(*user, false, answered);
  ASSERT_TRUE(answered) << "the consent dialog did not show";
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error(), ConsentRefusedError());
}

}  // namespace
}  // namespace dotweaver::platform
