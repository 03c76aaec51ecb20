#include "lesson/speech_pace.h"

#include <cctype>

namespace sortsteps {

namespace {

constexpr std::int64_t kWordsPerMinute = 175;
// What the screen reader and its speech server add to every text before it sounds.
constexpr std::int64_t kStartMilliseconds = 250;

// The words a whole number is read as, in English: "three hundred", "twenty one".
int NumberWords(std::int64_t n) {
    if (n >= 1000) {
        return NumberWords(n / 1000) + 1 + (n % 1000 != 0 ? NumberWords(n % 1000) : 0);
    }
    if (n >= 100) {
        return 2 + (n % 100 != 0 ? NumberWords(n % 100) : 0);
    }
    if (n >= 20) {
        return n % 10 != 0 ? 2 : 1;
    }
    return 1;
}

int SpokenWords(std::string_view text) {
    int words = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        const std::size_t begin = i;
        bool letters = false;
        std::int64_t number = -1;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (std::isdigit(c)) {
                number = (number < 0 ? 0 : number) * 10 + (c - '0');
                if (number > 999'999'999) {
                    number = 999'999'999;
                }
            } else if (std::isalpha(c)) {
                letters = true;
            }
            ++i;
        }
        if (i == begin) {
            break;
        }
        words += number >= 0 && !letters ? NumberWords(number) : letters ? 1 : 0;
    }
    return words;
}

} // namespace

std::int64_t SpeakingMilliseconds(std::string_view text) {
    return SpokenWords(text) * 60'000 / kWordsPerMinute;
}

std::optional<std::string> SpeechPace::Offer(std::string text, std::int64_t now, bool asked) {
    if (asked || now >= freeAt_) {
        // The user's key has stopped the voice; a newer text makes a waiting one old news.
        waiting_.reset();
        return Start(std::move(text), now);
    }
    waiting_ = std::move(text);
    return std::nullopt;
}

std::optional<std::string> SpeechPace::TakeDue(std::int64_t now) {
    if (!waiting_ || now < freeAt_) {
        return std::nullopt;
    }
    std::string text = std::move(*waiting_);
    waiting_.reset();
    return Start(std::move(text), now);
}

std::optional<std::int64_t> SpeechPace::DueAt() const {
    return waiting_ ? std::optional<std::int64_t>(freeAt_) : std::nullopt;
}

std::string SpeechPace::Start(std::string text, std::int64_t now) {
    freeAt_ = now + kStartMilliseconds + SpeakingMilliseconds(text);
    return text;
}

} // namespace sortsteps
