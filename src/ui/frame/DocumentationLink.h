#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Where the model selection's link box points: the README installed with the
// program (the documentation folder of the install prefix, found from the
// folder of the executable), or, for a program run from its build tree, the
// README of the source tree it was built from.
namespace DocumentationLink {

// The files to try, in order, for an executable in applicationDir.
QStringList candidates(const QString& applicationDir);

// The first candidate that exists, as a local file URL; empty when none does.
QUrl locate(const QString& applicationDir);

} // namespace DocumentationLink
