/*
 * Writes a document's groups and fields as XML text, appending to ArquivoFormatoXML, and collects
 * alerts about field contents along the way. Groups keep two pieces of shared state, the path in
 * TagNivel that alerts quote and the indent level, so they must be opened and closed in nesting
 * order. Fields have a general routine, wCampo, which formats, checks and writes. The typed
 * variants first try to write straight into the text and hand over to wCampo when the value, the
 * options or a due alert need more. SalvarArquivo finally puts the XML or the TXT image on disk.
 */
#include "fiscal/dfe/gerador.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <QFile>
#include <QStringBuilder>

#include "fiscal/dfe/field_validators.h"
#include "fiscal/dfe/fsc_exception.h"
#include "platform/core/cp1252.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// The group's text carries an attribute: an "=" followed by a quote, with at most one space between.
bool temAtributo(const QString &texto)
{
    const qsizetype n = texto.size();
    for (qsizetype i = texto.indexOf(QLatin1Char('=')); i >= 0; i = texto.indexOf(QLatin1Char('='), i + 1)) {
        qsizetype j = i + 1;
        if (j < n && texto.at(j) == QLatin1Char(' '))
            ++j;
        if (j < n && texto.at(j) == QLatin1Char('"'))
            return true;
    }
    return false;
}

// Where "<" + `nome` (+ ">" when `fechado`) first occurs in `texto`; -1 when nowhere. (The path is short
// and holds a few groups: each "<" is looked at, not every character.)
qsizetype primeiraPosicao(const QString &texto, QStringView nome, bool fechado)
{
    const char16_t *t = reinterpret_cast<const char16_t *>(texto.constData());
    const qsizetype n = texto.size();
    const qsizetype m = nome.size();
    const qsizetype tamanho = m + (fechado ? 2 : 1);
    // A text shorter than the match would put the last start position before the beginning of the
    // text.
    if (n < tamanho)
        return -1;
    const char16_t *ultimo = t + (n - tamanho); // the last place a match can start
    for (const char16_t *p = t;; ++p) {
        // The search ends one past the last possible start, so finding nothing gives a position
        // beyond it. Every candidate therefore has room for the whole match, and reading p[m + 1]
        // stays inside the text.
        p = std::find(p, ultimo + 1, u'<');
        if (p > ultimo)
            return -1;
        if ((!fechado || p[m + 1] == u'>') &&
            std::equal(p + 1, p + 1 + m, reinterpret_cast<const char16_t *>(nome.utf16())))
            return p - t;
    }
}

} // namespace

// Keeps a table of the first letters of a bar-separated list, rebuilt when the list changes. The
// list "/prod|det" marks "/" and "d" and sets barra. Because the kept copy shares the characters,
// editing the list moves it to another buffer, which the address comparison notices.
void TGerador::atualiza(const QString &lista, IniciaisDaLista &iniciais)
{
    // (the copy kept holds the list's characters, so while they stand at the same place they are the same)
    if (iniciais.lista.constData() == lista.constData() && iniciais.lista.size() == lista.size())
        return;
    iniciais = {};
    iniciais.lista = lista;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        // Passes over bars and characters that do not start an item; an empty item, as in
        // "det||ide", marks nothing.
        if (lista.at(i) == QLatin1Char('|') || (i > 0 && lista.at(i - 1) != QLatin1Char('|')))
            continue;
        const char16_t c = lista.at(i).unicode();
        if (c < 128)
            iniciais.inicial[c] = true;
        else
            iniciais.outras = true;
    }
    iniciais.barra = iniciais.inicial['/'];
}

