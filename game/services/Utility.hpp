#pragma once

#include "engine/scene/Component.hpp"

#include <functional>
#include <stdexcept>
#include <vector>

// Scene helpers: delayed actions and reshaping a flat list into a grid.
class Utility : public engine::Component {
public:
    // The stored instance, else the first Utility in the loaded scenes; none when absent.
    static Utility* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Waits delay seconds, then runs action once. The caller starts it.
    static engine::Routine RunWithDelay(float delay, std::function<void()> action);

    // Cell (r, c) = input[r * width + c].
    template <typename T>
    static std::vector<std::vector<T>> Make2DArray(const std::vector<T>& input, int height, int width)
    {
        if (height < 0 || width < 0 || input.size() < static_cast<std::size_t>(height) * static_cast<std::size_t>(width))
            throw std::invalid_argument("Make2DArray: input smaller than height x width");
        std::vector<std::vector<T>> grid(static_cast<std::size_t>(height));
        for (int r = 0; r < height; ++r)
            grid[static_cast<std::size_t>(r)].assign(input.begin() + r * width, input.begin() + (r + 1) * width);
        return grid;
    }

private:
    static inline Utility* _instance = nullptr;
};
