// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "CommaLocale.h"
#include "NumberReference.h"
#include "NumberText.h"

#include <QTest>
#include <clocale>
#include <cmath>
#include <cstring>
#include <locale>
#include <random>
#include <regex>
#include <string>
#include <vector>

using namespace velitra;
using velitra::reference::ReferenceFormat;
using velitra::reference::ReferenceRead;

namespace {

// Checks both directions between numbers and text: reading a whole number into 32 bits, and
// writing a double with a fixed number of decimals and a least width. Each direction is tried
// first on rows worked out by hand, then on many generated inputs whose results must equal those
// of a separate reference implementation. The generators have fixed seeds, so a failure can be
// repeated with the same build. A last test repeats one formatting under a locale with a decimal
// comma. In expected texts a raised dot stands for a space, which keeps the padding visible.
QString Spaced(const char* pattern) {
    return QString::fromUtf8(pattern).replace(u'·', u' ');
}

} // namespace

class TestNumberText : public QObject {
    Q_OBJECT

  private slots:
    // The accepted form is leading spaces, one optional sign, an optional hex prefix ($, x or 0x
    // in either case) and at least one digit, with nothing after it.
    void readWholeNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("many leading zeros") << "0000000000000000000000042" << true << 42;
        QTest::newRow("leading spaces skipped") << "  12" << true << 12;
        QTest::newRow("trailing space fails") << "12 " << false << 0;
        QTest::newRow("leading tab fails") << "\t12" << false << 0;
        QTest::newRow("trailing line break fails") << "12\n" << false << 0;
        QTest::newRow("plus sign") << "+5" << true << 5;
        QTest::newRow("minus sign") << "-5" << true << -5;
        QTest::newRow("minus zero") << "-0" << true << 0;
        QTest::newRow("space after sign fails") << "- 5" << false << 0;
        QTest::newRow("two signs fail") << "+-5" << false << 0;
        QTest::newRow("dollar hex") << "$1F" << true << 31;
        QTest::newRow("x hex lower digits") << "x1f" << true << 31;
        QTest::newRow("0X hex") << "0X1F" << true << 31;
        QTest::newRow("negative hex") << "-$10" << true << -16;
        // Hex digits fill the 32 bits as they stand, and the result is read as two's complement,
        // so FFFFFFFF is -1 and not an overflow.
        QTest::newRow("eight F digits read as -1") << "$FFFFFFFF" << true << -1;
        QTest::newRow("hex 80000000 is the minimum") << "$80000000" << true << INT32_MIN;
        // The negative of the minimum does not fit into 32 bits and wraps back to the minimum.
        // Signed overflow is undefined in C++, so such a negation has to be done in unsigned or
        // wider arithmetic.
        QTest::newRow("negated hex minimum wraps") << "-$80000000" << true << INT32_MIN;
        // The digits are read as -1 first and the sign is applied afterwards, which gives 1.
        QTest::newRow("negated FFFFFFFF") << "-$FFFFFFFF" << true << 1;
        // Only digits after the leading zeros count toward the limit of eight; the next row has
        // nine and fails.
        QTest::newRow("hex leading zeros never fail") << "$000000000000FFFFFFFF" << true << -1;
        QTest::newRow("nine hex digits fail") << "$100000000" << false << 0;
        QTest::newRow("hex prefix alone fails") << "$" << false << 0;
        QTest::newRow("0x alone fails") << "0x" << false << 0;
        QTest::newRow("non-hex letter after prefix") << "0x1G" << false << 0;
        QTest::newRow("sign after prefix fails") << "$-5" << false << 0;
        QTest::newRow("hex letters without prefix") << "1F" << false << 0;
        QTest::newRow("decimal point") << "1.5" << false << 0;
        QTest::newRow("decimal comma") << "1,5" << false << 0;
        QTest::newRow("exponent") << "1e3" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("single space") << " " << false << 0;
        QTest::newRow("sign alone") << "-" << false << 0;
        // The first letter is Cyrillic, two bytes in UTF-8, though it looks like the Latin prefix.
        QTest::newRow("Cyrillic kha is not x") << "х1F" << false << 0;
        QTest::newRow("largest") << "2147483647" << true << INT32_MAX;
        // Decimal numbers do not wrap as hex ones do: outside the 32-bit range they fail.
        QTest::newRow("one past largest") << "2147483648" << false << 0;
        // The minimum has no positive counterpart in 32 bits, so a reader that builds the positive
        // value first needs more room for it.
        QTest::newRow("smallest") << "-2147483648" << true << INT32_MIN;
        QTest::newRow("one below smallest") << "-2147483649" << false << 0;
        QTest::newRow("twenty digits") << "12345678901234567890" << false << 0;
    }
    void readWholeNumber() {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(int, value);
        const std::optional<std::int32_t> read = ReadWholeNumber(text.toStdString());
        QCOMPARE(read.has_value(), readable);
        // The value is compared only when there is one; dereferencing an empty optional is
        // undefined.
        if (readable) {
            QCOMPARE(*read, value);
        }
    }

    // Many generated texts, read both ways: random strings over the characters
    // that matter, and well-formed numbers of every length up to 25 digits.
    void readWholeNumberAgreesWithGrammar() {
        // The engine's sequence is fixed by the C++ standard, but that of the distributions is
        // not, so another standard library may produce other texts.
        std::mt19937 random(20261215);
        // The mix holds signs, prefix characters, digits and hex letters, along with a dot, a tab
        // and a "g" that no number may contain.
        const std::string alphabet = " +-$xX0019aFg.\t";
        const std::string decimalDigits = "0123456789";
        const std::string hexDigits = "0123456789abcdefABCDEF";
        const std::vector<std::string> prefixes{"", "+", "-", "  ", " -"};
        const std::vector<std::string> hexPrefixes{"$", "x", "X", "0x", "0X"};
        std::vector<std::string> texts;
        for (int i = 0; i < 20000; ++i) {
            std::string text;
            for (int n = std::uniform_int_distribution<int>(0, 12)(random); n > 0; --n) {
                text += alphabet[random() % alphabet.size()];
            }
            texts.push_back(text);
        }
        // Purely random strings seldom form long valid numbers, so these are built to shape: 400
        // for each length, decimal and hex in turn, running from one digit to far past 32 bits.
        for (int length = 1; length <= 25; ++length) {
            for (int i = 0; i < 400; ++i) {
                const bool hex = i % 2 == 1;
                std::string text = prefixes[random() % prefixes.size()];
                if (hex) {
                    text += hexPrefixes[random() % hexPrefixes.size()];
                }
                // Every fifth text gets 1 to 15 extra zeros in front. As 5 is odd, these fall on
                // decimal and hex texts alike.
                const int zeros =
                    i % 5 == 0 ? std::uniform_int_distribution<int>(1, 15)(random) : 0;
                text += std::string(static_cast<std::size_t>(zeros), '0');
                const std::string& digits = hex ? hexDigits : decimalDigits;
                for (int n = 0; n < length; ++n) {
                    text += digits[random() % digits.size()];
                }
                texts.push_back(text);
            }
        }
        // The edges are added by hand because random digits would hardly hit them. 2147483648
        // fails as it stands but is readable with a minus, and 4294967295 would turn into -1 if it
        // wrapped.
        for (long long edge : {2147483647LL, 2147483648LL, 2147483649LL, 4294967295LL}) {
            texts.push_back(std::to_string(edge));
            texts.push_back("-" + std::to_string(edge));
        }
        for (const std::string& text : texts) {
            const auto actual = ReadWholeNumber(text);
            const auto expected = ReferenceRead(text);
            // Comparing the optionals covers both questions at once: whether the text is readable,
            // and which value it has.
            if (actual != expected) {
                QFAIL(qPrintable(QString("\"%1\": read %2, expected %3")
                                     .arg(QString::fromStdString(text))
                                     .arg(actual ? QString::number(*actual) : "failure")
                                     .arg(expected ? QString::number(*expected) : "failure")));
            }
        }
    }

    // The width is a minimum filled with spaces on the left; a longer text is kept whole.
    void formatFixed_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text"); // · marks a leading space
        QTest::newRow("whole speed") << 2.0 << 6 << 2 << Spaced("··2.00");
        QTest::newRow("turtle m/s rounds up") << 8.0 / 60 << 6 << 2 << Spaced("··0.13");
        QTest::newRow("hare m/s") << 500.0 / 60 << 6 << 2 << Spaced("··8.33");
        QTest::newRow("wolf m/s") << 220.0 / 60 << 6 << 2 << Spaced("··3.67");
        QTest::newRow("butterfly km/h") << 7.2 << 6 << 2 << Spaced("··7.20");
        QTest::newRow("longer than width is not cut") << 1500.0 << 6 << 2 << "1500.00";
        QTest::newRow("width exactly filled") << 0.48 << 6 << 4 << "0.4800";
        QTest::newRow("rounds half up at 4") << 1540.0 / 60 << 6 << 4 << "25.6667";
        QTest::newRow("pigeon distance in metres") << 2250.0 << 6 << 4 << "2250.0000";
        QTest::newRow("negative keeps its digits") << -0.025 << 6 << 4 << "-0.0250";
        QTest::newRow("zero") << 0.0 << 6 << 4 << "0.0000";
        QTest::newRow("negative rounding to zero keeps sign") << -0.00001 << 6 << 4 << "-0.0000";
        // 0.125 is exact in binary, so this is a true tie. Rounding ties to even would give 0.12.
        QTest::newRow("exact half rounds away from zero") << 0.125 << 6 << 2 << Spaced("··0.13");
        QTest::newRow("negative exact half") << -0.125 << 0 << 2 << "-0.13";
        // The carry runs through all the digits and adds one in front, so the padding has to be
        // counted after rounding.
        QTest::newRow("carry into new digit") << 9.999 << 6 << 2 << Spaced("·10.00");
        QTest::newRow("no decimals, no point") << 2.5 << 3 << 0 << Spaced("··3");
        // The double nearest to 0.045 is slightly smaller, about 0.0449999999999999983, and still
        // 0.05 is expected. Rounding the exact binary value would give 0.04.
        QTest::newRow("half-way within 18 digits rounds up") << 0.045 << 6 << 2 << Spaced("··0.05");
        QTest::newRow("below half stays") << 0.12499 << 6 << 2 << Spaced("··0.12");
        // The product is 2147483647 × 90000 = 193273528230000, far beyond a 32-bit integer.
        QTest::newRow("large distance")
            << 2147483647.0 * 3600 * 1500 / 60 << 6 << 4 << "193273528230000.0000";
        // Doubles just below 1e17 are 16 apart, so this is the last one before it, and all 17
        // digits must come out.
        QTest::newRow("near 1e17") << 99999999999999984.0 << 0 << 2 << "99999999999999984.00";
    }
    void formatFixed() {
        QFETCH(double, value);
        QFETCH(int, width);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(FormatFixed(value, width, decimals)), text);
    }

    // Both limits belong to the accepted range. The largest int rows would overflow a check that
    // first adds something to width or decimals.
    void formatFixedRange_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("widest and most decimals") << MaxFixedWidth << MaxFixedDecimals << true;
        QTest::newRow("no width, no decimals") << 0 << 0 << true;
        QTest::newRow("one decimal too many") << 6 << MaxFixedDecimals + 1 << false;
        QTest::newRow("largest int decimals") << 6 << INT32_MAX << false;
        QTest::newRow("negative decimals") << 6 << -1 << false;
        QTest::newRow("one column too wide") << MaxFixedWidth + 1 << 2 << false;
        QTest::newRow("largest int width") << INT32_MAX << 2 << false;
        QTest::newRow("negative width") << -1 << 2 << false;
    }
    void formatFixedRange() {
        QFETCH(int, width);
        QFETCH(int, decimals);
        QFETCH(bool, accepted);
        if (!accepted) {
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, FormatFixed(0.5, width, decimals));
            return;
        }
        // 1e300 has 301 digits before the point, so the room needed depends on the value and not
        // just on width and decimals.
        for (double value : {0.5, -1.0 / 3, 2147483647.0 * 3600 * 1500 / 60, 1e300}) {
            QCOMPARE(FormatFixed(value, width, decimals), ReferenceFormat(value, width, decimals));
        }
    }

    // Values the model makes, values just beside half-way points, and large
    // magnitudes, each written both ways.
    void formatFixedAgreesWithExactArithmetic() {
        std::mt19937_64 random(3);
        std::vector<double> values;
        for (int i = 0; i < 4000; ++i) {
            const long long product = std::uniform_int_distribution<long long>(
                -1'000'000'000'000LL, 1'000'000'000'000LL)(random);
            // Whole numbers divided by 60 are what speeds per minute give when turned into
            // seconds; the next line does the same in kilometres.
            values.push_back(product / 60.0);
            values.push_back(product / 60.0 / 1000.0);
        }
        for (int i = 0; i < 4000; ++i) {
            // Odd rounds stay at 1000 or below, so that small numbers are not crowded out by the
            // range up to 100 million.
            const long long scaled =
                std::uniform_int_distribution<long long>(0, i % 2 ? 1000 : 100'000'000)(random);
            for (double scale : {100.0, 10000.0}) {
                // Adding 0.5 before dividing puts the value half-way in the last decimal: 12 with
                // scale 100 gives 0.125, a tie at two decimals. Scale 10000 does this for four.
                const double halfway = (static_cast<double>(scaled) + 0.5) / scale;
                values.push_back(halfway);
                // The neighbouring doubles on either side are where a small error in the rounding
                // would first change a digit.
                values.push_back(std::nextafter(halfway, 0.0));
                values.push_back(std::nextafter(halfway, 1e300));
                values.push_back(-halfway);
            }
        }
        for (int i = 0; i < 4000; ++i) {
            // Drawing the exponent evenly gives each power of ten from 1e-8 to 1e17 a like share;
            // drawing the value itself would leave almost no small ones.
            const double exponent = std::uniform_real_distribution<double>(-8.0, 17.0)(random);
            values.push_back(std::pow(10.0, exponent));
        }
        for (double value : values) {
            for (int decimals : {0, 2, 4}) {
                const std::string actual = FormatFixed(value, 6, decimals);
                const std::string expected = ReferenceFormat(value, 6, decimals);
                if (actual != expected) {
                    // 17 significant digits identify a double uniquely, so the failing value can
                    // be rebuilt from the message.
                    QFAIL(qPrintable(QString("%1 with %2 decimals: \"%3\", expected \"%4\"")
                                         .arg(value, 0, 'g', 17)
                                         .arg(decimals)
                                         .arg(QString::fromStdString(actual),
                                              QString::fromStdString(expected))));
                }
            }
        }
    }

    // A Ukrainian locale writes "2,25"; the program must still write "2.25",
    // under the C library's locale and, where the C++ library has named
    // locales, under the C++ one as well.
    void formatFixedIgnoresLocale() {
        // The text is declared outside the block so that it outlives the locale object and is
        // compared after that object is gone.
        std::string text;
        {
            // The object needs a name: a temporary would be destroyed at the end of this line,
            // before the formatting runs.
            const velitra::testing::CommaLocale locale;
            // Without this check a missing locale would let the test pass while proving nothing.
            QVERIFY2(locale.Active(), VELITRA_COMMA_LOCALE
                     " locale missing (LOCPATH should point at the generated one)");
            // 2.25 needs no rounding at two decimals, so the decimal mark and the padding are what
            // is tested.
            text = FormatFixed(2.25, 6, 2);
        }
        QCOMPARE(text, std::string("  2.25"));
    }
};

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