// Tells whether the text begins with one of the list's items. This is a prefix match, so the item
// "det" also catches "detPag".
bool TGerador::comecaComItem(const QString &texto, const QString &lista, IniciaisDaLista &iniciais) const
{
    if (texto.isEmpty())
        return false;
    atualiza(lista, iniciais);
    // (most names start with none of the items' first letters: no scan of the list)
    const char16_t c = texto.front().unicode();
    // Letters beyond ASCII share one flag, so passing here means only that a match is possible;
    // the scan decides.
    if (c < 128 ? !iniciais.inicial[c] : !iniciais.outras)
        return false;
    // (a list is a few dozen characters: a plain scan finds each bar sooner than a library search)
    const char16_t primeira = c;
    const char16_t *itens = reinterpret_cast<const char16_t *>(lista.constData());
    const qsizetype n = lista.size();
    for (qsizetype inicio = 0; inicio < n;) {
        qsizetype fim = inicio;
        while (fim < n && itens[fim] != u'|')
            ++fim;
        // An empty item is skipped, since an empty prefix would match every text.
        if (fim > inicio && itens[inicio] == primeira &&
            texto.startsWith(QStringView(itens + inicio, fim - inicio)))
            return true;
        inicio = fim + 1;
    }
    return false;
}

QString TGerador::recuo() const
{
    // The level is lowered without a lower limit, so a negative one counts as no indent.
    return QString(qMax(0, Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao), QLatin1Char(' '));
}

// The element is written straight into the text (a concatenation builds no string of its own).
template <typename Texto> void TGerador::anexaLinha(const Texto &elemento)
{
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML += recuo();
    ArquivoFormatoXML += elemento;
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML += kCRLF;
}

// Writes a start tag, or an end tag when TAG begins with a slash. The path is updated before the
// line is written, while the indent goes down before an end tag and up after a start tag, which
// puts both tags of a group in the same column.
void TGerador::wGrupo(const QString &TAG, const QString &ID, bool Identar)
{
    const bool fecha = TAG.startsWith(QLatin1Char('/'));
    // (without a prefix the tag is the text itself: no copy is made)
    QString comPrefixo;
    // The prefix goes between the slash and the name: with the prefix "x:", "/ide" becomes
    // "/x:ide".
    if (!Prefixo.isEmpty())
        comPrefixo = fecha ? QString(QLatin1Char('/') % Prefixo % QStringView(TAG).mid(1)) : Prefixo + TAG;
    const QString &texto = Prefixo.isEmpty() ? TAG : comPrefixo;

    gtNivel(ID);

    // (an attribute only goes to the TXT image)
    if (!LayoutArquivoTXT.isEmpty() && temAtributo(texto)) {
        // For the text inf Id="12" the blank is at 3, the equals sign at 6 and the quotes at 7 and
        // 10, which gives the field "Id" with the value "12". Just the first attribute is taken.
        const qsizetype q1 = texto.indexOf(QLatin1Char('"'));
        const qsizetype q2 = texto.indexOf(QLatin1Char('"'), q1 + 1);
        const qsizetype branco = texto.indexOf(QLatin1Char(' '));
        const qsizetype igual = texto.indexOf(QLatin1Char('='));
        if (q2 > q1 && branco >= 0 && igual > branco)
            gtCampo(texto.mid(branco + 1, igual - branco - 1).trimmed(), texto.mid(q1 + 1, q2 - q1 - 1));
    }

    // An end tag is compared with its slash included, so a list item affects it only when the item
    // starts with a slash too.
    if (!comecaComItem(texto, IgnorarTagNivel, m_iniciaisNivel)) {
        if (!fecha) {
            TagNivel += QLatin1Char('<') % texto % QLatin1Char('>');
        } else {
            tiraDoNivel(QStringView(texto).mid(1));
        }
    }

    if (fecha && Identar)
        --Opcoes.NivelIdentacao;
    // For a listed start tag with Identar this lowers the level before the line and the increment
    // below restores it: from level 2, the tag stands at 1 and its content at 2.
    if (comecaComItem(texto, IgnorarTagIdentacao, m_iniciaisIdentacao))
        --Opcoes.NivelIdentacao;

    anexaLinha(QLatin1Char('<') % texto % QLatin1Char('>'));

    if (!fecha && Identar)
        ++Opcoes.NivelIdentacao;
}

