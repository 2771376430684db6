/*
 * Rewrites texts for searches, files, markup and queries. Functions that drop characters mostly go
 * through filtra, cortaInicio and cortaFim with a test of their own; many one-for-one swaps go
 * through trocaPorTabela, which keeps the length and leaves unlisted characters alone.
 * SubstituiTexto replaces whole pieces of text, where possible until none is left. The file
 * normalizers at the end chain these steps, and there the order decides the result.
 */
#include "shared/routines/text/text_normalization.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace tavil::shared {

namespace {

// Keeps the characters for which `passa` holds.
template <typename Pred> QString filtra(const QString &texto, Pred passa)
{
    if (texto.isEmpty())
        return QString();
    // a text the filter keeps whole is answered as it is (a copy that shares its characters), unless it
    // only points at characters it does not own
    if (texto.capacity() > 0 && std::all_of(texto.begin(), texto.end(), passa))
        return texto;
    // The result can't be longer than the text, so one buffer of that size is enough; its
    // characters are unset until written, and the truncate below cuts off the part that was not.
    QString resultado(texto.size(), Qt::Uninitialized);
    QChar *d = resultado.data();
    for (const QChar c : texto) {
        if (passa(c))
            *d++ = c;
    }
    resultado.truncate(d - resultado.constData());
    return resultado;
}

// Drops the leading characters for which `corta` holds.
template <typename Pred> QString cortaInicio(const QString &texto, Pred corta)
{
    qsizetype inicio = 0;
    while (inicio < texto.size() && corta(texto.at(inicio)))
        ++inicio;
    return texto.mid(inicio);
}

// Drops the trailing characters for which `corta` holds.
template <typename Pred> QString cortaFim(const QString &texto, Pred corta)
{
    qsizetype fim = texto.size();
    while (fim > 0 && corta(texto.at(fim - 1)))
        --fim;
    return texto.left(fim);
}

bool ehDigito(QChar c)
{
    // QChar::isDigit would also accept digits of other scripts; this range takes ASCII alone.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A character and the characters that become it.
struct Troca
{
    char16_t alvo;
    const char16_t *origem;
};

// Maps each character of the text through the table (characters outside it stay). Every target is a
// plain character that is not itself a source, so one pass equals replacing the sources one by one.
template <std::size_t N> QString trocaPorTabela(const QString &texto, const Troca (&tabela)[N])
{
    QString s = texto;
    for (QChar &c : s) {
        for (const Troca &t : tabela) {
            if (std::u16string_view(t.origem).find(c.unicode()) != std::u16string_view::npos) {
                c = QChar(t.alvo);
                break;
            }
        }
    }
    return s;
}

// One left-to-right pass: what SubstituiTexto returns for a pair whose repetition would never end.
QString umaPassagem(QString texto, const QString &antigo, const QString &novo)
{
    return texto.replace(antigo, novo, Qt::CaseSensitive);
}

} // namespace

// Puts the new text in and takes an old one out, one occurrence per step, so an occurrence formed
// by an earlier step is replaced too. With two blanks to become one, "a   b" goes to "a  b" and
// then "a b", where a single pass would stop at "a  b".
QString SubstituiTexto(const QString &texto, const QString &antigo, const QString &novo)
{
    if (antigo.isEmpty())
        return texto;
    // Each insertion would bring the old text back, so the loop below could not end.
    if (novo.contains(antigo))
        return umaPassagem(texto, antigo, novo);

    // A replacement that does not shorten the text removes one occurrence per step in every pair the
    // system uses; more steps than characters means the insertions keep recreating the old text.
    const bool encurta = novo.size() < antigo.size();
    const qsizetype limite = texto.size() + 1;
    qsizetype passos = 0;

    QString resultado = texto;
    qsizetype inicio = 0;
    qsizetype pos = resultado.indexOf(antigo, inicio);
    while (pos >= 0) {
        if (!encurta && ++passos > limite)
            return umaPassagem(texto, antigo, novo);
        resultado.insert(pos, novo);
        // No occurrence starts before pos - |antigo| + 1, so the search again may begin there.
        const qsizetype desde = qMax<qsizetype>(0, pos - antigo.size() + 1);
        // The inserted text may join what stands before it into an earlier occurrence, so the one
        // removed is the first found from here, not necessarily the one at pos. That one still
        // stands behind the insertion, so the search finds something.
        const qsizetype apagar = resultado.indexOf(antigo, desde);
        resultado.remove(apagar, antigo.size());
        // The removal joins two ends that may form the old text again, so the search steps back by
        // its length less one.
        inicio = qMax<qsizetype>(0, qMin(pos, apagar) - antigo.size() + 1);
        pos = resultado.indexOf(antigo, inicio);
    }
    return resultado;
}

QString ApenasNumeros(const QString &texto)
{
    return filtra(texto, ehDigito);
}

QString SomenteNumeros(const QString &texto)
{
    return ApenasNumeros(texto);
}

QVariant SomenteNumerosVar(const QString &texto)
{
    return QVariant(ApenasNumeros(texto));
}

QVariant SemNumerosVar(const QString &texto)
{
    return QVariant(filtra(texto, [](QChar c) { return !ehDigito(c); }));
}

QString ApenasNumerosSinal(const QString &texto)
{
    // Commas and minus signs stay wherever they stand, and points go: "R$ -1.234,50" gives
    // "-1234,50".
    return filtra(texto,
                  [](QChar c) { return ehDigito(c) || c == QLatin1Char(',') || c == QLatin1Char('-'); });
}

QString SomenteLetrasNumeros(const QString &texto)
{
    static const QString permitidos = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVXYWZ");
    // The lookup is case-sensitive and lists capitals alone, so small letters are dropped: "Ab-12"
    // gives "A12".
    return filtra(texto, [](QChar c) { return permitidos.contains(c); });
}

QString ApenasLetras(const QString &texto)
{
    static const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÇÀÈÌÒÙÁÉÍÓÚÂÊÎÔÛÄÏÖÜÃÕ");
    // toUpper serves the lookup alone, so small letters pass and keep their case; digits and
    // blanks are dropped.
    return filtra(texto, [](QChar c) { return letras.contains(c.toUpper()); });
}

QString TrocaAcentos(const QString &texto)
{
    // The last two rows are signs, not letters: the ordinal sign becomes a point, so "nº 5" gives
    // "n. 5".
    static const Troca tabela[] = {
        {u'A', u"ÁÀÂÄÃ"}, {u'E', u"ÉÈÊË"},   {u'I', u"ÍÎÏ"},           {u'O', u"ÓÔÕ"},   {u'U', u"ÚÜ"},
        {u'C', u"Ç"},     {u'a', u"áàâäãå"}, {u'e', u"éèêë"},          {u'i', u"íîïì"},  {u'o', u"óôõòö"},
        {u'u', u"úüùû"},  {u'c', u"ç"},      {u' ', u"*\u00B4\u00B0"}, {u'.', u"\u00BA"}};
    return trocaPorTabela(texto, tabela);
}

QString TextoPesquisa(const QString &texto)
{
    static const std::pair<const char16_t *, QChar> trocas[] = {
        {u"ÀÁÂÃÄÅ", QLatin1Char('A')}, {u"ÈÉÊË", QLatin1Char('E')}, {u"ÌÍÎÏ", QLatin1Char('I')},
        {u"ÒÓÔÕÖ", QLatin1Char('O')},  {u"ÙÚÛÜ", QLatin1Char('U')}, {u"Ç", QLatin1Char('C')},
        {u"Ñ", QLatin1Char('N')},      {u"Ý", QLatin1Char('Y')}};
    // Upper-casing first lets the table list capitals alone. It may lengthen the text, as "ß"
    // becomes "SS".
    QString r = texto.toUpper();
    for (QChar &c : r)
        for (const auto &[letras, simples] : trocas)
            if (QStringView(letras).contains(c))
                c = simples;
    return r;
}

QString TiraAcentos(const QString &texto)
{
    static const Troca tabela[] = {{u' ', u"`^~\u00B4\u00A8"},
                                   {u'a', u"àâãá"},
                                   {u'e', u"êé"},
                                   {u'i', u"í"},
                                   {u'o', u"ôõó"},
                                   {u'u', u"ûúü"},
                                   {u'c', u"ç"},
                                   {u'A', u"ÀÂÃÁ"},
                                   {u'E', u"ÊÉ"},
                                   {u'I', u"Í"},
                                   {u'O', u"ÔÕÓ"},
                                   {u'U', u"ÛÚÜ"},
                                   {u'C', u"Ç"}};
    return trocaPorTabela(texto, tabela);
}

QString TiraCaracteresEspeciais(const QString &texto)
{
    // Signs turn into blanks and are not removed, so positions hold: "A&B" gives "A B".
    static const Troca tabela[] = {
        {u' ',
         u"'\u0096\"\u00A8&\u00B4<>\u00B0\u00BA\u00AA\u00A7\u00B9\u00B2\u00B3\u00A3\u00A2\u00AC\u00D7"}};
    return trocaPorTabela(texto, tabela);
}

QString RemoveCaracteresEspeciais(const QString &texto)
{
    return TiraCaracteresEspeciais(texto);
}

QString LimpaCaracteresEspeciais(const QString &texto)
{
    // The raised digits are also in the table of TiraCaracteresEspeciais, so they have to become
    // plain digits first: "m²" gives "m2", where the table alone would give "m ".
    QString s = SubstituiTexto(texto, QStringLiteral("\u00B9"), QStringLiteral("1"));
    s = SubstituiTexto(s, QStringLiteral("\u00B2"), QStringLiteral("2"));
    s = SubstituiTexto(s, QStringLiteral("\u00B3"), QStringLiteral("3"));
    return TiraCaracteresEspeciais(s);
}

QString TiraSinais(const QString &texto)
{
    static const Troca tabela[] = {{u' ', u"-%"}};
    return trocaPorTabela(texto, tabela);
}

QString TrocaSimbolosPorPonto(const QString &texto)
{
    static const Troca tabela[] = {
        {u'.', u"*\u00BA\u00AA\u00A8<>\u00A7\u00B2\u00B3\u00A3\u00A2\u00AC\u00B0\u00B4`"}};
    return trocaPorTabela(texto, tabela);
}

QString RemoveSimbolos(const QString &texto)
{
    QString s = texto;
    for (const char16_t c : {u'\u00B4', u'\u00A7', u'\u00AC', u'\u00A2', u'\u00A3', u'\u00BA', u'\u00AA'})
        s.remove(QChar(c));
    s.remove(QStringLiteral("\u00B9\u00B2\u00B3"));
    s.remove(QChar(u'\u00B0'));
    static const QString ascii = QStringLiteral("\"#'()*,-./:\\");
    return filtra(s, [](QChar c) { return c.unicode() != 0 && !ascii.contains(c); });
}

QString AcentosParaHTML(const QString &texto)
{
    static const std::initializer_list<std::pair<char16_t, const char *>> tabela = {
        {u'á', "&aacute;"}, {u'ã', "&atilde;"}, {u'â', "&acirc;"},  {u'à', "&agrave;"}, {u'é', "&eacute;"},
        {u'ê', "&ecirc;"},  {u'Á', "&Aacute;"}, {u'Ã', "&Atilde;"}, {u'Â', "&Acirc;"},  {u'À', "&Agrave;"},
        {u'É', "&Eacute;"}, {u'Ê', "&Ecirc;"},  {u'í', "&iacute;"}, {u'ó', "&oacute;"}, {u'õ', "&otilde;"},
        {u'ô', "&ocirc;"},  {u'ú', "&uacute;"}, {u'ç', "&ccedil;"}, {u'Í', "&Iacute;"}, {u'Ó', "&Oacute;"},
        {u'Õ', "&Otilde;"}, {u'Ô', "&Ocirc;"},  {u'Ú', "&Uacute;"}, {u'Ç', "&Ccedil;"}};
    QString s = texto;
    // The entities are plain ASCII, so a later row can't alter what an earlier one wrote. An
    // ampersand or angle bracket already in the text stays as it is.
    for (const auto &[c, entidade] : tabela)
        s.replace(QChar(c), QLatin1String(entidade));
    return s;
}

QString CodificaParametroURL(const QString &texto)
{
    QString s = texto;
    s.replace(QLatin1Char('&'), QLatin1String("%26"));
    s.replace(QLatin1Char('"'), QLatin1String("%22"));
    return s;
}

QString PadraoLikeLiteral(const QString &texto)
{
    QString r;
    for (const QChar c : texto) {
        // The backslash is escaped as well, or one in the text would act on the character after
        // it. "50%_" gives "50\%\_", for a LIKE whose escape character is the backslash.
        if (c == u'%' || c == u'_' || c == u'\\')
            r += u'\\';
        r += c;
    }
    return r;
}

QString VirgulaParaPonto(const QString &texto)
{
    QString s = texto;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}

QString TiraEspacos(const QString &texto)
{
    // Takes in tabs, line breaks and other control characters, but not the no-break space, which
    // QString::trimmed would cut.
    const auto controle = [](QChar c) { return c.unicode() <= 0x20; };
    return cortaFim(cortaInicio(texto, controle), controle);
}

QString TiraEspacosDireita(const QString &texto)
{
    return cortaFim(texto, [](QChar c) { return c == QLatin1Char(' '); });
}

QString TiraZerosEsquerda(const QString &texto)
{
    // A text of zeros alone ends up empty, not "0".
    return cortaInicio(texto, [](QChar c) { return c == QLatin1Char('0'); });
}

QString TiraZerosDireita(const QString &texto)
{
    // Works on characters, not on value: "1,50" gives "1,5", but "100" gives "1".
    return cortaFim(texto, [](QChar c) { return c == QLatin1Char('0'); });
}

QString CapitalizaPalavras(const QString &texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // Looks at the source text, not the result. A hyphen starts no new word: "ANA-MARIA
        // J.SILVA" gives "Ana-maria J.Silva".
        const bool maiuscula =
            i == 0 || texto.at(i - 1) == QLatin1Char(' ') || texto.at(i - 1) == QLatin1Char('.');
        resultado.append(maiuscula ? c.toUpper() : c.toLower());
    }
    return resultado;
}

