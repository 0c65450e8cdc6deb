#pragma once

#include <QString>

// Words that a screen reader speaks for the controls, beside their names, in
// the user's language: what each button does in the state it is in (the
// captions are Japanese, which an English voice cannot read), and what the
// frame holds. They go into the controls' accessible descriptions.
QString runButtonWords(bool running);
QString zoomButtonWords(bool magnified);
QString clearButtonWords();
QString frameWords();