// The first "<name>" of the group path goes; closing an item group also drops what the path holds from its
// "<det" on.
void TGerador::tiraDoNivel(QStringView nome)
{
    // The closing bracket is part of the search, so closing "det" does not remove "<detPag>".
    const qsizetype p = primeiraPosicao(TagNivel, nome, true);
    if (p >= 0)
        TagNivel.remove(p, nome.size() + 2);
    // An item opened with an attribute stands in the path as <det nItem="1">, which the exact
    // search above cannot find. Cutting from "<det" takes it out, along with whatever was left
    // open inside it. The name arrives with the prefix, so that is stripped before the test.
    if (nome.startsWith(Prefixo) && nome.mid(Prefixo.size()).startsWith(QLatin1String("det"))) {
        const qsizetype d = primeiraPosicao(TagNivel, u"det", false);
        if (d >= 0)
            TagNivel.truncate(d);
    }
}

void TGerador::wFimGrupo(const QString &nome, bool Identar)
{
    // (an item of the lists starting with a bar could name this end tag: the general routine)
    atualiza(IgnorarTagNivel, m_iniciaisNivel);
    atualiza(IgnorarTagIdentacao, m_iniciaisIdentacao);
    if (!Prefixo.isEmpty() || GerandoTXT() || m_iniciaisNivel.barra || m_iniciaisIdentacao.barra) {
        wGrupo(QLatin1Char('/') + nome, {}, Identar);
        return;
    }
    // Without a prefix, a TXT image or a list item starting with a slash, these are the steps
    // wGrupo would take for an end tag, in the same order, without building the name with its
    // slash. A change to the closing steps there belongs here too.
    tiraDoNivel(nome);
    if (Identar)
        --Opcoes.NivelIdentacao;
    anexaLinha(QLatin1String("</") % nome % QLatin1Char('>'));
}

// The general routine for a field, to which the typed variants fall back. A negative ocorrencias
// writes nothing and raises no alert, 1 writes the element even when empty, and 0 or more than 1
// writes it only when it has content. Alerts come before any output, so they are recorded in
// validation runs as well.
void TGerador::wCampo(T Tipo, const QString &ID, const QString &TAG, int min, int max, int ocorrencias,
                      const QVariant &valor, const QString &Descricao, bool ParseTextoXML,
                      const QString &Atributo)
{
    if (ocorrencias < 0 || (ocorrencias == 0 && opcionalSemValor(Tipo, min, max, valor)))
        return;
    const QString id = ID.trimmed();
    const QString atributo = Atributo.trimmed();
    const QString nome = Prefixo.isEmpty() ? TAG.trimmed() : Prefixo + TAG.trimmed();

    const CampoFormatado campo =
        FormataCampo(Tipo, valor, min, max, ocorrencias, {Opcoes.DecimalChar, Opcoes.SuprimirDecimais});
    // This alert is separate from the one below, so one field can raise both.
    if (Tipo == T::tcEsp && campo.espInvalido)
        wAlerta(id, nome, Descricao, kAlertaConteudoInvalido);
    wAlerta(id, nome, Descricao, AlertaCampo(campo, valor, ocorrencias));

    // A validation run ends here: its alerts are kept and no field text is added.
    if (Opcoes.SomenteValidar)
        return;
    // The TXT image gets the field even when it is empty, before the XML rules below can leave the
    // element out.
    gtCampo(nome, campo.vazio ? QString() : campo.conteudo);

    const QString attr = atributo.isEmpty() ? QString() : QLatin1Char(' ') + atributo;
    if (ocorrencias == 1 && campo.vazio) {
        elementoVazio(nome, attr);
        return;
    }
    if (ocorrencias == 1 || !campo.vazio) {
        // With ParseTextoXML off the content goes in as it stands, so any markup in it becomes
        // part of the document.
        const QString conteudo =
            ParseTextoXML ? ConverteTextoXML(campo.conteudo, {Opcoes.RetirarAcentos, Opcoes.RetirarEspacos,
                                                              Opcoes.QuebraLinha, true})
                          : campo.conteudo;
        anexaLinha(QLatin1Char('<') % nome % attr % QLatin1Char('>') % conteudo % QLatin1String("</") % nome %
                   QLatin1Char('>'));
    }
}

