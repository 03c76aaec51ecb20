#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sortsteps {

// How long a voice at 175 words a minute (espeak-ng's default, which Orca uses unless told
// otherwise) takes to say text, in milliseconds. A number counts as the words it is read as
// ("2689": two thousand six hundred eighty nine); punctuation says nothing.
std::int64_t SpeakingMilliseconds(std::string_view text);

// Keeps a screen reader's speech with the screen. A screen reader queues what it is given and
// stops talking only at the user's own key or click: so what the user asked for goes at once,
// and a step that comes by itself (auto-play) waits until the voice should be done with what went
// before; a newer step replaces one still waiting, so the voice is never behind the screen.
class SpeechPace {
public:
    // text is to be said at now (milliseconds); asked: it answers the user's key or click.
    // Returns the text to say now, if any.
    std::optional<std::string> Offer(std::string text, std::int64_t now, bool asked);
    // The waiting text, once the voice should be free at now.
    std::optional<std::string> TakeDue(std::int64_t now);
    // When the waiting text may go; empty while none waits.
    std::optional<std::int64_t> DueAt() const;
    // Forgets the waiting text (a key said something newer).
    void Drop() { waiting_.reset(); }

private:
    std::string Start(std::string text, std::int64_t now);

    std::int64_t freeAt_ = 0; // when the voice should be done with what it was given last
    std::optional<std::string> waiting_;
};

} // namespace sortsteps
