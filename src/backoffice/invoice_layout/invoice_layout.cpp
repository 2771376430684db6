/*
 * Keeps the print layout of invoice series in the database, creates new series, and prints a ruler
 * for lining up the form. Besides the printed fields, the layout table holds setting rows, found
 * by a CAMPO such as "@ TAM PAG"; the reading functions work on rows from CarregaLayout, and the
 * writing ones go through linhaConfiguracao and GravaLinhaLayout. A row's INDICE follows from its
 * line and column, and 0 means it has no place on the page. Masks starting with "@&" are printer
 * commands, and BytesRegua sends the ones it knows.
 */
#include "backoffice/invoice_layout/invoice_layout.h"

#include <algorithm>

#include <QRegularExpression>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "platform/print/printer_destination.h"
#include "shared/routines/db/generator_keys.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// Each row gives the name shown, the CAMPO that finds the setting and the mask with its printer
// command. EspacamentoEscolhido compares its count with 3, so a row added here needs that number
// changed too.
const char *const kEspacamentos[][3] = {{"1/6", "@ ESP 1/6", "@& CHR(27)+[2]"},
                                        {"1/8", "@ ESP 1/8", "@& CHR(27)+[0]"},
                                        {"7/72", "@ ESP 7/72", "@& CHR(27)+[1]"}};

// The pointer refers into the caller's vector and is good only while that vector lives unchanged.
// With duplicate fields the first wins, which after CarregaLayout is the one with the lowest
// INDICE.
const TLinhaLayoutNF *porCampo(const std::vector<TLinhaLayoutNF> &linhas, const QString &campo)
{
    for (const TLinhaLayoutNF &l : linhas)
        if (l.CAMPO.trimmed() == campo)
            return &l;
    return nullptr;
}

// The series' setting row, created (key 0) when missing.
TLinhaLayoutNF linhaConfiguracao(platform::db::Connection &conexao, int idSermod, const QString &campo,
                                 const QString &informacao, const QString &mascara)
{
    // A row already stored comes back with its own description and mask; the arguments only fill a
    // new one. It is returned by value because `linhas` ends with this function.
    const auto linhas = CarregaLayout(conexao, idSermod);
    if (const TLinhaLayoutNF *l = porCampo(linhas, campo))
        return *l;
    // Nothing is written here; the caller finishes the row and hands it to GravaLinhaLayout, which
    // gives it a key.
    TLinhaLayoutNF nova;
    nova.CAMPO = campo;
    nova.INFORMACAO = informacao;
    nova.MASCARA = mascara;
    nova.ID_SERMOD = idSermod;
    return nova;
}