// Tells whether a field may skip wCampo. Validation, a prefix and the TXT image each need steps
// that the direct writers do not have, and a name that may need trimming goes the general way too.
bool TGerador::direto(const QString &TAG) const
{
    if (Opcoes.SomenteValidar || !Prefixo.isEmpty() || !LayoutArquivoTXT.isEmpty() || TAG.isEmpty())
        return false;
    // (a name with nothing to trim at its ends)
    const auto limpo = [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; };
    return limpo(TAG.front()) && limpo(TAG.back());
}

namespace {

char16_t *copia(const QString &texto, char16_t *p)
{
    return std::copy_n(reinterpret_cast<const char16_t *>(texto.constData()), texto.size(), p);
}

} // namespace

// Makes room for a whole element at the end of the text, writes the indent and start tag, and
// returns where the content goes. The caller must write at most `conteudo` characters and then
// call fechaElemento; nothing may be appended in between, because growing the text can move it and
// leave the pointer dangling.
char16_t *TGerador::abreElemento(const QString &nome, qsizetype conteudo)
{
    const qsizetype recuo = Opcoes.IdentarXML ? qMax(0, Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao) : 0;
    const qsizetype base = ArquivoFormatoXML.size();
    // The 5 covers the brackets and slash and the last 2 the line end: for "<a>1</a>" that is 2 *
    // 1 + 5 + 1 = 8 characters plus 2. The pointer is taken after this, since resizing may move
    // the text.
    ArquivoFormatoXML.resize(base + recuo + 2 * nome.size() + 5 + conteudo + 2);
    char16_t *p = reinterpret_cast<char16_t *>(ArquivoFormatoXML.data()) + base;
    p = std::fill_n(p, recuo, u' ');
    *p++ = u'<';
    p = copia(nome, p);
    *p++ = u'>';
    return p;
}

// Writes the end tag from where the content really stopped. The reserved room may be larger than
// what was used, so the text is then cut at the last character written.
void TGerador::fechaElemento(const QString &nome, char16_t *fim)
{
    char16_t *p = fim;
    *p++ = u'<';
    *p++ = u'/';
    p = copia(nome, p);
    *p++ = u'>';
    if (Opcoes.IdentarXML) {
        *p++ = u'\r';
        *p++ = u'\n';
    }
    ArquivoFormatoXML.resize(p - reinterpret_cast<const char16_t *>(ArquivoFormatoXML.constData()));
}

void TGerador::elementoVazio(const QString &nome, const QString &attr)
{
    if (Opcoes.TagVaziaNoFormatoResumido)
        anexaLinha(QLatin1Char('<') % nome % attr % QLatin1String("/>"));
    else
        anexaLinha(QLatin1Char('<') % nome % attr % QLatin1String("></") % nome % QLatin1Char('>'));
}

// Writes a string directly when no alert is due and its ends need no trimming; anything else goes
// to wCampo, which also records the alert.
void TGerador::wCampoStr(const QString &ID, const QString &TAG, int min, int max, int ocorrencias,
                         const QString &valor, const QString &Descricao, bool ParseTextoXML)
{
    if (ocorrencias < 0)
        return;
    const qsizetype n = valor.size();
    // (a value with blanks or control characters at its ends is trimmed first: the general routine)
    if (direto(TAG) && (n == 0 || (valor.front().unicode() > 0x20 && valor.back().unicode() > 0x20)) &&
        !TemAlertaCampo(n, n == 0, min, max, ocorrencias)) {
        // An empty value that reaches this point is allowed: required fields get an empty element,
        // the others get nothing.
        if (n == 0) {
            if (ocorrencias == 1)
                elementoVazio(TAG);
            return;
        }
        // The length before the element is kept so that a failed attempt can be undone.
        const qsizetype base = ArquivoFormatoXML.size();
        char16_t *p = abreElemento(TAG, ParseTextoXML ? TamanhoTextoXML(n) : n);
        char16_t *fim = ParseTextoXML
                            ? EscreveTextoXML(valor, Opcoes.RetirarAcentos, Opcoes.RetirarEspacos, p)
                            : copia(valor, p);
        // A null end means the text could not be written directly. The room is then given back
        // first, or the opened tag would stay in the document ahead of the element wCampo writes.
        if (fim) {
            fechaElemento(TAG, fim);
            return;
        }
        ArquivoFormatoXML.resize(base);
    }
    wCampo(T::tcStr, ID, TAG, min, max, ocorrencias, QVariant(valor), Descricao, ParseTextoXML);
}

