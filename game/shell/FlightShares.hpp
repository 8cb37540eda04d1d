#pragma once

// How one payment is split over its flying icons: `icons` icons of `share` each, and
// `rest` added at once. Up to 20 every icon carries about two; above 20 the count is
// capped at the authored maximum.
struct FlightShares {
    int icons = 0;
    int share = 0;
    int rest = 0;

    // Nothing to fly for an amount below 1, or with no icons allowed.
    static FlightShares For(int amount, int maximumIcons)
    {
        FlightShares s;
        s.icons = amount <= 20 ? (amount + 1) / 2 : maximumIcons;
        if (amount < 1 || s.icons < 1) return {};
        s.share = amount / s.icons;
        s.rest = amount - s.icons * s.share;
        return s;
    }
};
