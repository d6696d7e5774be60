// Runs many bisections side by side. One bisection is a chain of dependent steps, each
// waiting on the one before; a handful of independent chains in one loop keep the
// processor's pipelines full. Each lane is the shipped solver, stepped exactly as
// wortel::bisect steps it: while narrowing(), step().
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "bisection.hpp"
#include "float_bits.hpp"
#include "runaway.hpp"

namespace wortel::verify {

// Neighbouring bit patterns are neighbouring floats, which take about as many steps, so
// lanes started on consecutive inputs finish close together.
inline constexpr std::size_t lane_count = 8;
using Lanes = std::array<Bisection, lane_count>;

template <std::size_t... lane>
Lanes start_lanes(std::uint32_t first_bits, std::uint32_t stride,
                  std::index_sequence<lane...> /*lanes*/) {
    return {Bisection(from_bits(first_bits + (static_cast<std::uint32_t>(lane) * stride)))...};
}

// Runs the inputs with the bit patterns first_bits, first_bits + stride, ... to their ends,
// or for support::runaway_steps rounds at most: a lane that is still narrowing then has not
// ended.
inline Lanes run_lanes(std::uint32_t first_bits, std::uint32_t stride) {
    Lanes lanes = start_lanes(first_bits, stride, std::make_index_sequence<lane_count>{});
    for (int round = 0; round < support::runaway_steps; ++round) {
        bool any = false;
        for (Bisection& lane : lanes) {
            if (lane.narrowing()) {
                lane.step();
                any = true;
            }
        }
        if (!any) break;
    }
    return lanes;
}

}  // namespace wortel::verify