void TGerador::wCampoEsp(const QString &ID, const QString &TAG, int min, int max, int ocorrencias,
                         const QString &valor, const QString &Descricao)
{
    if (ocorrencias < 0)
        return;
    // (only digits: nothing to trim, convert or find invalid)
    const qsizetype n = valor.size();
    if (n > 0 && direto(TAG) &&
        std::all_of(valor.cbegin(), valor.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }) &&
        !TemAlertaCampo(n, false, min, max, ocorrencias)) {
        // The innermost call runs first: the tag is opened with room for exactly n digits, the
        // digits are copied, and the end tag follows where they stop.
        fechaElemento(TAG, copia(valor, abreElemento(TAG, n)));
        return;
    }
    wCampo(T::tcEsp, ID, TAG, min, max, ocorrencias, QVariant(valor), Descricao);
}

// Writes an ASCII number padded to the minimum: "7" with a minimum of 3 becomes "007". True means
// the field is settled, even when an optional zero was left out; false means nothing was written,
// so the caller can still hand the field to wCampo without duplicating it.
bool TGerador::numeroDireto(const QString &TAG, int min, int max, int ocorrencias, const char *texto,
                            qsizetype n, bool zero)
{
    const qsizetype tamanho = std::max<qsizetype>(n, min); // padded with zeros to the minimum
    const bool vazio = zero && ocorrencias == 0;
    if (TemAlertaCampo(tamanho, vazio, min, max, ocorrencias))
        return false;
    if (ocorrencias != 1 && vazio)
        return true;
    char16_t *p = abreElemento(TAG, tamanho);
    p = std::fill_n(p, tamanho - n, u'0');
    p = std::copy_n(texto, n, p);
    fechaElemento(TAG, p);
    return true;
}

void TGerador::wCampoInt(T Tipo, const QString &ID, const QString &TAG, int min, int max, int ocorrencias,
                         qint64 valor, const QString &Descricao)
{
    if (ocorrencias < 0)
        return;
    if ((Tipo == T::tcInt || Tipo == T::tcInt64) && direto(TAG)) {
        // A tcInt value that does not fit 32 bits counts as zero, so 3000000000 is treated as 0;
        // tcInt64 keeps the full value.
        const qint64 v = Tipo == T::tcInt && (valor > std::numeric_limits<qint32>::max() ||
                                              valor < std::numeric_limits<qint32>::min())
                             ? 0
                             : valor;
        // The longest 64-bit number takes 20 characters with its sign. std::to_chars adds no
        // terminator, so the length comes from the pointer it returns.
        char texto[24];
        const qsizetype n = std::to_chars(texto, texto + sizeof texto, v).ptr - texto;
        // (the general routine finds the field empty when its text is "0")
        if (numeroDireto(TAG, min, max, ocorrencias, texto, n, n == 1 && texto[0] == '0' && min <= 1))
            return;
    }
    wCampo(Tipo, ID, TAG, min, max, ocorrencias, QVariant(valor), Descricao);
}

namespace {

// A decimal separator the content keeps as it is.
bool separadorSimples(QChar c)
{
    // The ASCII range lets decimalDireto narrow the separator to a char without loss, and the five
    // excluded characters are the ones XML text may have to escape.
    const char16_t u = c.unicode();
    return u > 0x20 && u < 0x7F && u != '&' && u != '<' && u != '>' && u != '"' && u != '\'';
}

} // namespace

