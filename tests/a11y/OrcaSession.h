#pragma once
#include <memory>
#include <string>
#include <vector>

#include "a11y/GameOnABus.h"

namespace a11ytest {

// Orca, headless, beside the game on the test's own session: speech-dispatcher
// speaks through espeak-ng into a file, and what Orca says is read from its log.
class OrcaSession : public GameOnABus {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Every utterance so far, in order.
  std::vector<std::string> Spoken();
  // Waits until the utterances after the first `since` hold every one of `words`,
  // each in some utterance.
  bool Hear(std::size_t since, const std::vector<std::string>& words,
            std::chrono::milliseconds limit = kPatience);
  // With an Orca that says again a description it generated a moment ago, waits
  // until it has forgotten those it had; false if it did not within the bound.
  bool ForgetDescriptions();

  // The words this Orca speaks for the roles: "push button" in one version,
  // "button" in another, none for a frame in a third.
  struct RoleWords {
    std::string frame, pushButton, alert;
  } roles;
  // Whether it says the turn of the tile whose press opened the win's box, and
  // the tile the focus comes back to when the box closes, or only the window.
  bool saysTheWinningTurn = true, saysTheTileAfterTheBox = true;
  std::unique_ptr<SessionBus> bus;
  std::unique_ptr<ChildProcess> speech, orca;

 private:
  std::string log_;
  std::size_t offset_ = 0;        // how much of it has been read
  std::string unread_;            // a line not yet ended
  std::vector<std::string> spoken_;
  std::string forgetting_;        // what its log says when it forgets, if it does
  std::size_t forgotten_ = 0;     // how often it said so
};

}  // namespace a11ytest
