#pragma once

#include "wizard/cupsdconfig.h"

#include <QString>
#include <QStringList>

#include <optional>

/**
 * The wizard's answers as command-line options, the form in which a fleet's
 * configuration management asks for a scheduler configuration and in which
 * the answers read from a server's file are shown:
 * "--mode standard --duplex marker --journal --domain".
 */

/// The words of "--mode", in the order of WizardAnswers::MarkingMode; "Restore default configuration" has none.
QStringList markingModeWords();
/// The words of "--duplex", in the order of WizardAnswers::DuplexMode.
QStringList duplexModeWords();

/**
 * The options that give `answers`: "--mode" always, "--duplex" and the
 * switches of the extra settings and the domain only for a mode that marks,
 * since "Disabled" ignores them. Empty for "Restore default configuration",
 * which no option asks for.
 */
QStringList wizardAnswerOptions(const WizardAnswers &answers);

/**
 * The answers that `options` give, starting from the wizard's own initial
 * answers; a value may follow its option as the next argument or after "=".
 * An unknown option, a missing value or a value the option does not take
 * gives nothing, and in `error` a sentence that names the option and the
 * values it allows.
 */
std::optional<WizardAnswers> wizardAnswersFromOptions(const QStringList &options, QString *error);