// Tries to write a decimal without going through QVariant. False leaves the text untouched and
// sends the field to wCampo: when the type has no decimal places, the separator is unsuitable, the
// field cannot be direct, the writer gives a negative length, or an alert is due.
template <typename Valor>
bool TGerador::decimalDireto(T Tipo, const QString &TAG, int min, int max, int ocorrencias, Valor valor)
{
    const int casas = CasasDecimais(Tipo);
    if (casas < 1 || !separadorSimples(Opcoes.DecimalChar) || !direto(TAG))
        return false;
    char texto[kTamanhoDecimalAscii];
    bool zero = true;
    const char separador = char(Opcoes.DecimalChar.unicode());
    const bool suprime = Opcoes.SuprimirDecimais;
    qsizetype n = -1;
    if constexpr (std::same_as<Valor, platform::Currency>)
        n = EscreveMoeda(valor, casas, separador, suprime, &zero, texto);
    else
        n = EscreveDouble(valor, casas, separador, suprime, &zero, texto);
    // The limits count digits, while the text also holds the separator: a range of 1 to 15 becomes
    // 2 to 16 characters. With SuprimirDecimais the limits stay as given.
    const int acrescimo = suprime ? 0 : 1; // the separator counts
    return n >= 0 && numeroDireto(TAG, min + acrescimo, max + acrescimo, ocorrencias, texto, n, zero);
}

void TGerador::wCampoDec(T Tipo, const QString &ID, const QString &TAG, int min, int max, int ocorrencias,
                         platform::Currency valor, const QString &Descricao)
{
    // A true result also covers an optional zero left out on purpose, so wCampo must not run after
    // it.
    if (ocorrencias >= 0 && !decimalDireto(Tipo, TAG, min, max, ocorrencias, valor))
        wCampo(Tipo, ID, TAG, min, max, ocorrencias, QVariant::fromValue(valor), Descricao);
}

void TGerador::wCampoDbl(T Tipo, const QString &ID, const QString &TAG, int min, int max, int ocorrencias,
                         double valor, const QString &Descricao)
{
    if (ocorrencias >= 0 && !decimalDireto(Tipo, TAG, min, max, ocorrencias, valor))
        wCampo(Tipo, ID, TAG, min, max, ocorrencias, QVariant(valor), Descricao);
}

// Lets wCampo drop an optional field before formatting it. A false answer is harmless, since
// formatting then decides, so doubtful cases answer false.
bool TGerador::opcionalSemValor(TfscTipoCampo Tipo, int min, int max, const QVariant &valor) const
{
    // Only what the formatting would surely find empty and without an alert; the TXT image records every
    // field.
    if (!LayoutArquivoTXT.isEmpty())
        return false;
    if (Tipo == T::tcStr)
        return valor.typeId() == QMetaType::QString && shared::TiraEspacos(valor.toString()).isEmpty();
    const int casas = CasasDecimais(Tipo);
    using platform::Currency;
    // Only an exact Currency zero qualifies; a double goes on to the formatting.
    if (casas < 1 || valor.metaType() != QMetaType::fromType<Currency>() ||
        valor.value<Currency>() != Currency())
        return false;
    // A zero is written as "0" or "0.00..." padded to the minimum: it must not pass the maximum.
    const bool suprime = Opcoes.SuprimirDecimais;
    const int tamanho = suprime ? 1 : casas + 2;
    // With 2 places and a range of 1 to 15, "0.00" has 4 characters against a limit of 16, so the
    // field is dropped here. With a maximum of 2 the limit is 3, and the field goes on to
    // formatting so that its alert can be raised.
    return std::max(tamanho, suprime ? min : min + 1) <= (suprime ? max : max + 1);
}