int ContaCaractere(const QString &texto, QChar caractere)
{
    return int(texto.count(caractere));
}

QString MaiusculasAscii(const QString &texto)
{
    QString s = texto;
    for (QChar &c : s) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return s;
}

QString RemoveAcentos(const QString &texto)
{
    QString s = texto;
    for (QChar &c : s) {
        const char16_t u = c.unicode();
        if ((u >= 0x20 && u <= 0x7E) || u == u'\n' || u == u'\r' || u == u'\b')
            continue;
        // A letter of the Latin-1 range with an accent decomposes into its plain letter and the accent.
        const QString partes = u >= 0xC0 && u <= 0xFF ? c.decomposition() : QString();
        // 'ç' splits into 'c' and a cedilla and gives 'c'; 'ß' and 'æ' do not split, and
        // characters above U+00FF are not tried, so they become blanks.
        const bool letraComAcento =
            partes.size() > 1 && partes.at(0).unicode() < 0x80 && partes.at(0).isLetter();
        c = letraComAcento ? partes.at(0) : QChar(u' ');
    }
    return s;
}

QString NormalizaTextoArquivo(const QString &texto)
{
    // Reads from the inside out. Accents go before capitals because MaiusculasAscii skips accented
    // letters: "ção" turns into "cao", then "CAO". Signs go first, so "nº" gives "N " and not the
    // point TrocaAcentos would write.
    return MaiusculasAscii(TrocaAcentos(TiraCaracteresEspeciais(texto)));
}

QString NormalizaTextoArquivoSemSinais(const QString &texto)
{
    // A hyphen and a percent sign become blanks too: "10-A" gives "10 A".
    return MaiusculasAscii(TrocaAcentos(TiraSinais(TiraCaracteresEspeciais(texto))));
}

} // namespace tavil::shared
