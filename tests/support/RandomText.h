// Random text for differential tests: each piece is either one of the given
// strings or a random byte, so that the strings meet each other and every
// byte value. The same seed gives the same texts.
#pragma once

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace testing_text {

class RandomText {
public:
    RandomText(std::vector<std::string> pieces, unsigned seed, int mostPieces)
        : pieces_(std::move(pieces)),
          random_(seed),
          pick_(0, pieces_.size() - 1),
          count_(1, mostPieces)
    {
    }

    std::string Next()
    {
        std::string text;
        for (int k = count_(random_); k > 0; --k) {
            if (coin_(random_) != 0)
                text += pieces_[pick_(random_)];
            else
                text += static_cast<char>(byte_(random_));
        }
        return text;
    }

private:
    std::vector<std::string> pieces_;
    std::mt19937 random_;
    std::uniform_int_distribution<size_t> pick_;
    std::uniform_int_distribution<int> count_;
    std::uniform_int_distribution<int> byte_{0, 255};
    std::uniform_int_distribution<int> coin_{0, 1};
};

}  // namespace testing_text