// Writes one element, CPF or CNPJ, as PreparaCNPJCPF decides from the number, with the matching ID
// and maximum length. The number is written even when it is invalid, and the alerts follow.
void TGerador::wCampoCNPJCPF(const QString &ID1, const QString &ID2, const QString &CNPJCPF, bool obrigatorio,
                             bool PreencheZeros)
{
    const CampoCNPJCPF c = PreparaCNPJCPF(CNPJCPF, obrigatorio, PreencheZeros);
    const QString tag = c.cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    const QString &id = c.cpf ? ID2 : ID1;
    wCampo(T::tcStr, id, tag, 0, c.cpf ? 11 : 14, obrigatorio ? 1 : 0, c.numero);
    if (c.documentoInvalido)
        wAlerta(id, tag, tag, kAlertaConteudoInvalido);
    // This alert names both IDs joined by a hyphen, as in "A1-A2", instead of the chosen one.
    if (c.tamanhoInvalido)
        wAlerta(ID1 + QLatin1Char('-') + ID2, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"),
                kAlertaConteudoInvalido);
}

void TGerador::wCampoCNPJ(const QString &ID, const QString &CNPJ, int cPais, bool obrigatorio)
{
    // For any other cPais the element is written without a number, and the digits are not checked.
    if (cPais != 1058) {
        wCampo(T::tcStr, ID, QStringLiteral("CNPJ"), 0, 0, 1, QString());
        return;
    }
    const QString numero = shared::ApenasNumeros(CNPJ.trimmed());
    wCampo(T::tcEsp, ID, QStringLiteral("CNPJ"), 14, 14, obrigatorio ? 1 : 0, numero,
           QStringLiteral("CNPJ(MF)"));
    // wCampo has already judged the length against 14; this adds the result of CNPJValido, so a
    // wrong number can raise more than one alert.
    if (!CNPJValido(numero))
        wAlerta(ID, QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"), kAlertaConteudoInvalido);
}

void TGerador::wCampoCPF(const QString &ID, const QString &CPF, int cPais, bool obrigatorio)
{
    if (cPais != 1058) {
        wCampo(T::tcStr, ID, QStringLiteral("CPF"), 0, 0, 1, QString());
        return;
    }
    // Reduced to digits first, so that the fixed length of 11 and the validity check both see the
    // number without punctuation.
    const QString numero = shared::ApenasNumeros(CPF.trimmed());
    wCampo(T::tcEsp, ID, QStringLiteral("CPF"), 11, 11, obrigatorio ? 1 : 0, numero, QStringLiteral("CPF"));
    if (!CPFValido(numero))
        wAlerta(ID, QStringLiteral("CPF"), QStringLiteral("CPF"), kAlertaConteudoInvalido);
}

void TGerador::wAlerta(const QString &ID, const QString &TAG, const QString &Descricao, const QString &Alerta)
{
    // A blank text means there is nothing to report, which lets wCampo pass on the result of its
    // check without testing it.
    if (Alerta.trimmed().isEmpty())
        return;
    // TagNivel is read now, so an alert must be raised while its group is still open to carry the
    // right path.
    ListaDeAlertas << FormataAlerta(Opcoes.FormatoAlerta, TagNivel, ID, TAG, Descricao, Alerta);
}

// Saves one of the two texts, replacing an existing file. Failure to open or write throws
// EFscException with the path and the system's message, so the return value is true whenever the
// call returns.
bool TGerador::SalvarArquivo(const QString &CaminhoArquivo, TfscFormatoGravacao FormatoGravacao) const
{
    const QString &texto =
        FormatoGravacao == TfscFormatoGravacao::fgTXT ? ArquivoFormatoTXT : ArquivoFormatoXML;
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFscException(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(CaminhoArquivo, f.errorString()));
    // The XML carries a UTF-8 declaration, so it is saved in UTF-8; the TXT image in the single-byte
    // code page its readers expect.
    QByteArray bytes;
    if (FormatoGravacao == TfscFormatoGravacao::fgXML) {
        bytes = texto.toUtf8();
    } else {
        bytes = platform::toCp1252(NoCodigoAnsi(texto));
    }
    // Both formats end with a line break in the file; the text in memory stays without it.
    bytes += "\r\n";
    if (f.write(bytes) != bytes.size())
        throw EFscException(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(CaminhoArquivo, f.errorString()));
    return true;
}

} // namespace tavil::fiscal
