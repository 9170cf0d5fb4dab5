#pragma once

#include "wizard/cupsdconfig.h"

#include <QVector>

/// Every set of answers the wizard can turn into a generated file: each marking mode but "Restore default", each duplex mode, each set of switches.
inline QVector<WizardAnswers> everyAnswerCombination()
{
    using Mode = WizardAnswers::MarkingMode;
    using Duplex = WizardAnswers::DuplexMode;
    QVector<WizardAnswers> all;
    for (const Mode mode : {Mode::Disabled, Mode::Standard, Mode::AllowUserToMark, Mode::AllowUserToSetAttrs}) {
        for (const Duplex duplex : {Duplex::Disabled, Duplex::MarkerOnTheOtherSide, Duplex::FonarikOnTheOtherSide}) {
            for (int switches = 0; switches < 32; ++switches) {
                WizardAnswers answers;
                answers.markingMode = mode;
                answers.duplexMode = duplex;
                answers.journal = switches & 1;
                answers.duplicate = switches & 2;
                answers.highIntegrity = switches & 4;
                answers.selectFont = switches & 8;
                answers.domain = switches & 16;
                all << answers;
            }
        }
    }
    return all;
}
