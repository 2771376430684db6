#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// Cutting, padding, repeating and aligning texts for reports, fixed-width files and zero-filled codes,
// plus a few small value helpers. Lengths and positions count characters. Counts marked 8-bit are taken
// modulo 256 (they are byte-sized arguments: 300 counts as 44).
namespace tavil::shared {

// The last `quantidade` (8-bit) characters; the whole text when it is not longer.
QString DireitaTexto(const QString &texto, int quantidade);
// The text repeated `quantidade` (8-bit) times.
QString RepeteTexto(const QString &texto, int quantidade);
// `quantidade` copies of the first character of the text; empty for an empty text or a count <= 0.
QString ReplicaTexto(const QString &texto, int quantidade);
// `quantidade` blanks.
QString Espacos(int quantidade);
// Cuts the text to `tamanho` and pads it with blanks: alinhamento 0 left, 1 right, 2 centre.
QString AjustaTamanhoTexto(const QString &texto, int tamanho, int alinhamento);
// The text followed by the fill repeated (tamanho - length) times, made exactly `tamanho` long.
QString CompletaDireita(const QString &texto, int tamanho, const QString &preenchimento);
// The fill repeated (tamanho - length) times followed by the text, made exactly `tamanho` long.
QString CompletaEsquerda(const QString &texto, int tamanho, const QString &preenchimento);
// Right-aligned in `tamanho` characters with blanks in front; a longer text keeps its last characters.
QString AlinhaDireitaBrancos(const QString &texto, int tamanho);
// Left-aligned in `tamanho` characters with blanks after; a longer text keeps its first characters.
QString CompletaBrancosDireita(const QString &texto, int tamanho);

// Binary digits, most significant first; a negative number gives its decimal text.
QString IntParaBinario(int valor);
// The integer of a text of binary digits; -1 when a digit 2-9 occurs; throws EConvertError on a
// character that is not a digit.
int BinarioParaInt(const QString &texto);
// Base raised to the exponent by repeated multiplication (exponent 0 or less gives 1).
qint64 Potencia(qint64 base, int expoente);
bool EhPar(qint64 valor);
// A copy of `verdadeiro` when the condition holds, else a copy of `falso`.
QVariant IIf(bool condicao, const QVariant &verdadeiro, const QVariant &falso);

// Notes of a document's fixed additional information: lines holding `trecho` are removed; `nova`, when
// not empty, is added as the last line.
QString SubstituiLinhaNota(const QString &texto, const QString &trecho, const QString &nova);

} // namespace tavil::shared
