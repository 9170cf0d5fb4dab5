#pragma once

#include <QStringList>

class QIODevice;
class QTextStream;

/**
 * `keld-admin-marker --cupsd-conf [OPTION...]`: writes to `out` the
 * "/etc/cups/cupsd.conf" the marking setup wizard would send for the answers
 * the options give (wizardAnswersFromOptions). `arguments` are those after
 * "--cupsd-conf".
 *
 * With "--from FILE" instead it writes the answers an existing file was
 * written with (answersFromCupsdConf), as one line of those options, which
 * given back write the same configuration.
 *
 * Returns 0; 1 when FILE was not written by the wizard; 2 with a sentence on
 * `err` for a wrong option, an unreadable FILE or an output that could not
 * be written.
 */
int cupsdConfCommand(const QStringList &arguments, QIODevice &out, QTextStream &err);

/// The whole program for "--cupsd-conf": a core application, no display, standard output.
int cupsdConfMain(int argc, char **argv);
