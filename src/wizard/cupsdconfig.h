#pragma once

#include <QByteArray>
#include <QHash>

#include <optional>

/**
 * The answers of the marking setup wizard that shape "/etc/cups/cupsd.conf",
 * as plain values, so that the configuration can be generated and tested
 * without a single widget.
 */
struct WizardAnswers {
    enum class MarkingMode {
        Disabled,
        Standard,
        AllowUserToMark,
        AllowUserToSetAttrs,
        RestoreDefault,
    };
    enum class DuplexMode {
        Disabled,
        MarkerOnTheOtherSide,
        FonarikOnTheOtherSide,
    };

    MarkingMode markingMode = MarkingMode::Standard;
    DuplexMode duplexMode = DuplexMode::Disabled;
    bool journal = false;
    bool duplicate = false;
    bool highIntegrity = false;
    bool selectFont = false;
    bool domain = false; ///< CUPS runs inside a FreeIPA domain

    /// True for the three modes that switch marking on; only they change group memberships.
    bool marks() const;

    bool operator==(const WizardAnswers &other) const;
    bool operator!=(const WizardAnswers &other) const { return !(*this == other); }
};

/// Placeholder name (without braces) → replacement text.
using CupsdPlaceholders = QHash<QByteArray, QByteArray>;

/**
 * The placeholder table for a set of answers. "Disabled" ignores every other
 * answer. "Restore default configuration" is not generated at all (the wizard
 * sends the factory files); it gets the "Disabled" table so that no caller can
 * ever produce a configuration that marks by accident.
 */
CupsdPlaceholders cupsdPlaceholders(const WizardAnswers &answers);

/**
 * Fills a configuration template byte by byte: "{Name}" becomes the table's
 * value for Name, a name missing from the table becomes nothing, every other
 * byte is copied unchanged. A placeholder never spans a line: a brace left
 * open at the end of a line drops its name, and the line break is kept.
 */
QByteArray fillCupsdTemplate(const QByteArray &templ, const CupsdPlaceholders &placeholders);

/// The built-in template ":/cupsd.conf.template", unfilled.
QByteArray cupsdTemplate();

/// The finished cupsd.conf for a set of answers, from the built-in template.
QByteArray cupsdConfFor(const WizardAnswers &answers);

/**
 * The answers a cupsd.conf was written from: the inverse of cupsdConfFor, so
 * every file the wizard writes reads back to its answers ("Disabled" to
 * "Disabled", the other answers then at their initial values). It reads the
 * file as the scheduler does: directive names and values in any case, blanks
 * and tabs around them, comments from "#" on, CRLF line ends, the last of
 * several copies of a directive; directives it does not know change nothing.
 * A file without a "MacEnable" directive was not written by the wizard and
 * gives nothing.
 */
std::optional<WizardAnswers> answersFromCupsdConf(const QByteArray &conf);
