#pragma once

#include <QChar>
#include <QString>
#include <QVariant>

// Small stateless text routines: digit and letter filters, accents, symbols, escaping, blanks and the
// upper-case accent-free text of the fixed-width bank files. Every routine returns a new text.
namespace tavil::shared {

// Replaces the old text by the new one until no occurrence is left, so replacements cascade
// ("a    b" with "  " -> " " gives "a b"). An empty old text returns the text unchanged.
QString SubstituiTexto(const QString &texto, const QString &antigo, const QString &novo);

// Character filters: the characters that pass, in their input order.
QString ApenasNumeros(const QString &texto);
QString SomenteNumeros(const QString &texto);
QVariant SomenteNumerosVar(const QString &texto);
QVariant SemNumerosVar(const QString &texto);
QString ApenasNumerosSinal(const QString &texto);
QString SomenteLetrasNumeros(const QString &texto);
QString ApenasLetras(const QString &texto);

// Accents and symbols.
QString TrocaAcentos(const QString &texto);
QString TiraAcentos(const QString &texto);
QString TiraCaracteresEspeciais(const QString &texto);
QString RemoveCaracteresEspeciais(const QString &texto);
QString LimpaCaracteresEspeciais(const QString &texto);
QString TiraSinais(const QString &texto);
QString TrocaSimbolosPorPonto(const QString &texto);
QString RemoveSimbolos(const QString &texto);
// A text as TB_ESTOQUE.DESC_PESQUISA keeps a description: upper case, accented letters as plain ones (the
// mapping of the database's FN_TEXTO_PESQUISA).
QString TextoPesquisa(const QString &texto);

// Escaping.
QString AcentosParaHTML(const QString &texto);
QString CodificaParametroURL(const QString &texto);
QString VirgulaParaPonto(const QString &texto);
// The text as a LIKE pattern read with ESCAPE '\': "%", "_" and "\" match themselves.
QString PadraoLikeLiteral(const QString &texto);

// Blanks, zeros and case.
QString TiraEspacos(const QString &texto);
QString TiraEspacosDireita(const QString &texto);
QString TiraZerosEsquerda(const QString &texto);
QString TiraZerosDireita(const QString &texto);
QString CapitalizaPalavras(const QString &texto);
int ContaCaractere(const QString &texto, QChar caractere);

// Upper case of a-z only (accented letters stay as they are).
QString MaiusculasAscii(const QString &texto);

// Accented letters of the Latin-1 range as their plain letters ("Ñ" N, "ý" y); every other character outside
// printable ASCII, line feed, carriage return and backspace as a blank.
QString RemoveAcentos(const QString &texto);

// Text for fixed-width bank files: symbols blanked, accents replaced, a-z upper-cased.
QString NormalizaTextoArquivo(const QString &texto);
// As NormalizaTextoArquivo, with "-" and "%" blanked too.
QString NormalizaTextoArquivoSemSinais(const QString &texto);

} // namespace tavil::shared