// Leading zeros stay: "001-A" gives "001". Text without digits gives an empty string, which
// callers use to spot a missing value.
QString apenasDigitos(const QString &texto)
{
    QString r;
    for (QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

} // namespace

int IndiceLayout(int linha, int coluna)
{
    return linha <= 0 ? 0 : linha * 1000 + coluna;
}

std::vector<TLinhaLayoutNF> CarregaLayout(platform::db::Connection &conexao, int idSermod)
{
    Query q(conexao,
            QStringLiteral("select ID_NF, INFORMACAO, LINHA, COLUNA, TAMANHO, ATIVO, INDICE, LAYOUT, "
                           "MASCARA, CAMPO, ID_SERMOD, GRUPO from TB_NFVENDA_CONF_SIS "
                           "where ID_SERMOD = :ID order by INDICE, ID_NF"));
    q.param(QStringLiteral("ID")).setInteger(idSermod);
    std::vector<TLinhaLayoutNF> r;
    for (q.open(); !q.eof(); q.next()) {
        TLinhaLayoutNF l;
        // A NULL number becomes 0, the same value that marks a row without a line or position.
        auto i = [&](const char *c) {
            return q.field(QString::fromLatin1(c)).isNull() ? 0 : q.field(QString::fromLatin1(c)).asInteger();
        };
        auto s = [&](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        l.ID_NF = i("ID_NF");
        l.INFORMACAO = s("INFORMACAO");
        l.LINHA = i("LINHA");
        l.COLUNA = i("COLUNA");
        l.TAMANHO = i("TAMANHO");
        l.ATIVO = s("ATIVO");
        l.INDICE = i("INDICE");
        l.LAYOUT = s("LAYOUT");
        l.MASCARA = s("MASCARA");
        l.CAMPO = s("CAMPO");
        l.ID_SERMOD = i("ID_SERMOD");
        l.GRUPO = s("GRUPO");
        r.push_back(l);
    }
    return r;
}

// Takes the row by value because the key and the index are set on this copy; the caller learns a
// new key only from the result.
int GravaLinhaLayout(platform::db::Connection &conexao, TLinhaLayoutNF l)
{
    platform::db::Transaction t(conexao);
    // Key 0 marks a row that isn't stored yet. The new key matches no existing row, so the
    // statement below inserts it; a known key updates its row.
    if (l.ID_NF == 0)
        l.ID_NF = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_NFVENDA_CONF_SIS_ID"));
    // Worked out on each save, so an INDICE set by the caller is ignored and can't disagree with
    // the line and column.
    l.INDICE = IndiceLayout(l.LINHA, l.COLUNA);
    Query q(conexao,
            QStringLiteral(
                "update or insert into TB_NFVENDA_CONF_SIS (ID_NF, INFORMACAO, LINHA, COLUNA, TAMANHO, "
                "ATIVO, INDICE, LAYOUT, MASCARA, CAMPO, ID_SERMOD, GRUPO) values (:ID_NF, :INFORMACAO, "
                ":LINHA, :COLUNA, :TAMANHO, :ATIVO, :INDICE, :LAYOUT, :MASCARA, :CAMPO, :ID_SERMOD, "
                ":GRUPO) matching (ID_NF)"),
            &t);
    q.param(QStringLiteral("ID_NF")).setInteger(l.ID_NF);
    // A description longer than 35 characters is cut, not refused.
    q.param(QStringLiteral("INFORMACAO")).setString(l.INFORMACAO.left(35));
    q.param(QStringLiteral("LINHA")).setInteger(l.LINHA);
    q.param(QStringLiteral("COLUNA")).setInteger(l.COLUNA);
    q.param(QStringLiteral("TAMANHO")).setInteger(l.TAMANHO);
    q.param(QStringLiteral("ATIVO")).setString(l.ATIVO);
    q.param(QStringLiteral("INDICE")).setInteger(l.INDICE);
    q.param(QStringLiteral("LAYOUT")).setString(l.LAYOUT);
    q.param(QStringLiteral("MASCARA")).setString(l.MASCARA);
    q.param(QStringLiteral("CAMPO")).setString(l.CAMPO);
    q.param(QStringLiteral("ID_SERMOD")).setInteger(l.ID_SERMOD);
    q.param(QStringLiteral("GRUPO")).setString(l.GRUPO);
    q.execute();
    t.commit();
    return l.ID_NF;
}

std::optional<int> TamanhoPagina(const std::vector<TLinhaLayoutNF> &linhas)
{
    const TLinhaLayoutNF *l = porCampo(linhas, QStringLiteral("@ TAM PAG"));
    if (!l)
        return std::nullopt;
    // Anchored at the end so that it takes the last code: "@& CHR(27)+[C]+CHR(66)" gives 66, not
    // 27. A mask with any other ending gives no size.
    const auto m = QRegularExpression(QStringLiteral("CHR\\((\\d+)\\)\\s*$")).match(l->MASCARA.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

void GravaTamanhoPagina(platform::db::Connection &conexao, int idSermod, int linhas)
{
    TLinhaLayoutNF l = linhaConfiguracao(conexao, idSermod, QStringLiteral("@ TAM PAG"),
                                         QStringLiteral("Tamanho de Página"), QString());
    l.LINHA = 1;
    l.COLUNA = 20;
    // Padded to two digits: 6 becomes CHR(06) and 66 becomes CHR(66). TamanhoPagina reads this
    // text back, so the ending must keep the form its expression expects.
    l.MASCARA = QStringLiteral("@& CHR(27)+[C]+CHR(%1)").arg(linhas, 2, 10, QLatin1Char('0'));
    GravaLinhaLayout(conexao, l);
}

std::optional<int> ItensPorPagina(const std::vector<TLinhaLayoutNF> &linhas, bool servicos)
{
    // Products and services have separate rows, and the number of items is stored in TAMANHO.
    const TLinhaLayoutNF *l =
        porCampo(linhas, servicos ? QStringLiteral("@ NUMSERV") : QStringLiteral("@ NUMPROD"));
    if (!l)
        return std::nullopt;
    return l->TAMANHO;
}

void GravaItensPorPagina(platform::db::Connection &conexao, int idSermod, bool servicos, int itens)
{
    TLinhaLayoutNF l = linhaConfiguracao(conexao, idSermod,
                                         servicos ? QStringLiteral("@ NUMSERV") : QStringLiteral("@ NUMPROD"),
                                         servicos ? QStringLiteral("Número de ítens de Serviços")
                                                  : QStringLiteral("Número de ítens de Produtos"),
                                         QString());
    l.LINHA = 0;
    l.COLUNA = 0;
    l.MASCARA.clear();
    // Out-of-range values are adjusted without notice: 0 is stored as 1 and 500 as 200.
    l.TAMANHO = std::clamp(itens, 1, 200);
    GravaLinhaLayout(conexao, l);
}

QString EspacamentoEscolhido(const std::vector<TLinhaLayoutNF> &linhas)
{
    int existentes = 0;
    for (const auto &e : kEspacamentos) {
        // A missing row ends the search with an empty answer, even if a later spacing is chosen,
        // so the order of the table matters.
        const TLinhaLayoutNF *l = porCampo(linhas, QString::fromLatin1(e[1]));
        if (!l)
            return QString();
        ++existentes;
        // GravaEspacamento gives only the chosen row a line, so a positive index marks the choice.
        if (l->INDICE > 0)
            return QString::fromLatin1(e[0]);
    }
    // All three rows are there but none is chosen: 1/6 is taken as the default.
    return existentes == 3 ? QStringLiteral("1/6") : QString();
}

// Rewrites the three rows on each call, so choosing one also clears the one chosen before. A name
// not in the table clears them all, which EspacamentoEscolhido then reads as 1/6.
void GravaEspacamento(platform::db::Connection &conexao, int idSermod, const QString &espacamento)
{
    for (const auto &e : kEspacamentos) {
        const QString nome = QString::fromLatin1(e[0]);
        TLinhaLayoutNF l = linhaConfiguracao(conexao, idSermod, QString::fromLatin1(e[1]),
                                             nome == QLatin1String("7/72")
                                                 ? QStringLiteral("Espaçamento 7/72 de linha")
                                                 : QStringLiteral("Espaçamento %1 de linha").arg(nome),
                                             QString::fromLatin1(e[2]));
        const bool escolhido = nome == espacamento;
        // The chosen row gets the index 1040 and the others 0.
        l.LINHA = escolhido ? 1 : 0;
        l.COLUNA = escolhido ? 40 : 0;
        GravaLinhaLayout(conexao, l);
    }
}

std::vector<TSerieNF> CarregaSeriesNF(platform::db::Connection &conexao)
{
    // Only active series are listed, and models 65, NS and 59 are left out.
    Query q(conexao, QStringLiteral("select ID_SERMOD, NF_SERIE, NF_MODELO from TB_NFVENDA_GEN_ID "
                                    "where NF_STATUS = :STATUS and NF_MODELO not in (:M65, :MNS, :M59) "
                                    "order by NF_SERIE, NF_MODELO"));
    q.param(QStringLiteral("STATUS")).setString(QStringLiteral("A"));
    q.param(QStringLiteral("M65")).setString(QStringLiteral("65"));
    q.param(QStringLiteral("MNS")).setString(QStringLiteral("NS"));
    q.param(QStringLiteral("M59")).setString(QStringLiteral("59"));
    std::vector<TSerieNF> r;
    for (q.open(); !q.eof(); q.next()) {
        TSerieNF s;
        s.ID_SERMOD = q.field(QStringLiteral("ID_SERMOD")).asInteger();
        s.NF_SERIE = q.field(QStringLiteral("NF_SERIE")).asString().trimmed();
        s.NF_MODELO = q.field(QStringLiteral("NF_MODELO")).asString().trimmed();
        // Joined after both parts are trimmed, as in "1/55".
        s.SERIEMODELO = s.NF_SERIE + QLatin1Char('/') + s.NF_MODELO;
        r.push_back(s);
    }
    return r;
}

QString MensagemSerieJaCadastrada()
{
    return QStringLiteral("Esta série/modelo já foi cadastrada.");
}

// An empty series matches any series of the model.
bool SerieJaCadastrada(platform::db::Connection &conexao, const QString &serie, const QString &modelo)
{
    // Series and models are compared as numbers after dropping everything but digits, so "001" and
    // "1" are the same series. A model with no digits, such as "NS", becomes 0.
    const QString serieDig = apenasDigitos(serie);
    const int m = apenasDigitos(modelo).toInt();
    Query q(conexao,
            QStringLiteral("select NF_SERIE, NF_MODELO from TB_NFVENDA_GEN_ID where NF_STATUS = :STATUS"));
    q.param(QStringLiteral("STATUS")).setString(QStringLiteral("A"));
    for (q.open(); !q.eof(); q.next()) {
        if (apenasDigitos(q.field(QStringLiteral("NF_MODELO")).asString()).toInt() != m)
            continue;
        if (serieDig.isEmpty() ||
            apenasDigitos(q.field(QStringLiteral("NF_SERIE")).asString()).toInt() == serieDig.toInt())
            return true;
    }
    return false;
}

QString MensagemDuplicatasJaAdicionadas()
{
    return QStringLiteral("A configuração de duplicatas extras já foi adicionada.");
}

bool InsereDuplicatasExtras(platform::db::Connection &conexao, int idSermod)
{
    {
        // The row for duplicate K stands for the whole set: when it is there, nothing is added.
        // The inner block ends this query before the transaction opens.
        Query existe(conexao, QStringLiteral("select first 1 ID_NF from TB_NFVENDA_CONF_SIS "
                                             "where ID_SERMOD = :ID and INFORMACAO = :INFORMACAO"));
        existe.param(QStringLiteral("ID")).setInteger(idSermod);
        existe.param(QStringLiteral("INFORMACAO")).setString(QStringLiteral("Número da duplicata K"));
        existe.open();
        if (!existe.eof())
            return false;
    }
    platform::db::Transaction t(conexao);
    // One statement is reused for all the rows, and the single commit comes after the last of
    // them, so a failure halfway never reaches the commit.
    Query q(conexao,
            QStringLiteral(
                "insert into TB_NFVENDA_CONF_SIS (ID_NF, INFORMACAO, LINHA, COLUNA, TAMANHO, ATIVO, INDICE, "
                "LAYOUT, MASCARA, CAMPO, ID_SERMOD, GRUPO) values (:ID_NF, :INFORMACAO, :LINHA, :COLUNA, "
                ":TAMANHO, 'S', 22045, :LAYOUT, :MASCARA, :CAMPO, :ID_SERMOD, '3')"),
            &t);
    for (int i = 0; i < 10; ++i) {
        const QChar letra = QChar(u'K' + i);
        const QString numero = QStringLiteral("%1").arg(11 + i, 2, 10, QLatin1Char('0'));
        struct Campo
        {
            QString informacao;
            int coluna, tamanho;
            QString layout, mascara, campo;
        };
        const Campo campos[] = {
            {QStringLiteral("Número da duplicata %1").arg(letra), 45, 7, QStringLiteral("000058/11"),
             QStringLiteral("C"), QStringLiteral("R%1_DOCUMENTO").arg(numero)},
            {QStringLiteral("Valor da duplicata %1").arg(letra), 55, 0, QStringLiteral("44,18"),
             QStringLiteral("999.999,99"), QStringLiteral("R%1_VLR_CTAREC").arg(numero)},
            {QStringLiteral("Vencimento da duplicata %1").arg(letra), 70, 10, QStringLiteral("22/03/2011"),
             QStringLiteral("C"), QStringLiteral("R%1_DT_VENCTO").arg(numero)}};
        for (const Campo &c : campos) {
            // Each of the thirty rows takes its own key from the generator.
            q.param(QStringLiteral("ID_NF"))
                .setInteger(shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_NFVENDA_CONF_SIS_ID")));
            q.param(QStringLiteral("INFORMACAO")).setString(c.informacao);
            q.param(QStringLiteral("LINHA")).setInteger(22 + i);
            q.param(QStringLiteral("COLUNA")).setInteger(c.coluna);
            q.param(QStringLiteral("TAMANHO")).setInteger(c.tamanho);
            q.param(QStringLiteral("LAYOUT")).setString(c.layout);
            q.param(QStringLiteral("MASCARA")).setString(c.mascara);
            q.param(QStringLiteral("CAMPO")).setString(c.campo);
            q.param(QStringLiteral("ID_SERMOD")).setInteger(idSermod);
            q.execute();
        }
    }
    t.commit();
    return true;
}

// An empty result means the series was created; otherwise it is the message to show.
QString CriaSerieNF(platform::db::Connection &conexao, const TNovaSerie &nova,
                    const std::function<bool()> &senhaSupervisor)
{
    const QString serieDig = apenasDigitos(nova.serie);
    const QString modeloDig = apenasDigitos(nova.modelo);
    const QString proximaDig = apenasDigitos(nova.proxima);
    // Tested after the other characters are dropped, so a series like "A" counts as not given.
    if (serieDig.isEmpty() || modeloDig.isEmpty() || proximaDig.isEmpty())
        return QStringLiteral("Informe a série, o modelo e o número da próxima nota fiscal.");
    const int serie = serieDig.toInt();
    const int modelo = modeloDig.toInt();
    // Comes before the supervisor's password, so nobody is asked for it over a series that already
    // exists.
    if (SerieJaCadastrada(conexao, serieDig, modeloDig))
        return MensagemSerieJaCadastrada();
    if (modelo == 55) {
        // The empty series asks whether any active series of model 55 exists; the first one has to
        // come from the parameters.
        if (!SerieJaCadastrada(conexao, QString(), QStringLiteral("55")))
            return QStringLiteral("Não foi encontrada nenhuma série de nota fiscal eletrônica.\rUtilize o "
                                  "cadastro de parâmetros para informa-la.");
        // A missing callback counts as a password not confirmed.
        if (!senhaSupervisor || !senhaSupervisor())
            return QStringLiteral("Senha do supervisor não confirmada.");
    }
    if (modelo == 65)
        return QStringLiteral(
            "Não é permitido criar série para o modelo de nota fiscal de consumidor - NFC-e (65).");
    if (modelo == 59)
        return QStringLiteral(
            "Não é permitido criar série para o modelo de cupom fiscal eletrônico - SAT (59).");
    // 889 passes and 890 is refused. A negative number can't get here, because the minus sign went
    // with the other non-digits.
    if (serie >= 890)
        return QStringLiteral("A série deve estar dentro da faixa: 0 a 889.");
    // A failure while opening, inserting or committing becomes a message. Errors from the checks
    // above are outside this block and go up to the caller.
    try {
        platform::db::Transaction t(conexao);
        Query q(conexao,
                QStringLiteral(
                    "insert into TB_NFVENDA_GEN_ID (ID_SERMOD, NF_SERIE, NF_MODELO, NF_PROXIMA, NF_TIPO, "
                    "NF_STATUS) values (null, :SERIE, :MODELO, :PROXIMA, :TIPO, 'A')"),
                &t);
        // Stored from the number, so "001" is written as "1".
        q.param(QStringLiteral("SERIE")).setString(QString::number(serie));
        q.param(QStringLiteral("MODELO")).setString(QString::number(modelo));
        q.param(QStringLiteral("PROXIMA")).setInteger(proximaDig.toLongLong());
        q.param(QStringLiteral("TIPO")).setString(modelo == 55 ? QStringLiteral("E") : QStringLiteral("S"));
        q.execute();
        t.commit();
    } catch (const std::exception &) {
        return QStringLiteral("Não foi possível gravar os dados.");
    }
    return QString();
}

QByteArray BytesRegua(const std::vector<TLinhaLayoutNF> &linhas)
{
    // ESC @ resets the printer, so settings from an earlier job don't distort the ruler.
    QByteArray r("\x1b@");
    int blocos = 7;
    for (int n = 0; n <= 69; ++n) {
        const QByteArray num = QByteArray::number(n).left(2);
        QByteArray linha;
        if (n % 10 != 0) {
            for (const TLinhaLayoutNF &l : linhas) {
                const QString m = l.MASCARA.trimmed();
                if (l.LINHA != n || !m.startsWith(QLatin1String("@&")))
                    continue;
                const QString codigo = m.mid(2).trimmed().toUpper();
                // The text is split after \x1b because a hex escape takes in every hex digit that
                // follows, and the 0 would become part of it. Commands not listed here, such as
                // the page size, are skipped.
                if (codigo == QLatin1String("CHR(27)+[0]"))
                    r += "\x1b"
                         "0";
                else if (codigo == QLatin1String("CHR(27)+[1]"))
                    r += "\x1b"
                         "1";
                else if (codigo == QLatin1String("CHR(27)+[2]"))
                    r += "\x1b"
                         "2";
                else if (codigo == QLatin1String("CHR(15)")) {
                    r += '\x0f';
                    // Condensed print fits more characters on a line, so the ruler grows from 7
                    // blocks to 12. It stays that wide on the following lines until a CHR(18).
                    blocos = 12;
                } else if (codigo == QLatin1String("CHR(18)")) {
                    r += '\x12';
                    blocos = 7;
                }
            }
            linha = num + " " + QByteArray(8, ' ') + ".";
            // Starts at 1 because the first dot is already in the line: 7 blocks make 7 dots.
            for (int k = 1; k < blocos; ++k)
                linha += QByteArray(9, ' ') + ".";
        } else {
            linha = num + "." + QByteArray(8, '.');
            for (int k = 1; k <= blocos; ++k)
                linha += QByteArray::number(k).left(2) + "." + QByteArray(8, '.');
        }
        r += linha + "\r\n";
    }
    return r;
}

// An empty result means the ruler was sent; otherwise it is the message to show.
QString ImprimeRegua(const std::vector<TLinhaLayoutNF> &linhas, const QString &arquivoIniLocal)
{
    platform::IniFile ini(arquivoIniLocal);
    QString numero = ini.ReadString(QStringLiteral("Nota Fiscal 1"), QStringLiteral("Impressora"));
    // "00" on the first invoice printer passes the choice to the second.
    if (numero == QLatin1String("00"))
        numero = ini.ReadString(QStringLiteral("Nota Fiscal 2"), QStringLiteral("Impressora"));
    // The number is padded to match the section name: "3" reads "Impressora 03". An empty value
    // converts to 0 and reads "Impressora 00".
    const QString secao = QStringLiteral("Impressora %1").arg(numero.toInt(), 2, 10, QLatin1Char('0'));
    // A printer without a type reads as "Outra" and is refused just below, because the ruler is
    // raw printer commands.
    const QString tipo = ini.ReadString(secao, QStringLiteral("Tipo"), QStringLiteral("Outra"));
    if (tipo.toUpper() != QLatin1String("MATRICIAL"))
        return QStringLiteral("A régua somente será impressa em impressora matricial.\nEntre em "
                              "configurações/parâmetros/impressoras e verifique.");
    const QString nome = ini.ReadString(secao, QStringLiteral("Nome"));
    const QString porta = ini.ReadString(secao, QStringLiteral("Porta")).trimmed();
    // A port that is a device file or a network printer's raw port is written directly; anything else
    // (the Windows port names) prints through the CUPS queue of the printer's name.
    const std::optional<platform::print::TDestinoImpressao> destino =
        platform::print::DestinoImpressoraLocal(nome, porta);
    // The destination is tested first, so it is only dereferenced when there is one. No
    // destination and a failed sending give the same message.
    if (!destino || !platform::print::EnviaDocumentoBruto(*destino, BytesRegua(linhas),
                                                          QStringLiteral("TWinRawPrinter Document")))
        return QStringLiteral("Verifique a impressora.");
    return QString();
}

// Shows a sample value the way the mask would print it: "44,18" under "999.999,99" becomes "44,18"
// with five spaces before it.
QString AmostraMascara(const QString &mascara, const QString &layout)
{
    const QString m = mascara.trimmed();
    // Only a mask starting with 9 is numeric; under any other the sample is returned as it is,
    // trimmed.
    if (!m.startsWith(QLatin1Char('9')))
        return layout.trimmed();
    QString numeroTexto = layout.trimmed();
    // The thousands dots must go before the comma becomes a dot, or the two could not be told
    // apart: "1.234,5" becomes "1234.5". Text that isn't a number converts to 0.
    numeroTexto.remove(QLatin1Char('.'));
    numeroTexto.replace(QLatin1Char(','), QLatin1Char('.'));
    const double valor = numeroTexto.toDouble();
    const int virgula = m.indexOf(QLatin1Char(','));
    // In "999.999,99" the comma is at 7 of 10 characters, leaving 2 decimals; without a comma
    // there are none.
    const int casas = virgula < 0 ? 0 : int(m.size()) - virgula - 1;
    QString texto = QString::number(valor, 'f', casas);
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    if (m.contains(QLatin1Char('.'))) {
        const int v = texto.indexOf(QLatin1Char(','));
        // Works from right to left so that an inserted dot doesn't move the positions still to
        // come: "1234567,89" gets one at 4, then at 1, giving "1.234.567,89". The lower limit
        // stops a dot from landing at the start or right after a minus sign, so "-123" stays as it
        // is.
        for (int i = (v < 0 ? int(texto.size()) : v) - 3; i > (texto.startsWith(QLatin1Char('-')) ? 1 : 0);
             i -= 3)
            texto.insert(i, QLatin1Char('.'));
    }
    // Padded to the width of the mask; a longer number is kept whole, not cut.
    return texto.rightJustified(int(m.size()), QLatin1Char(' '));
}

} // namespace tavil::backoffice
