// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A pupil's whole session as a sequence of operations, one per input byte
// (with its arguments after it), against what each operation promises.

#include "AnimalTable.h"
#include "CalculatorModel.h"
#include "FuzzSupport.h"
#include "tests/NumberReference.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>

namespace {

using namespace velitra;

// What the operations so far should have left behind.
struct Expected {
    // 0 stands for no animal chosen. These defaults must match a fresh CalculatorState and also
    // what ResetState leaves behind, since the reset case assigns a new Expected.
    int animal = 0;
    TSpeedUnit speedUnit = suMHV;
    TWayUnit wayUnit = wuKm;
};

// The distance must be the double nearest to speed × seconds / 60: checked
// in long double, where way × 60 and the product are both exact.
bool IsNearestMetres(double way, __int128 product) {
    if (!std::isfinite(way)) {
        return false;
    }
    const long double error =
        static_cast<long double>(way) * 60.0L - static_cast<long double>(product);
    // The gap from this distance to the next larger double. A nearest double is off by at most
    // half that gap, and since both sides were multiplied by 60 the bound becomes 30 gaps. For a
    // product of 0 only a distance of 0 passes, as even the smallest subnormal is off by 60 gaps.
    const double ulp = std::nextafter(std::fabs(way), INFINITY) - std::fabs(way);
    return std::fabs(error) <= 30.0L * static_cast<long double>(ulp);
}

// Speed × time in seconds, by the reference reading of the fields (empty
// ones count as 0), in integers wide enough for any readable time.
__int128 SpeedTimesSeconds(int animal, const std::array<std::string, 3>& fields) {
    // Hours, minutes, seconds, in the order of the fields. With "1", "30" and an empty field the
    // total is 3600 + 1800 = 5400 s; at 100 metres a minute the product is 540000, which stands
    // for 9000 m.
    const int secondsPerUnit[3] = {3600, 60, 1};
    __int128 totalSeconds = 0;
    for (int field = 0; field < 3; ++field) {
        if (!fields[field].empty()) {
            // The reading is dereferenced unchecked, so the caller must first have found every
            // non-empty field readable. The cast comes before the multiplication to keep the
            // product wide.
            totalSeconds += static_cast<__int128>(*reference::ReferenceRead(fields[field])) *
                            secondsPerUnit[field];
        }
    }
    return totalSeconds * Animal(animal).Speed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    CalculatorState state;
    Expected expected;
    while (input.remaining_bytes() > 0) {
        // Each round takes at least one byte, so the loop ends. If the input runs out inside an
        // operation, its remaining arguments come out as the lowest value or as empty strings.
        switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0: {
            // Reaches two past either end, so that refused indexes are tried too: -1 and
            // AnimalCount + 1 must both leave no animal chosen.
            const int index = input.ConsumeIntegralInRange(-2, AnimalCount + 2);
            state.SelectAnimal(index);
            expected.animal = index >= 0 && index <= AnimalCount ? index : 0;
            break;
        }
        case 1:
            expected.speedUnit = static_cast<TSpeedUnit>(input.ConsumeIntegralInRange(0, 2));
            state.SetSpeedUnit(expected.speedUnit);
            break;
        case 2: {
            std::array<std::string, 3> fields;
            for (std::string& field : fields) {
                field = input.ConsumeRandomLengthString(16);
            }
            // Taken before the call, because a refused calculation must leave the earlier distance
            // in place.
            const double wayBefore = state.Way();
            const CalcOutcome outcome = state.CalculateWay(fields[0], fields[1], fields[2]);
            // A missing animal outranks unreadable fields, so this is judged before the fields are
            // looked at. The break leaves only the switch; the checks after it still run.
            if (expected.animal == 0) {
                FUZZ_CHECK(outcome.Kind == coNoAnimal, "no animal, yet not coNoAnimal");
                FUZZ_CHECK(state.Way() == wayBefore, "coNoAnimal changed the distance");
                break;
            }
            // The leftmost unreadable field is the one to blame: for an empty field, "x" and "y"
            // it is 1.
            std::optional<int> firstBad;
            for (int field = 0; field < 3 && !firstBad; ++field) {
                if (!fields[field].empty() && !reference::ReferenceRead(fields[field])) {
                    firstBad = field;
                }
            }
            FUZZ_CHECK(outcome.Kind == (firstBad ? coInvalidField : coDone), "wrong outcome");
            if (firstBad) {
                FUZZ_CHECK(outcome.TimeField == *firstBad, "wrong field blamed");
                FUZZ_CHECK(state.Way() == wayBefore, "a failed calculation changed the distance");
            } else {
                FUZZ_CHECK(IsNearestMetres(state.Way(), SpeedTimesSeconds(expected.animal, fields)),
                           "distance is not speed × time");
            }
            break;
        }
        case 3:
            state.ToggleWayUnit();
            expected.wayUnit = expected.wayUnit == wuKm ? wuM : wuKm;
            break;
        case 4:
            state.ResetState();
            expected = Expected{};
            FUZZ_CHECK(state.Way() == 0.0, "reset kept a distance");
            break;
        }

        // Checked after every operation, refused ones included, so a change to something the
        // operation should not touch shows up at once.
        FUZZ_CHECK(state.CurrentAnimal() == expected.animal, "wrong animal");
        FUZZ_CHECK(state.SpeedUnit() == expected.speedUnit, "wrong speed unit");
        FUZZ_CHECK(state.WayUnit() == expected.wayUnit, "wrong distance unit");
        FUZZ_CHECK(state.WayButtonCaption() == WayButtonCaptions[expected.wayUnit],
                   "caption does not name the other unit");
        // Way() stays in metres whichever unit is shown: 9000 is shown as 9 in kilometres.
        const double shown = expected.wayUnit == wuKm ? state.Way() / 1000.0 : state.Way();
        FUZZ_CHECK(state.WayText() == reference::ReferenceFormat(shown, 6, 4),
                   "distance text \"" + state.WayText() + "\"");
        const std::optional<std::string> speed = state.SpeedText();
        FUZZ_CHECK(speed.has_value() == (expected.animal != 0), "speed text present wrongly");
        if (speed) {
            const double metresPerMinute = Animal(expected.animal).Speed;
            // Indexed by TSpeedUnit, so the order must follow its values: metres a second, metres
            // a minute, kilometres an hour. A speed of 90 gives 1.5, 90 and 5.4.
            const double inUnit[3] = {metresPerMinute / 60.0, metresPerMinute,
                                      metresPerMinute * 60.0 / 1000.0};
            FUZZ_CHECK(*speed == reference::ReferenceFormat(inUnit[expected.speedUnit], 6, 2),
                       "speed text \"" + *speed + "\"");
        }
    }
    return 0;
}
